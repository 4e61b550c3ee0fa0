// A world with a fresh temporary data folder and a fixed seed: the starting point of every test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace mma::test {

// A temporary folder removed with its owner.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Settings for a test world: the given data folder, the repository's content/, seed 12345.
Settings TestSettings(const std::filesystem::path& dataFolder);

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { Reopen(); }
    // The world ends before the test's own members, which its components may still write to.
    void TearDown() override { world_.reset(); }

    World& world() { return *world_; }
    const std::filesystem::path& dataFolder() const { return data_.path(); }
    // Ends the world and starts a new one on the same data folder, as a restart of the game would.
    World& Reopen();
    // Settings to start the next world with; changes apply at the next Reopen().
    Settings& nextSettings() { return settings_; }

    // Steps with a 1/60 s frame.
    void Frames(int n) { world_->RunFrames(n); }
    // Asks for a scene and applies it at once, between frames, as a front end's first load does.
    void LoadSceneNow(const std::string& name) {
        world_->LoadScene(name);
        world_->ApplyPendingLoad();
    }

private:
    TempFolder data_;
    Settings settings_ = TestSettings(data_.path());
    std::unique_ptr<World> world_;
};

}  // namespace mma::test

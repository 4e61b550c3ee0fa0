/*
 * Gives each test its own temporary folder and settings, and restarts the world on that same
 * folder on request.
 */
#include "tests/support/world_fixture.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace mma::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("mma-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // False means the name is already taken, perhaps left by an earlier process; the next
        // number is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Settings TestSettings(const std::filesystem::path& dataFolder) {
    Settings s;
    s.dataFolder = dataFolder;
    s.contentFolder = Settings::DefaultContentFolder();
    s.randomSeed = 12345;
    s.screenWidth = 1920;
    s.screenHeight = 1080;
    return s;
}

World& WorldTest::Reopen() {
    // The old world must end first, so that two never share the data folder.
    world_.reset();
    world_ = std::make_unique<World>(settings_);
    return *world_;
}

}  // namespace mma::test

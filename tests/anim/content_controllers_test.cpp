// Every animator controller of the game's content must load and be sound for the component types
// it names as its receivers; so must the test controller.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/anim/controller_validator.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// The resource paths of the "controller" entries of every index under `root`.
std::vector<std::string> ControllersUnder(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    if (!std::filesystem::is_directory(root)) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename() != "index.json") continue;
        std::ifstream in(entry.path());
        Json index = Json::parse(in, nullptr, false);
        if (!index.is_array()) continue;  // an unreadable index is the resources tests' business
        std::string folder = std::filesystem::relative(entry.path().parent_path(), root).generic_string();
        if (folder == ".") folder.clear();
        for (const Json& e : index)
            if (e.is_object() && e.value("kind", std::string()) == "controller" && e.contains("name") &&
                e["name"].is_string())
                paths.push_back((folder.empty() ? "" : folder + "/") + e["name"].get<std::string>());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ContentControllersTest : public test::WorldTest {
protected:
    void Check(const std::filesystem::path& root, const std::vector<std::string>& paths) {
        nextSettings().contentFolder = root;
        Reopen();
        for (const std::string& path : paths) {
            auto* c = world().Get<Resources>().Load<AnimatorController>(path);
            ASSERT_NE(c, nullptr) << path << " does not load";
            for (const std::string& problem : ValidateController(*c->data())) ADD_FAILURE() << path << ": " << problem;
        }
    }
};

TEST_F(ContentControllersTest, EveryControllerOfTheGameIsSound) {
    auto root = Settings::DefaultContentFolder();
    auto paths = ControllersUnder(root);
    std::cout << paths.size() << " controllers under " << root << "\n";
    Check(root, paths);
}

TEST_F(ContentControllersTest, TheTestControllerIsSound) {
    Check(std::filesystem::path(__FILE__).parent_path() / "content", {"Animators/TestFighter", "Animators/TestPreview"});
}

}  // namespace
}  // namespace mma

// Every animator controller of the game's content must load and be sound for the component types
// it names as its receivers; so must the test controller.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "foundation/fighter_model.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_validator.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// The resource paths of the "controller" entries of every index under `root`.
std::vector<std::string> ControllersUnder(const std::filesystem::path& root) {
    // A root that is not a directory gives an empty list rather than an exception, so a caller
    // then checks no controllers at all.
    std::vector<std::string> paths;
    if (!std::filesystem::is_directory(root)) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename() != "index.json") continue;
        std::ifstream in(entry.path());
        // With the last argument false a parse failure throws nothing. It yields a discarded
        // value, which is no array, so the test below skips it too.
        Json index = Json::parse(in, nullptr, false);
        if (!index.is_array()) continue;  // an unreadable index is the resources tests' business
        // The folder an index lies in becomes the prefix of its entries: an entry "TestFighter" in
        // Animators/index.json gives "Animators/TestFighter". An index directly in the root has
        // the relative path ".", which is cleared so that its names stay bare.
        std::string folder = std::filesystem::relative(entry.path().parent_path(), root).generic_string();
        if (folder == ".") folder.clear();
        for (const Json& e : index)
            if (e.is_object() && e.value("kind", std::string()) == "controller" && e.contains("name") &&
                e["name"].is_string())
                paths.push_back((folder.empty() ? "" : folder + "/") + e["name"].get<std::string>());
    }
    // Directory iteration has no specified order; sorting makes the checks and their failures come
    // in the same order on every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ContentControllersTest : public test::WorldTest {
protected:
    // The content folder is set before Reopen, and the world is fetched afresh for each load after
    // it. A controller that does not load ends this call and leaves the later paths unchecked,
    // while problems in a loaded one are all reported and the loop goes on.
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

// The poses are read only while they are sampled: then they too must load without a complaint, on
// bones the fighters' model has, for the fight's main clips.
TEST_F(ContentControllersTest, WithPosesSampledEveryControllerIsSoundAndTheFightersHaveTheirs) {
    // Pose sampling is a static switch of Animator, shared by every test in the process. The
    // destructor turns it off even when an ASSERT leaves the test early. It has to be on before
    // Check, since poses are read as the controllers load.
    struct Switch {
        Switch() { Animator::SetPoseSampling(true); }
        ~Switch() { Animator::SetPoseSampling(false); }
    } on;
    auto root = Settings::DefaultContentFolder();
    Check(root, ControllersUnder(root));
    auto* fighter = world().Get<Resources>().Load<AnimatorController>("NewBoxerAC 1");
    ASSERT_NE(fighter, nullptr);
    const AnimatorControllerData& c = *fighter->data();
    for (const PoseBone& bone : c.poseBones) {
        bool inModel = false;
        for (const ModelBone& m : kModelBones) inModel = inModel || m.name == bone.name;
        EXPECT_TRUE(inModel) << bone.name << " is no bone of the fighters' model";
    }
    const std::pair<const char*, const char*> posed[] = {
        {"idle", "Bip001 R Forearm"},      {"RightJab", "Bip001 R UpperArm"}, {"LeftHook", "Bip001 L UpperArm"},
        {"HighKick", "Bip001 R Thigh"},    {"Knee", "Bip001 R Calf"},         {"Block", "Bip001 L Forearm"},
        {"SlamAttacker", "Bip001 Pelvis"}, {"SlamDefender", "Bip001 Pelvis"}, {"IdleDefender", "Bip001 Pelvis"},
        {"KOFront", "Bip001 Pelvis"},      {"WalkForward", "Bip001 L Thigh"}};
    // A state may be in any layer, so every layer is searched; if several have it, the last one's
    // clip is used. FindState gives a negative number where the state is absent.
    for (const auto& [state, bone] : posed) {
        const AnimationClip* clip = nullptr;
        for (const auto& layer : c.layers)
            if (int s = layer.FindState(state); s >= 0) clip = layer.states[static_cast<std::size_t>(s)].clip.get();
        ASSERT_NE(clip, nullptr) << state;
        bool keyed = false;
        // A track names its bone by an index into the controller's poseBones, not by a string.
        for (const PoseTrack& t : clip->pose) keyed = keyed || c.poseBones[static_cast<std::size_t>(t.bone)].name == bone;
        EXPECT_TRUE(keyed) << state << " keys no " << bone;
    }
}

// This holds only while sampling is off when the controller loads, which is why the test above
// must restore the switch.
TEST_F(ContentControllersTest, HeadlessTheFightersPosesAreNotEvenRead) {
    auto* fighter = world().Get<Resources>().Load<AnimatorController>("NewBoxerAC 1");
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->data()->poseBones.empty());
}

TEST_F(ContentControllersTest, TheTestControllerIsSound) {
    Check(std::filesystem::path(__FILE__).parent_path() / "content", {"Animators/TestFighter", "Animators/TestPreview"});
}

}  // namespace
}  // namespace mma

// Two fighters posed every frame: once their bones are found, a frame allocates nothing.
#include "bench/alloc_counter.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Sampling is switched off for the whole process after each test, also after a failed assertion,
// and before the base class takes down its world.
class PoseAllocTest : public test::WorldTest {
protected:
    void TearDown() override {
        Animator::SetPoseSampling(false);
        test::WorldTest::TearDown();
    }
};

TEST_F(PoseAllocTest, SteadyPoseSamplingAllocatesNothing) {
    auto data = AnimatorControllerData::FromJson(Json::parse(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "clips": [{"name": "Walk", "length": 0.8, "loop": true, "pose": {
                      "Thigh": [[0, -25, 0, 0], [0.4, 25, 0, 0]],
                      "Pelvis": [[0, 0, 0, 0, 0, -0.02, 0], [0.4, 0, 0, 0, 0, 0, 0]]}},
                  {"name": "Jab", "length": 0.3, "pose": {
                      "Arm": [[0, -30, 0, 0], [0.1, -85, 0, 0]]}}],
        "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]},
                   {"name": "Strikes", "default": "None",
                    "states": [{"name": "None"}, {"name": "Jab", "clip": "Jab"}],
                    "transitions": [{"from": "None", "to": "Jab", "duration": 0.05,
                                     "conditions": [{"parameter": "Go", "mode": "trigger"}]},
                                    {"from": "Jab", "to": "None", "exitTime": 1, "duration": 0.05}]}]})"),
                                                 "Walker");
    // The name is hashed once, outside the measured frames.
    const int go = Animator::StringToHash("Go");
    Animator* fighters[2];
    Transform* arms[2];
    for (int f = 0; f < 2; ++f) {
        GameObject* root = world().CreateGameObject(f ? "Player2" : "Player1");
        fighters[f] = root->AddComponent<Animator>();
        // The objects carry the bone names of the clips and stand below the Animator's object, Arm
        // and Thigh under Pelvis, so both fighters can share one controller.
        Transform* pelvis = world().CreateGameObject("Pelvis", root->transform())->transform();
        world().CreateGameObject("Thigh", pelvis);
        arms[f] = world().CreateGameObject("Arm", pelvis)->transform();
        fighters[f]->SetController(data);
    }
    Animator::SetPoseSampling(true);
    auto frame = [&](int i) {
        // Every 20 frames is a third of a second, just longer than the 0.3 s jab, so strikes keep
        // starting and ending throughout.
        if (i % 20 == 0)
            for (Animator* a : fighters) a->SetTrigger(go);
        world().Step(1.0f / 60);
    };
    // Two seconds of warm-up cover six triggers and more than two Walk loops, so the first-time
    // work is done before counting starts.
    for (int i = 0; i < 120; ++i) frame(i);
    const long long before = bench::allocations.load();
    bool posed = false;
    for (int i = 0; i < 600; ++i) {
        frame(i);
        // This runs inside the measured stretch, so it must not allocate either. The arm's keys go
        // from -30 to -85, so an angle above 40 shows that the jab really moved it and the zero
        // count is not that of idle frames.
        posed = posed || Quaternion::Angle(arms[1]->localRotation, Quaternion{}) > 40;
    }
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_TRUE(posed) << "the jabs were posed";
}

}  // namespace
}  // namespace mma

// The fight with its poses shown: it plays exactly as it does headless, while the fighters' bones
// take the poses of what they do.
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

Transform* FindUnder(Transform* t, const std::string& name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* d = FindUnder(c, name)) return d;
    }
    return nullptr;
}

struct FightRun {
    std::vector<std::string> trace;  // the fighters' places and states, twice a second
    float mostTurned = 0;            // the opponent's right upper arm, furthest from its rest
    float lowestPelvis = 1e9f;       // the opponent's pelvis height in the world
    bool finite = true;
};

FightRun Fight(bool poses, float seconds) {
    Animator::SetPoseSampling(poses);
    test::TempFolder data;
    FightRun run;
    {
        World world(test::TestSettings(data.path()));
        world.LoadScene("Zorvat_GameScene");
        world.ApplyPendingLoad();
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 60);
            GameObject* p1 = world.Find("Player1");
            GameObject* p2 = world.Find("Player2");
            if (!p1 || !p2) break;
            if (i % 30 == 0) {
                std::string line;
                for (GameObject* p : {p1, p2}) {
                    Vector3 at = p->transform()->position();
                    line += std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + ";";
                    auto* a = p->GetComponent<Animator>();
                    for (int l = 0; a && l < a->layerCount(); ++l) line += a->GetCurrentStateName(l) + ";";
                }
                run.trace.push_back(line);
            }
            if (Transform* arm = FindUnder(p2->transform(), "Bip001 R UpperArm"))
                run.mostTurned = std::max(run.mostTurned, Quaternion::Angle(arm->localRotation, Quaternion{}));
            if (Transform* pelvis = FindUnder(p2->transform(), "Bip001 Pelvis")) {
                Vector3 at = pelvis->position();
                run.finite = run.finite && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
                run.lowestPelvis = std::min(run.lowestPelvis, at.y);
            }
        }
    }
    Animator::SetPoseSampling(false);
    return run;
}

TEST(PoseFightTest, AFightPlaysTheSameWithItsPosesShownAndTheBodiesMove) {
    const float seconds = 60;
    // Shown first: the fight keeps its fighters' controller for the whole process, as first loaded,
    // so the headless fight then runs with the poses loaded but not sampled.
    FightRun shown = Fight(true, seconds);
    FightRun headless = Fight(false, seconds);
    ASSERT_EQ(headless.trace.size(), shown.trace.size());
    for (std::size_t i = 0; i < headless.trace.size(); ++i)
        ASSERT_EQ(headless.trace[i], shown.trace[i]) << "at " << i * 0.5 << " s";
    EXPECT_EQ(headless.mostTurned, 0) << "headless, the bones stay at rest";
    EXPECT_GT(shown.mostTurned, 20) << "the opponent's guard and strikes move his arm";
    EXPECT_TRUE(shown.finite);
    EXPECT_LT(shown.lowestPelvis, 1.01f) << "the stance bends the knees";
}

}  // namespace
}  // namespace mma

// The fighter's body: facing and distance on every third physics step, the knockout poses, the
// torn shirt and the idle variety.
#include <algorithm>
#include <cmath>
#include <set>

#include "fight/animation/fighter_animation.h"
#include "fight/body/body_aids.h"
#include "fight/body/fix_rotation_on_key_frame.h"
#include "fight/body/idle_generator.h"
#include "foundation/play_single_audio.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/transform.h"
#include "platform/media/audio_settings.h"
#include "platform/physics/rigidbody.h"
#include "tests/fight/fight_test_support.h"

namespace mma {
namespace {

using test::FightSceneTest;

// Checks how a fighter's body follows the fight: its facing and measured distance, its face, its
// knockout poses, the shirt that is torn off and its idle variations. Most tests load the fight
// scene, move a fighter or call a method that clips or game code would use, then step time and
// read the transform, the animator or the script's fields. Facing and distance are refreshed on
// every third physics step, so tests that depend on them advance in multiples of three. The idle
// test also reads the world's record of random draws, to tell a drawn value from a written one.
float Yaw(const GameObject* g) { return g->transform()->eulerAngles().y; }

// The yaw difference on the circle, in degrees.
float YawGap(float a, float b) {
    // Yaws of 359 and 1 differ by 358 on paper, which is folded to the real gap of 2.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

TEST_F(FightSceneTest, DistanceIsRefreshedOnEveryThirdPhysicsStep) {
    LoadFight();
    LookAtScript* look = Look(player1);
    // Three steps end on a refresh, so the count in the loop below starts right after one. The
    // fighters stand at z = -1.2 and 1.2, which is 2.4 apart.
    Steps(3);
    EXPECT_NEAR(look->Distance, 2.4f, 1e-4f);
    player2->transform()->SetPosition({0, 1.01f, 2.0f});  // 3.2 apart now
    for (int step = 1; step <= 6; ++step) {
        Steps(1);
        // The first two steps still show the old distance, the third shows the new one, and the
        // later steps keep it.
        const float expected = step >= 3 ? 3.2f : 2.4f;
        EXPECT_NEAR(look->Distance, expected, 1e-4f) << "after step " << step;
    }
    // Disabled, it keeps the last value.
    look->enabled = false;
    player2->transform()->SetPosition({0, 1.01f, 1.2f});
    Steps(6);
    EXPECT_NEAR(look->Distance, 3.2f, 1e-4f);
}

TEST_F(FightSceneTest, FacingFreezesAtStiffnessZeroAndSnapsAtOne) {
    LoadFight();
    LookAtScript* look = Look(player1);
    // The opponent straight behind along z: the case a look rotation with a z up hint cannot build.
    player2->transform()->SetPosition({0, 1.01f, -3});
    // A stiffness of 0 stops the turn but not the measuring. Nine steps cover three refreshes, and
    // the distance from z = -1.2 to -3 comes out at 1.8.
    look->TimerFloat = 0;
    Steps(9);
    EXPECT_NEAR(YawGap(Yaw(player1), 0), 0, 1e-3f) << "frozen facing";
    EXPECT_NEAR(look->Distance, 1.8f, 1e-4f) << "the distance is still measured";

    look->TimerFloat = 2;  // 2 / 1.5 > 1: a snap even at the slower rate
    // Three steps contain exactly one refresh, so the half turn has to happen at once and not by
    // easing.
    Steps(3);
    EXPECT_NEAR(YawGap(Yaw(player1), 180), 0, 1e-2f);

    // Sideways and higher up: only the yaw follows.
    player2->transform()->SetPosition({3, 2.5f, -1.2f});
    Steps(3);
    EXPECT_NEAR(YawGap(Yaw(player1), 90), 0, 1e-2f);
    EXPECT_NEAR(player1->transform()->eulerAngles().x, 0, 1e-3f);
    // A look rotation built from a degenerate direction can yield NaN, and a NaN would spread to
    // everything computed from this transform.
    EXPECT_FALSE(std::isnan(player1->transform()->rotation().w));
}

TEST_F(FightSceneTest, TheFacingRampRisesOverSixSecondsAndEndsSnapping) {
    LoadFight();
    LookAtScript* look = Look(player1);
    look->ResetSmooth();
    EXPECT_FLOAT_EQ(look->TimerFloat, 0.25f);
    EXPECT_TRUE(look->FacingSmmoth);
    // The ramp starts at 0.25 and gains about one sixth per second, so after 4.5 s it stands near
    // 0.25 + 0.75 = 1.
    world().RunFor(4.5f, 0.02f);
    EXPECT_NEAR(look->TimerFloat, 1.0f, 0.03f);
    EXPECT_TRUE(look->FacingSmmoth);
    // This brings the total to 6.1 s, just past the end of the ramp. The stiffness then jumps to
    // 2, which is the snapping value, and the timer T is back at 0 for the next ramp.
    world().RunFor(1.6f, 0.02f);
    EXPECT_FALSE(look->FacingSmmoth);
    EXPECT_FLOAT_EQ(look->TimerFloat, 2);
    EXPECT_FLOAT_EQ(look->T, 0);
}

TEST_F(FightSceneTest, AStrikeGrimacesAndAHitHurtsOnTheFace) {
    LoadFight();
    Animator* face = Look(player1)->MeshAnimator.get();
    ASSERT_NE(face, nullptr) << "the body's face animator";
    Look(player1)->Z_Angry();
    // The face changes within the call itself; no frame has to run first.
    EXPECT_TRUE(face->IsInState(0, "Angry"));
    Look(player1)->Z_Pain();
    EXPECT_TRUE(face->IsInState(0, "Pain"));
    Look(player1)->MeshAnimator = nullptr;
    Look(player1)->Z_Angry();  // a body without a face: nothing happens
}

// One knockout string and the pose it should leave. When changes is false the transform must stay
// as it was; y counts only when height is true.
struct PoseCase {
    const char* name;
    bool changes;
    float x, z;
    bool height;
    float y;
};

TEST_F(FightSceneTest, KnockoutPosesSetPitchRollAndHeightAndKeepTheYaw) {
    const PoseCase cases[] = {{"KOFront", true, 3.61f, -0.122f, true, 0.993f},
                              {"KOStomach 1", true, 0.063975f, -0.0185f, false, 0},
                              {"LeftHitKO", true, 4.193f, -0.2218f, true, 0.994f},
                              {"RightHitKO", true, 4.376f, -1.037f, true, 0.994f},
                              {"AnyKO", true, 4.376f, -1.037f, true, 0.994f},
                              {"FrontKickKO", true, 4.376f, -1.037f, true, 0.994f},
                              {"LegKO", false, 0, 0, false, 0}};
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFight();
        Transform* t = player1->transform();
        // The starting height and yaw are neither zero nor a value from the table, so a pose that
        // wrongly overwrites them shows up.
        t->SetPosition({0.5f, 0.3f, -1});
        t->SetEulerAngles({0, 37, 0});
        Animator* face = Look(player1)->MeshAnimator.get();
        player1->GetComponent<FixRotationOnKeyFrame>()->Rotation_TO_Fix(c.name);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->IsInState(0, "KO")) << "every string plays the knocked-out face";
        // A string that sets a pose also switches LookAtScript off, since that script would go on
        // turning the fallen body towards the opponent. "LegKO" sets no pose and leaves it
        // running.
        EXPECT_EQ(Look(player1)->enabled, !c.changes);
        const Vector3 e = t->eulerAngles();
        // Euler angles read from 0 to 360, so a roll of -0.122 comes back as 359.878 and is folded
        // to -0.122 before the comparison.
        auto signedDeg = [](float v) { return v > 180 ? v - 360 : v; };
        EXPECT_NEAR(signedDeg(e.x), c.changes ? c.x : 0, 1e-3f);
        EXPECT_NEAR(signedDeg(e.z), c.changes ? c.z : 0, 1e-3f);
        EXPECT_NEAR(e.y, 37, 1e-2f);
        // Without a height of its own, as with "KOStomach 1", the pose leaves the body at the
        // starting 0.3.
        EXPECT_NEAR(t->position().y, c.height ? c.y : 0.3f, 1e-5f);
        EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    }
}

TEST_F(FightSceneTest, TheTornShirtGoesAfterSixTenthsOfASecondAndTheScreamPlaysEitherWay) {
    for (bool shirt : {false, true}) {
        SCOPED_TRACE(shirt);
        LoadFight();
        auto& audio = world().Get<AudioSettings>();
        // The scream's player is given a clip here so that playing it adds an entry to the record
        // of plays counted below.
        player1->GetComponent<FixRotationOnKeyFrame>()->ScreamSoundGO.get()->GetComponent<PlaySingleAudio>()->SoundFile =
            world().Get<Resources>().Load<AudioClip>("Audio/Boost");
        Frames(1);  // the set-up's placeholder bodies are gone
        audio.ClearPlays();  // the introduction's starting sound
        GameObject* torn = nullptr;
        if (shirt) {
            Transform* spine = TransformDeepChildExtension::FindDeepChild(player1->transform(), "Bip001 Spine1");
            ASSERT_NE(spine, nullptr);
            torn = world().CreateGameObject("RippedShirt", spine);
            // The shirt's animator starts disabled, so finding it enabled later proves that the
            // call started it.
            torn->AddComponent<Animator>()->enabled = false;
        }
        player1->GetComponent<FixRotationOnKeyFrame>()->RipOffShirt();
        EXPECT_EQ(audio.plays().size(), 1u);
        if (!shirt) continue;
        // The shirt is about to be destroyed. The Ref then reads as empty, while the raw pointer
        // would dangle.
        Ref<GameObject> kept = torn;
        EXPECT_TRUE(torn->GetComponent<Animator>()->enabled);
        // The shirt must survive 0.55 s and be gone by 0.65 s, on either side of the 0.6 s delay.
        world().RunFor(0.55f);
        EXPECT_TRUE(kept);
        world().RunFor(0.1f);
        EXPECT_FALSE(kept);
    }
}

// The draws of the idle variety: Range(0, 5000), one per two seconds.
int IdleDraws(World& world) {
    int n = 0;
    // An integer draw with exactly these bounds counts as an idle draw; other users of the same
    // random source have different bounds and are left out.
    for (const Random::Draw& d : world.random().Draws()) n += d.isInt && d.a == 0 && d.b == 5000;
    return n;
}

TEST_F(FightSceneTest, IdleVarietyIsZeroAtTwoApartAndADrawBeyond) {
    LoadFight();
    Input(player1)->enabled = false;  // its idle timer writes "IdleInt" too
    world().Destroy(player2->GetComponent<Idle_Generator>());  // the opponent draws the same way
    Frames(1);
    Animator* a = Anim(player1);
    for (GameObject* f : {player1, player2}) {  // held still: no physics, and no step carries them
        f->GetComponent<Rigidbody>()->isKinematic = true;
        Anim(f)->applyRootMotion = false;
    }
    player1->transform()->SetPosition({0, 1.01f, -1.2f});
    player2->transform()->SetPosition({0, 1.01f, 0.8f});  // exactly 2.0 apart
    world().RunFor(0.1f, 0.02f);
    // The test is about the boundary itself, so the distance has to be exactly 2. The slightest
    // drift beyond it would cause a draw.
    ASSERT_EQ(Look(player1)->Distance, 2.0f);
    // Starting from 4 makes the zero visible: it must have been written, not merely left over.
    a->SetInteger("IdleInt", 4);
    world().random().ClearDraws();
    world().RunFor(2.0f, 0.02f);
    EXPECT_EQ(a->GetInteger("IdleInt"), 0);
    EXPECT_EQ(IdleDraws(world()), 0) << "nothing is drawn at 2 apart";

    player2->transform()->SetPosition({0, 1.01f, 0.81f});  // 2.01 apart
    std::set<int> seen;
    for (int tick = 0; tick < 40; ++tick) {
        // Stepping one frame at a time until the count rises stops in the very frame of the draw,
        // before a later event can overwrite "IdleInt".
        const int before = IdleDraws(world());
        while (IdleDraws(world()) == before) Steps(1);
        const auto& draws = world().random().Draws();
        // The draws are searched from the newest back. Whatever lies between the start of this
        // reversed range and the hit was drawn after it.
        auto it = std::find_if(draws.rbegin(), draws.rend(), [](const Random::Draw& x) { return x.isInt && x.b == 5000; });
        // An idle variation that ended later in the same frame wrote 0 (its IdleEnd draws 0..999).
        const bool idleEnded = std::any_of(draws.rbegin(), it, [](const Random::Draw& x) { return x.b == 1000; });
        // Integer division maps 0 to 4999 onto five variations: a draw of 3720 gives 3, and 999
        // gives 0.
        const int expected = idleEnded ? 0 : static_cast<int>(it->result) / 1000;
        EXPECT_EQ(a->GetInteger("IdleInt"), expected);
        seen.insert(static_cast<int>(it->result) / 1000);
    }
    // The set holds the drawn variations, including any that an idle end overwrote. Over the 40
    // ticks all five must turn up, and nothing else.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(FightSceneTest, ALateAnimatorStartsAfterItsDelay) {
    LoadFight();
    GameObject* fan = world().CreateGameObject("Fan");
    auto* animator = fan->AddComponent<Animator>();
    animator->enabled = false;
    fan->AddComponent<DifferentStartAnimator>()->StartTime = 1.5f;
    // The two runs stop at 1.4 and 1.6 s, on either side of the 1.5 s start time.
    world().RunFor(1.4f);
    EXPECT_FALSE(animator->enabled);
    world().RunFor(0.2f);
    EXPECT_TRUE(animator->enabled);
}

}  // namespace
}  // namespace mma

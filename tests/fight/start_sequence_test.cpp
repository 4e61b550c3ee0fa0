// The fight's introduction on the real scene: the corner shots, the walk-in, the start of fighting,
// the skip and the multiplayer short intro, the warm-up draw and the switches.
#include <algorithm>
#include <set>

#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/announcer.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/mid_position.h"
#include "fight/rounds/start_sequence.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/touch_script.h"
#include "fight/strikes/hit_script.h"
#include "foundation/load_level.h"
#include "foundation/play_single_audio.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"
#include "tests/fight/rounds_test_support.h"

namespace mma {
namespace {

using test::RoundsTest;

// One frame of the 60 Hz simulation. Timed events are only noticed on a frame boundary, so this is
// also the lateness the timing checks tolerate.
constexpr double kFrame = 1.0 / 60;

// An object counts as active when the lookup by name finds it. A mistyped name therefore reads as
// inactive and lets an EXPECT_FALSE pass unnoticed, so renaming a scene object means updating
// these strings too.
bool Active(World& world, const char* name) { return world.Find(name) != nullptr; }

// Stricter than Active: the object must be active in the hierarchy and its Camera component
// switched on. The two differ during the corner shots, where the object appears a quarter of a
// second before its camera takes over. A null object or one without a camera counts as off.
bool CameraOn(GameObject* go) {
    Camera* camera = go ? go->GetComponent<Camera>() : nullptr;
    return camera && camera->enabled && go->activeInHierarchy();
}

// Compares the name of the clip set on the source, so a one-shot, which leaves that clip alone, is
// not recognised. The object must exist and carry an AudioSource, because neither pointer is
// checked.
bool Plays(GameObject* go, const char* clip) {
    auto* source = go->GetComponent<AudioSource>();
    return source->isPlaying() && source->clip && source->clip->name == clip;
}

// Waits run from the first frame; each step lands on the first frame at or after its time.
void ExpectAt(std::optional<double> when, double t0, double at) {
    // In a helper, ASSERT leaves only the helper, so the calling test carries on after a missed
    // event. It still has to come first here, since the next lines dereference the optional.
    ASSERT_TRUE(when.has_value()) << "never reached " << at;
    // The small slack absorbs floating-point rounding in the summed frame times. For a step due at
    // 4.75 the accepted window runs from 4.7499 to about 4.7668.
    EXPECT_GE(*when - t0, at - 1e-4);
    EXPECT_LE(*when - t0, at + kFrame + 1e-4);
}

TEST_F(RoundsTest, WithoutASkipTheCornersTheWalkInAndTheBellFollowTheTimeline) {
    LoadFight();
    GameObject* soundGo = world().Find("SoundGo");
    // Every expected time below is relative to this first frame and not to the loading of the
    // scene.
    const double t0 = FirstFrame();
    EXPECT_TRUE(CameraOn(start->FirstStartCam.get()));
    EXPECT_TRUE(Plays(world().Find("Sounds"), "StartingSound"));
    EXPECT_EQ(Anim(player1)->GetCurrentStateName(fight::kIdleLayer), "StartAnimation");
    EXPECT_EQ(Anim(player2)->GetCurrentStateName(fight::kIdleLayer), "WarmingUp2");

    // Each RunUntil goes on from the frame where the previous one stopped, so these checks have to
    // stay in timeline order. A corner's object appears at 4.75 and its camera cuts in at 5.0; the
    // blue corner repeats the pattern at 8.75 and 9.0.
    ExpectAt(RunUntil([&] { return Active(world(), "RedCornerStart"); }, 20), t0, 4.75);
    ExpectAt(RunUntil([&] { return CameraOn(start->RedCornerStart.get()); }, 20), t0, 5.0);
    EXPECT_FALSE(Active(world(), "FirstStartCam"));
    ExpectAt(RunUntil([&] { return Active(world(), "BlueCornerStart"); }, 20), t0, 8.75);
    ExpectAt(RunUntil([&] { return CameraOn(start->BlueCornerStart.get()); }, 20), t0, 9.0);
    EXPECT_FALSE(Active(world(), "RedCornerStart"));
    // By the second corner the skip is no longer offered.
    EXPECT_FALSE(Active(world(), "SkipBtn"));
    ExpectAt(RunUntil([&] { return start->StartGameBool; }, 20), t0, 13.0);
    EXPECT_TRUE(Active(world(), "MainCamera"));
    EXPECT_FALSE(Active(world(), "BlueCornerStart"));
    // Resources are unloaded exactly once on the way to the walk-in; a second call would fail
    // here.
    EXPECT_EQ(world().Get<Resources>().unloadCalls(), 1);

    // The start delay counts 2.75 s from the walk-in's start: the first frame past 15.75 s.
    const auto fighting = RunUntil([&]() -> bool { return clock->enabled; }, 20);
    ASSERT_TRUE(fighting.has_value());
    // Strictly greater, unlike ExpectAt: the walk-in starts at 13.0 and the delay has to exceed
    // 2.75, so a frame landing exactly on 15.75 does not start the fight yet.
    EXPECT_GT(*fighting - t0, 15.75);
    EXPECT_LE(*fighting - t0, 15.75 + kFrame + 1e-4);
    EXPECT_TRUE(Plays(soundGo, "BoxingBell"));
    EXPECT_TRUE(Active(world(), "AttackBtns"));
    EXPECT_TRUE(Active(world(), "Movement"));
    EXPECT_FALSE(start->StartGameBool);
    EXPECT_FALSE(Between());
}

TEST_F(RoundsTest, EnableAllSwitchesEveryFightComponentOnAndStopsTheWalkIn) {
    LoadFight();
    FirstFrame();
    // The clock being enabled serves throughout these tests as the sign that fighting has begun.
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    for (GameObject* f : {player1, player2}) {
        EXPECT_TRUE(f->GetComponent<HealthScript>()->enabled);
        EXPECT_TRUE(f->GetComponent<Tackle>()->enabled);
        EXPECT_TRUE(Input(f)->enabled);
        // Read this flag by its effect and not by its name: while it is true AttackFunction does
        // nothing, so false is the state in which strikes work.
        EXPECT_FALSE(Input(f)->NotBetweenTheRounds);
        // StartFight is the animator flag of the walk-in. It has to be down once fighting starts,
        // and the overlay layer's weight has to be back at zero.
        EXPECT_FALSE(Anim(f)->GetBool("StartFight"));
        EXPECT_FLOAT_EQ(Anim(f)->GetLayerWeight(fight::kOverlayLayer), 0);
        EXPECT_TRUE(Look(f)->enabled);
    }
    EXPECT_TRUE(player2->GetComponent<AICombat>()->enabled);
    EXPECT_TRUE(player2->GetComponent<AIMovement>()->enabled);
    EXPECT_TRUE(logic->GetComponent<Controller>()->enabled);
    EXPECT_TRUE(logic->GetComponent<TouchScript>()->enabled);
    EXPECT_TRUE(Active(world(), "BigPlayerBorder"));
    EXPECT_TRUE(start->JoystickShowS->Playing_Bool);
    EXPECT_FALSE(Active(world(), "GroundBtns1"));
    EXPECT_FALSE(Active(world(), "GroundBtns2"));
    EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(RoundsTest, FightersAlreadyCloseStopWalkingInTheNextFrame) {
    LoadFight();
    FirstFrame();
    ASSERT_TRUE(RunUntil([&] { return start->StartGameBool; }, 20));
    // On the frame that raises StartGameBool the walk animation is already on. The distance check
    // has not stopped it yet, which is why one more step is needed below.
    EXPECT_TRUE(Anim(player1)->GetBool("StartFight"));
    // The corners are 2.4 apart, inside the walk-in's stopping distance.
    world().Step(1.0f / 60);
    EXPECT_TRUE(start->StopBool);
    EXPECT_FALSE(Anim(player1)->GetBool("StartFight"));
    EXPECT_FALSE(Anim(player2)->GetBool("StartFight"));
}

TEST_F(RoundsTest, AMultiplayerFightSkipsAtTheRedCornerAndStartsTwoSecondsAndThreeQuartersLater) {
    LoadFight();
    // Set after loading, because the component comes with the scene, and before the first frame,
    // so that the sequence finds it from the start.
    logic->GetComponent<SpawnScript>()->MultiplayerBool = true;
    const double t0 = FirstFrame();
    // Collected inside the polling lambdas, so a corner camera that came on for a single frame is
    // still caught. A check at the end alone would miss it.
    bool cornerCamera = false;
    // The skip falls at 5.0, the moment the red corner's camera would otherwise cut in. Only the
    // cameras are watched here, since the red corner's object may already be active from 4.75.
    ExpectAt(RunUntil(
                 [&] {
                     cornerCamera = cornerCamera || CameraOn(start->RedCornerStart.get()) ||
                                    CameraOn(start->BlueCornerStart.get());
                     return start->SkipStartBool;
                 },
                 20),
             t0, 5.0);
    EXPECT_TRUE(start->StartGameBool);  // the walk-in started with the skip
    const auto fighting = RunUntil(
        [&]() -> bool {
            cornerCamera = cornerCamera || CameraOn(start->BlueCornerStart.get());
            return clock->enabled;
        },
        20);
    ASSERT_TRUE(fighting.has_value());
    // The skip at 5.0 plus the walk-in's 2.75 gives 7.75, against 15.75 for the full introduction.
    EXPECT_NEAR(*fighting - t0, 7.75, kFrame + 1e-3);
    // Nothing of the pending corners happens afterwards.
    world().RunFor(6);
    // The run has now reached about 13.75, past 8.75 and 9.0, where the blue corner would have
    // appeared, and past the normal walk-in at 13.0.
    cornerCamera = cornerCamera || CameraOn(start->BlueCornerStart.get()) || Active(world(), "BlueCornerStart");
    EXPECT_FALSE(cornerCamera);
    EXPECT_FALSE(Active(world(), "SkipBtn"));
}

TEST_F(RoundsTest, TheSkipButtonGoesToTheWalkInAndThePendingCornersDoNothing) {
    LoadFight();
    const double t0 = FirstFrame();
    // Three seconds in is still the opening shot, before the red corner's object is due at 4.75,
    // so both corners are pending when the button is pressed.
    world().RunFor(3.0f - 1.0f / 60);
    Button* skip = world().Find("SkipBtn")->GetComponent<Button>();
    const double pressed = Now();
    // The press takes effect at once: the flags and the hidden objects are checked without
    // stepping the world in between.
    skip->Press();
    EXPECT_TRUE(start->SkipStartBool);
    EXPECT_TRUE(start->StartGameBool);
    EXPECT_FALSE(Active(world(), "SkipBtn"));
    EXPECT_FALSE(Active(world(), "FirstStartCam"));
    bool corner = false;
    const auto fighting = RunUntil(
        [&]() -> bool {
            corner = corner || Active(world(), "RedCornerStart") || Active(world(), "BlueCornerStart");
            return clock->enabled;
        },
        20);
    ASSERT_TRUE(fighting.has_value());
    // The start delay counts from the press and not from the scene's timeline, so fighting begins
    // at about 5.75.
    EXPECT_NEAR(*fighting - pressed, 2.75, kFrame + 1e-3);
    EXPECT_NEAR(pressed - t0, 3.0, kFrame + 1e-3);
    world().RunFor(8);
    // About 13.75 seconds have passed by now, so both corners' usual times are over. The flag
    // covers the frames up to the fight, and the two lookups cover the state after it.
    EXPECT_FALSE(corner || Active(world(), "RedCornerStart") || Active(world(), "BlueCornerStart"));
}

TEST_F(RoundsTest, ThePlayersWarmUpIsNeverTheLastEntryAndTheOpponentTakesEntryOneOfWhatIsLeft) {
    // Gathers the player's draws over all seeds, to show at the end that the choice really varies.
    std::set<int> drawn;
    for (int seed = 1; seed <= 12; ++seed) {
        // The seed belongs to the settings of the next world, so it has to be set before Reopen
        // builds that world.
        nextSettings().randomSeed = static_cast<std::uint64_t>(seed);
        Reopen();
        LoadFight();
        ASSERT_EQ(start->WarmingUpList, (std::vector<int>{1, 2, 3, 4, 5}));
        FirstFrame();
        // The player's draw removes its entry from the list, so a size of four marks the moment it
        // has happened.
        ASSERT_TRUE(RunUntil([&] { return start->WarmingUpList.size() == 4; }, 6));
        std::vector<int> left = start->WarmingUpList;
        // The drawn entry is found as the one value missing from the list. With {1, 2, 4, 5} left,
        // the player drew 3 and plays WarmingUp3, and the opponent takes left[1], which is
        // WarmingUp2.
        int removed = 0;
        for (int v = 1; v <= 5; ++v)
            if (std::find(left.begin(), left.end(), v) == left.end()) removed = v;
        drawn.insert(removed);
        EXPECT_NE(removed, 5);
        EXPECT_EQ(Anim(player1)->GetCurrentStateName(fight::kIdleLayer), "WarmingUp" + std::to_string(removed));
        ASSERT_TRUE(RunUntil([&] { return CameraOn(start->BlueCornerStart.get()); }, 6));
        // The index applies to the shortened list, so the opponent cannot repeat the player's
        // warm-up. If the player drew 1, the list is {2, 3, 4, 5} and the opponent plays
        // WarmingUp3.
        EXPECT_EQ(Anim(player2)->GetCurrentStateName(fight::kIdleLayer), "WarmingUp" + std::to_string(left[1]));
    }
    // Guards against a draw that ignores the seed: the checks in the loop would also pass if each
    // world drew the same entry.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(RoundsTest, ATemplatesOwnWarmUpLeavesTheListAlone) {
    LoadFight();
    // A warm-up name given in advance replaces the draw, so it has to be in place before the
    // sequence runs.
    start->Player1AnimationWarmUpString = "WarmingUpP1";
    FirstFrame();
    ASSERT_TRUE(RunUntil([&] { return CameraOn(start->RedCornerStart.get()); }, 10));
    EXPECT_EQ(Anim(player1)->GetCurrentStateName(fight::kIdleLayer), "WarmingUpP1");
    ASSERT_TRUE(RunUntil([&] { return CameraOn(start->BlueCornerStart.get()); }, 10));
    EXPECT_EQ(start->WarmingUpList, (std::vector<int>{1, 2, 3, 4, 5}));
    // Nothing was removed, so entry one of the full list is 2. This shows that the opponent's
    // choice does not depend on the player having drawn.
    EXPECT_EQ(Anim(player2)->GetCurrentStateName(fight::kIdleLayer), "WarmingUp2");
}

TEST_F(RoundsTest, AWarmUpListTooShortForTheDrawPlaysNoWarmUp) {
    LoadFight();
    // With a single entry, index one lies outside the list. The draw has to be passed over without
    // touching the list.
    start->WarmingUpList = {3};
    FirstFrame();
    ASSERT_TRUE(RunUntil([&] { return CameraOn(start->BlueCornerStart.get()); }, 10));
    EXPECT_EQ(start->WarmingUpList, std::vector<int>{3});
    // The missing warm-up must not hold up the sequence: the fight still starts on its usual path.
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 10));
}

TEST_F(RoundsTest, TheBetweenRoundsFlagIsTheWorldsAndFalseWhenAFightSceneStarts) {
    // Raised before loading, so the test shows that loading the fight clears the flag and not
    // merely that it starts out false.
    world().Get<FightRoundState>().BetweenTheRoundBool = true;  // left over from a fight quit in a break
    LoadFight();
    EXPECT_FALSE(Between());
}

TEST_F(RoundsTest, InTheTutorialDisablingTheInputChangesNothing) {
    LoadFight();
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    start->TutorialBool = true;
    // In the tutorial this call returns without effect. The same call is repeated below with the
    // flag down, which proves that the flag alone made the difference.
    start->DisableInputScript();
    EXPECT_TRUE(clock->enabled);
    EXPECT_TRUE(Input(player1)->enabled);
    EXPECT_TRUE(Active(world(), "Movement"));
    start->TutorialBool = false;
    start->DisableInputScript();
    EXPECT_FALSE(clock->enabled);
    EXPECT_FALSE(Input(player1)->enabled);
    EXPECT_FALSE(Input(player2)->enabled);
    EXPECT_FALSE(logic->GetComponent<TouchScript>()->enabled);
    EXPECT_FALSE(Active(world(), "Movement"));
}

TEST_F(RoundsTest, DisablingTheAnimationsRestoresIdleAndSpeedAndTheTimeScale) {
    LoadFight();
    FirstFrame();
    // Four different values, so that swapping the two fighters or mixing up idle and speed would
    // show in the checks.
    start->Player1_IdleFloat = 0.3f;
    start->Player2_IdleFloat = 0.7f;
    start->Player1SpeedF = 1.2f;
    start->Player2SpeedF = 0.9f;
    // The stop flag and the slowed time are set by hand, so the call has something to undo.
    Anim(player1)->SetBool("StopFightBool", true);
    world().time().timeScale = 0.5f;
    start->DisableAnimations();
    EXPECT_FALSE(Anim(player1)->GetBool("StopFightBool"));
    EXPECT_FLOAT_EQ(Anim(player1)->GetFloat("IdleFloat"), 0.3f);
    EXPECT_FLOAT_EQ(Anim(player2)->GetFloat("IdleFloat"), 0.7f);
    EXPECT_FLOAT_EQ(Anim(player1)->GetFloat("Speed"), 1.2f);
    EXPECT_FLOAT_EQ(Anim(player2)->GetFloat("Speed"), 0.9f);
    EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(RoundsTest, TheMiddleZoneIsCountedAfreshEverySecond) {
    LoadFight();
    // The count lives on the zone's component, and the takedown buttons depend on it, so a wrong
    // value would block takedowns until it is corrected.
    auto* zone = world().Find("RingMiddle")->GetComponent<MidPosition>();
    FirstFrame();
    world().RunFor(0.5f);
    // Both fighters stand inside the zone at their corners.
    EXPECT_EQ(zone->PlayersInTheRing, 2);
    zone->PlayersInTheRing = 0;  // as if an exit had been missed
    // Together with the first half second this crosses the one-second mark. The fighters have not
    // moved, so only the recount can bring the number back to 2.
    world().RunFor(0.6f);
    EXPECT_EQ(zone->PlayersInTheRing, 2);
}

// ---- sounds ----

TEST_F(RoundsTest, AMiddleweightHearsTheMuayThaiSetAndTheBellCutsTheTappingOff) {
    LoadFight();
    GameObject* go = world().Find("Sounds");
    Sounds* sounds = go->GetComponent<Sounds>();
    struct Case {
        bool muayThai;
        const char* start;
        const char* between;
    };
    for (const Case& c : {Case{false, "StartingSound", "NewRoundSound"},
                          Case{true, "StartingSoundMuayThai", "MuayThaiBetweenTheRounds"}}) {
        // The flag is read when a sound is requested, so the same component can serve both sets
        // without reloading the scene.
        sounds->MuayThaiStartBool = c.muayThai;
        sounds->StartingSoundFunc();
        EXPECT_TRUE(Plays(go, c.start));
        sounds->MusicBetweenRounds2();
        EXPECT_TRUE(Plays(go, c.between));
    }
    sounds->RoundEndsTappingFunc();
    EXPECT_TRUE(Plays(go, "RoundEndsTapping"));
    // The bell goes through the same source and replaces its clip, which is what ends the tapping.
    sounds->BoxingBell2();
    EXPECT_TRUE(Plays(go, "BoxingBell"));

    // Without the clips the start and the break are silent.
    sounds->MuayThaiStartBool = false;
    // With the flag down these two fields are the ones in use, so clearing them leaves both
    // requests without a clip.
    sounds->NewRoundSound = nullptr;
    sounds->StartingSound = nullptr;
    // The bell may still be sounding. Without this stop the final check would see the bell and not
    // the silence of the two calls.
    go->GetComponent<AudioSource>()->Stop();
    sounds->MusicBetweenRounds2();
    sounds->StartingSoundFunc();
    EXPECT_FALSE(go->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(RoundsTest, TheAnnouncerGreetsTheCrowdASecondAfterTheSceneStarts) {
    LoadFight();
    AudioSource* voice = world().Find("Announcer")->GetComponent<AudioSource>();
    const double t0 = FirstFrame();
    // Only isPlaying can be watched here; the Plays helper needs a clip on the source.
    ExpectAt(RunUntil([&] { return voice->isPlaying(); }, 3), t0, 1.0);
    EXPECT_EQ(voice->clip, nullptr);  // a one-shot: the source's own clip is untouched
}

// ---- the pre-fight screen ----

TEST_F(RoundsTest, ThePreFightCountBeepsSixTimesAndShowsTheBorderWithTheFifth) {
    // This screen is assembled by hand in the empty world, because the count needs only a sound
    // source, the click player and the border.
    GameObject* screen = world().CreateGameObject("StartSequence");
    auto* source = screen->AddComponent<AudioSource>();
    // Otherwise the source could start by itself and be mistaken for a beep.
    source->playOnAwake = false;
    screen->AddComponent<PlaySingleAudio>()->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/ButtonClick");
    GameObject* border = world().CreateGameObject("Border");
    // The border starts hidden, so its first appearance can be timed.
    border->SetActive(false);
    auto* count = screen->AddComponent<startsequence>();
    count->ShowUIBorderGO = border;
    const double t0 = FirstFrame();
    std::vector<double> beeps;
    std::optional<double> shown;
    bool was = false;
    // Six seconds reach beyond the sixth beep at 4.8 and also beyond 5.6, where a seventh would
    // fall, so a count that fails to stop is noticed.
    while (Now() - t0 < 6) {
        world().Step(1.0f / 60);
        // Counts the change from silent to playing. The clip has to end before the next beep 0.8 s
        // later, or two beeps would merge into one.
        if (source->isPlaying() && !was) beeps.push_back(Now() - t0);
        was = source->isPlaying();
        if (!shown && border->activeSelf()) shown = Now() - t0;
    }
    // Has to be an ASSERT, since the loop below indexes six entries.
    ASSERT_EQ(beeps.size(), 6u);
    // The beeps fall at 0.8, 1.6, 2.4, 3.2, 4.0 and 4.8. The border comes with the fifth, hence
    // 4.0 below.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(beeps[i], 0.8 * (i + 1), 2 * kFrame) << i;
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown, 4.0, 2 * kFrame);
}

}  // namespace
}  // namespace mma

// The round clock, the round's end with its scores, the corner break and the hand-over to the
// decision, on a bare clock where the clock alone is tested and on the real scene otherwise.
#include "fight/damage/health_script.h"
#include "fight/ending/winning_by_points.h"
#include "fight/opponent/ai_combat.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/round_points.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/media/audio_source.h"
#include "platform/media/garbage_collector.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/text.h"
#include "tests/fight/rounds_test_support.h"

namespace mma {

// Components are registered here by type and name. WinPoints is also registered as a method,
// because no test calls it directly: calls goes up only when the fight itself reaches the probe.
MMA_COMPONENT(test::RecordingBannerAds, "RecordingBannerAds");
MMA_COMPONENT(test::DecisionProbe, "DecisionProbe").Method("WinPoints", &test::DecisionProbe::WinPoints);

namespace {

using test::DecisionProbe;
using test::RecordingBannerAds;
using test::RoundsTest;

// One frame at the default 60 frames a second, used for tolerances. An event is seen only at the
// end of the frame it falls in, so measured times may be late by a frame or so.
constexpr double kFrame = 1.0 / 60;

// ---- the clock alone ----

class ClockTest : public test::WorldTest {
protected:
    // Builds the smallest setup the clock runs on: a text to write to and a sounds object with its
    // source. RoundTimer gets its references before any test steps the world, so its first frame
    // already finds them.
    ClockTest() {
        GameObject* go = world().CreateGameObject("Clock");
        text = go->AddComponent<Text>();
        text->text = "5:00";
        GameObject* soundsGo = world().CreateGameObject("Sounds");
        source = soundsGo->AddComponent<AudioSource>();
        // The source must stay silent until the clock uses it, since the tests read its clip and
        // isPlaying to tell whether the tapping began.
        source->playOnAwake = false;
        sounds = soundsGo->AddComponent<Sounds>();
        sounds->RoundEndsTapping = world().Get<Resources>().Load<AudioClip>("Audio/RoundEndsTapping");
        clock = go->AddComponent<RoundTimer>();
        clock->RoundTimerText = text;
        clock->SoundsGO = soundsGo;
    }
    Text* text = nullptr;
    AudioSource* source = nullptr;
    Sounds* sounds = nullptr;
    RoundTimer* clock = nullptr;
};

// The minute drops on the first frame while the seconds still round to 60, hence 4:60 and not
// 4:59. The list grows only when the text changes, so a second written out of order would shift
// the entries checked below.
TEST_F(ClockTest, TheFirstTextAfterFiveMinutesIsFourSixtyAndEachSecondIsShownOnce) {
    EXPECT_EQ(text->text, "5:00");
    std::vector<std::string> shown{text->text};
    // 120 frames are two real seconds. At a clock speed of 2.5 that is about five clock seconds,
    // enough for the four texts needed.
    for (int i = 0; i < 120; ++i) {
        world().Step(1.0f / 60);
        if (text->text != shown.back()) shown.push_back(text->text);
    }
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], "4:60");
    EXPECT_EQ(shown[2], "4:59");
    EXPECT_EQ(shown[3], "4:58");
    EXPECT_EQ(clock->TimeInt, 4);
}

TEST_F(ClockTest, TheLastSecondsOfAMinuteAreWrittenWithALeadingZero) {
    struct Case {
        int minute;
        float timer;
        const char* text;
    };
    // Seconds are rounded to the nearest whole number, not cut off: 9.2 gives 09, 23.5 gives 24,
    // and 9.5 gives 10, which needs no leading zero.
    const Case cases[] = {{2, 9.2f, "2:09"}, {2, 23.5f, "2:24"}, {4, 9.5f, "4:10"}, {1, 0.6f, "1:01"},
                          {0, 5.6f, "0:06"}};
    for (const Case& c : cases) {
        clock->TimeInt = c.minute;
        clock->timer = c.timer;
        // No case rounds to -1, so the second last shown cannot match the new one and the text is
        // written again.
        clock->oldtime = -1;
        clock->SpeedTime = 0;  // hold the clock where the case puts it
        world().Step(1.0f / 60);
        EXPECT_EQ(text->text, c.text) << c.minute << " " << c.timer;
    }
}

// The same clock is reused for each case, so everything a finished round leaves behind is set back
// by hand first. The speed is set after ResetTimer so that the reset cannot replace it.
TEST_F(ClockTest, TheRoundEndsWhateverTheFrameLengthAndTheClockSpeed) {
    struct Case {
        float dt;
        float speed;
    };
    // 300 is the settings' end-round speed; at 25 frames a second one frame carries the last
    // minute from above ten seconds to below zero.
    const Case cases[] = {{1.0f / 60, 2.5f}, {1.0f / 25, 2.5f}, {1.0f / 25, 300}, {1.0f / 30, 300},
                          {1.0f / 10, 300}, {1.0f / 60, 300}};
    for (const Case& c : cases) {
        clock->ResetTimer();
        clock->RoundsInt1 = 1;
        clock->SpeedTime = c.speed;
        clock->PlaySoundOnce = false;
        clock->enabled = true;
        // Clears the clip of the case before, which would otherwise satisfy the tapping check
        // without a new tapping.
        source->clip = nullptr;
        int frames = 0;
        // The clock disables itself when the round ends. The frame limit only stops a clock that
        // fails to do so: the slowest case needs about 125 s, or 7500 frames.
        while (clock->enabled && frames < 20000) {
            world().Step(c.dt);
            ++frames;
        }
        EXPECT_FALSE(clock->enabled) << c.dt << " " << c.speed;
        EXPECT_EQ(clock->RoundsInt1, 2);
        EXPECT_EQ(source->clip, sounds->RoundEndsTapping) << "the tapping is never skipped";
        // Ending a round also prepares the next one: full time on display, the tapping armed again
        // and the normal speed of 2.5 in place of the 1 used for the last seconds.
        EXPECT_EQ(text->text, "5:00");
        EXPECT_FALSE(clock->PlaySoundOnce);
        EXPECT_FLOAT_EQ(clock->SpeedTime, 2.5f);
    }
}

// Starts just above the ten-second mark and counts the moments when the tapping goes from silent
// to playing, so a clip restarted after a pause would be counted twice.
TEST_F(ClockTest, TheLastTenSecondsRunInRealTimeAndTappingPlaysOnce) {
    clock->TimeInt = 0;
    clock->timer = 10.2f;
    int tappings = 0;
    bool was = false;
    double tenAt = -1;
    double elapsed = 0;
    while (clock->enabled) {
        world().Step(1.0f / 60);
        elapsed += 1.0 / 60;
        const bool tapping = source->clip == sounds->RoundEndsTapping && source->isPlaying();
        if (tapping && !was) {
            ++tappings;
            tenAt = elapsed;
        }
        was = tapping;
        // PlaySoundOnce marks that the last ten seconds have begun; from then on the speed has to
        // be 1 in each frame until the end.
        if (clock->PlaySoundOnce) {
            EXPECT_FLOAT_EQ(clock->SpeedTime, 1);
        }
    }
    EXPECT_EQ(tappings, 1);
    // From below ten to below 0.49 at real speed: about 9.51 s.
    EXPECT_NEAR(elapsed - tenAt, 9.51, 2 * kFrame);
}

// ---- rounds on the real scene ----

class FightRoundsTest : public RoundsTest {
protected:
    // LoadFight comes first because it fills logic, from which the scoring components are taken.
    void SetUp() override {
        LoadFight();
        sounds = world().Find("Sounds");
        points = logic->GetComponent<RoundPoints>();
        totals = logic->GetComponent<WinningByPoints>();
    }
    // Makes the persistent ads object of the menus.
    RecordingBannerAds* MakeAds() {
        GameObject* go = world().CreateGameObject("MyAds");
        world().DontDestroyOnLoad(go);
        return go->AddComponent<RecordingBannerAds>();
    }
    HealthScript* Health(GameObject* f) { return f->GetComponent<HealthScript>(); }
    // Looks the text up by its path under the canvas; Score(2, 1) reads Score/RoundsTextPlayer2_1,
    // the opponent's score for round one.
    Text* Score(int player, int round) {
        return world().Find("Canvas")->transform()->Find("Score/RoundsTextPlayer" + std::to_string(player) + "_" +
                                                        std::to_string(round))
            ->gameObject()
            ->GetComponent<Text>();
    }
    // The clip is tested for null before its name is read, as a source may have none yet. A clip
    // that has finished does not count.
    bool Plays(GameObject* go, const char* clip) {
        auto* source = go->GetComponent<AudioSource>();
        return source->isPlaying() && source->clip && source->clip->name == clip;
    }

    GameObject* sounds = nullptr;
    RoundPoints* points = nullptr;
    WinningByPoints* totals = nullptr;
};

// Time is measured from the frame the clock is enabled, not from the first frame, so the
// introduction is left out. The round is played at normal speed; the other tests of the break
// hurry it.
TEST_F(FightRoundsTest, ARoundLastsAboutTwoMinutesAndAHalfAfterFightingStarts) {
    RecordingBannerAds* ads = MakeAds();
    FirstFrame();
    const auto fighting = RunUntil([&]() -> bool { return clock->enabled; }, 20);
    ASSERT_TRUE(fighting.has_value());
    EXPECT_EQ(ads->hides, 0) << "no banner is hidden before the first round's end";
    auto* controller = logic->GetComponent<Controller>();
    auto* ai = player2->GetComponent<AICombat>();
    // Equal counts set up the tie scored below. The fighters stand out of reach, so no landed
    // strikes are added during the round.
    Input(player1)->RoundHits = 5;
    Input(player2)->RoundHits = 5;
    HitScript* armed = Input(player1)->MyLeftHand.get();
    ASSERT_NE(armed, nullptr);

    double closeFrom = -1;
    const auto ended = RunUntil(
        [&] {
            // Only the first frame with the warning is recorded, and the opponent must carry the
            // same warning in that frame.
            if (closeFrom < 0 && controller->NotCloseToTheEndOfTheRound) {
                EXPECT_TRUE(ai->NotCloseToTheEndOfTheRound);
                closeFrom = Now();
            }
            // Arms the limb in each frame from 124 s on, shortly before the earliest accepted end
            // at 124.6 s. The check on Between matters: RunUntil steps first and asks afterwards,
            // so without it the limb would be armed again after the bell and the checks on it
            // below would fail.
            if (!Between() && Now() - *fighting > 124) {  // a strike on its way as the bell rings
                armed->gameObject()->SetActive(true);
                armed->HitCheckBool = true;
            }
            return Between();
        },
        200);
    ASSERT_TRUE(ended.has_value());
    EXPECT_GE(*ended - *fighting, 124.6);
    EXPECT_LE(*ended - *fighting, 124.9);
    // The controls and the opponent are warned from 9.49 on the last minute's clock, which runs
    // in real time until it passes 0.49.
    EXPECT_NEAR(*ended - closeFrom, 9.0, 3 * kFrame);

    EXPECT_FALSE(clock->enabled);
    // The round number goes up as the round ends, not when the next one starts, so the break
    // already shows round 2.
    EXPECT_EQ(clock->RoundsInt1, 2);
    EXPECT_EQ(clock->RoundsText->text, "Round: 2");
    EXPECT_NE(world().Find("Round2Image"), nullptr);
    EXPECT_TRUE(Plays(sounds, "BoxingBell"));

    // A tie in landed strikes goes to the player.
    EXPECT_EQ(Score(1, 1)->text, "10");
    EXPECT_EQ(Score(2, 1)->text, "9");
    EXPECT_NE(world().Find("Score"), nullptr);
    EXPECT_EQ(totals->Player1Points, 10);
    EXPECT_EQ(totals->Player2Points, 9);
    // The counts are cleared once scored; otherwise the first round's strikes would count again in
    // the second.
    EXPECT_EQ(Input(player1)->RoundHits, 0);
    EXPECT_EQ(Input(player2)->RoundHits, 0);

    for (GameObject* f : {player1, player2}) {
        EXPECT_FALSE(Input(f)->enabled);
        // NotBetweenTheRounds is true during the break, so read this flag by its value here and
        // not by its name.
        EXPECT_TRUE(Input(f)->NotBetweenTheRounds);
        EXPECT_TRUE(Health(f)->BetweenTheRoundsRegen);
        EXPECT_TRUE(Anim(f)->GetBool("StopFightBool"));
    }
    EXPECT_FALSE(controller->enabled);
    EXPECT_FALSE(ai->enabled);
    EXPECT_FALSE(start->JoystickShowS->Playing_Bool);
    // A limb armed when the bell rang is put away for the break.
    EXPECT_FALSE(armed->gameObject()->activeSelf());
    EXPECT_FALSE(armed->HitCheckBool);
    EXPECT_EQ(world().Find("AttackBtns"), nullptr);
    EXPECT_EQ(world().Find("Movement"), nullptr);
    // The banner is shown when the break starts; the break test checks when it is hidden again.
    EXPECT_EQ(ads->shows, 1);
}

// Together with the tie in the round above, 4 against 5 fixes the comparison as strictly greater.
// NextRound is called directly and the scores are read without a step, so scoring has to happen
// inside that call.
TEST_F(FightRoundsTest, TheOpponentWinsARoundOnlyWithMoreLandedStrikes) {
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    Input(player1)->RoundHits = 4;
    Input(player2)->RoundHits = 5;
    start->NextRound();
    EXPECT_EQ(Score(1, 1)->text, "9");
    EXPECT_EQ(Score(2, 1)->text, "10");
    EXPECT_EQ(totals->Player1Points, 9);
    EXPECT_EQ(totals->Player2Points, 10);
}

// Each offset is measured from t0, the first frame of the break. The RunUntil calls follow one
// another and only move time forward, so they must stay in the order of the timeline.
TEST_F(FightRoundsTest, TheBreakFollowsItsTimelineAndGivesBackLifeAndStamina) {
    RecordingBannerAds* ads = MakeAds();
    GameObject* soundGo = world().Find("SoundGo");
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    clock->SpeedTime = 300;  // hurry to the last ten seconds
    const auto end = RunUntil([&] { return Between(); }, 200);
    ASSERT_TRUE(end.has_value());
    const double t0 = *end;
    // The count is taken at the start of the break so that collections during the fight do not
    // pass for the one expected at 4 s.
    const int collections = world().Get<GarbageCollector>().collections();

    // Accepts an event from its offset to two frames later; the small margin covers rounding in
    // the summed frame times. An event that did not come within its limit arrives as an empty
    // value and fails first.
    auto at = [&](std::optional<double> when, double offset) {
        ASSERT_TRUE(when.has_value()) << "+" << offset;
        EXPECT_GE(*when - t0, offset - 1e-4) << "+" << offset;
        EXPECT_LE(*when - t0, offset + 2 * kFrame + 1e-4) << "+" << offset;
    };
    at(RunUntil([&] { return Plays(sounds, "NewRoundSound"); }, 20), 1.0);

    // Life and stamina given back in the corner: 400 of 1000 with defence 1 comes back as 560.
    HealthScript* h1 = Health(player1);
    HealthScript* h2 = Health(player2);
    // These values are set after the sound at 1 s and before the grant at 3 s, so the numbers
    // below come from this grant alone. The opponent starts at full life to show that the grant
    // does not lift life above StartLife.
    h1->StartLife = 1000;
    h1->life = 400;
    h1->DefenceValue = 1;
    h2->StartLife = 1000;
    h2->life = 1000;
    h2->DefenceValue = 1;
    h1->StartEnergy = h2->StartEnergy = 1000;
    h1->energy = h2->energy = 0;
    h1->energyRegen2 = h2->energyRegen2 = 0;  // only the corner's grant
    at(RunUntil([&] { return world().Find("NextRoundCam") != nullptr; }, 20), 3.0);
    EXPECT_FLOAT_EQ(h1->life, 560);
    EXPECT_FLOAT_EQ(h2->life, 1000);
    // Both results come from the same base of 200, a fifth of StartEnergy: 200 × 1.9 = 380 and 200
    // × 1.5 = 300.
    EXPECT_FLOAT_EQ(h1->energy, 380);  // the player recovers 1.9 times, the opponent 1.5 times
    EXPECT_FLOAT_EQ(h2->energy, 300);
    EXPECT_EQ(world().Find("MainCamera"), nullptr);
    // The clock is set back to five minutes while it is still disabled, so nothing runs off it
    // until the fight resumes.
    EXPECT_EQ(clock->TimeInt, 5);
    EXPECT_FLOAT_EQ(clock->timer, 0);
    EXPECT_NE(world().Find("BetweenRoundAll"), nullptr);
    EXPECT_EQ(Anim(player1)->GetCurrentStateName(fight::kIdleLayer), "PlayerSitting");
    const Vector3 seat = world().Find("Player1SittingPos")->transform()->position();
    EXPECT_NEAR(Vector3::Distance(player1->transform()->position(), seat), 0, 1e-3f);
    // Kinematic bodies are not moved by forces or gravity, which keeps the fighter on the seat;
    // the flag has to be cleared again when the corner ends at 14 s.
    EXPECT_TRUE(player1->GetComponent<Rigidbody>()->isKinematic);

    at(RunUntil([&] { return world().Get<GarbageCollector>().collections() > collections; }, 20), 4.0);
    at(RunUntil([&] { return world().Find("BlueCornerCam") != nullptr; }, 20), 9.0);
    EXPECT_EQ(Anim(player1)->GetCurrentStateName(fight::kIdleLayer), "Drinking");
    EXPECT_EQ(world().Find("NextRoundCam"), nullptr);
    at(RunUntil([&] { return world().Find("RedCornerCam") != nullptr; }, 20), 11.0);
    EXPECT_EQ(Anim(player2)->GetCurrentStateName(fight::kIdleLayer), "Sitting2");
    EXPECT_EQ(world().Find("BlueCornerCam"), nullptr);
    at(RunUntil([&] { return world().Find("MainCamera") != nullptr; }, 20), 14.0);
    EXPECT_TRUE(start->StartGameBool);
    EXPECT_FALSE(player1->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(world().Find("BetweenRoundAll"), nullptr);
    EXPECT_FALSE(h1->BetweenTheRoundsRegen);
    // The corner is over but the fight has not resumed, so the banner still stands. It goes when
    // the clock starts.
    EXPECT_EQ(ads->hides, 0);

    // The 2.75 s after the corner is the lead-in to the fight: 14 + 2.75 = 16.75.
    at(RunUntil([&]() -> bool { return clock->enabled; }, 20), 16.75);
    EXPECT_FALSE(Between());
    EXPECT_TRUE(Plays(soundGo, "BoxingBell"));
    EXPECT_EQ(ads->hides, 1);
    EXPECT_EQ(clock->RoundsInt1, 2);
}

// Skipping the corner removes its 11 s, from 3 to 14: 16.75 - 11 = 5.75 s remain. The forced
// collection belongs to the corner, so the count must stay the same.
TEST_F(FightRoundsTest, WithTheCornerSceneSkippedTheFightStillResumes) {
    start->SkipCornerBool = true;
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    clock->SpeedTime = 300;
    const auto end = RunUntil([&] { return Between(); }, 200);
    ASSERT_TRUE(end.has_value());
    const int collections = world().Get<GarbageCollector>().collections();
    const auto resumed = RunUntil([&]() -> bool { return clock->enabled; }, 30);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_NEAR(*resumed - *end, 3.0 + 2.75, 3 * kFrame);
    EXPECT_FALSE(Between());
    EXPECT_NE(world().Find("MainCamera"), nullptr);
    EXPECT_EQ(world().Find("BetweenRoundAll"), nullptr);
    EXPECT_EQ(world().Get<GarbageCollector>().collections(), collections);
}

// With no ads object in the world the reference stays null, and both showing the banner at the
// start of the break and hiding it at the end must cope with that.
TEST_F(FightRoundsTest, WithoutTheAdsObjectTheBreakRunsAsUsual) {
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    clock->SpeedTime = 300;
    ASSERT_TRUE(RunUntil([&] { return Between(); }, 200));
    EXPECT_EQ(start->Commercial_Ads_GO.get(), nullptr);
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 30));
}

TEST_F(FightRoundsTest, AFightOnTheGroundIsLiftedOutOfItAtTheRoundsEnd) {
    FirstFrame();
    ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20));
    // Only the flag is set; no takedown is played. The bodies are read straight after NextRound,
    // so they must be made kinematic within the call.
    player2->GetComponent<AICombat>()->GroundBool2 = true;
    start->NextRound();
    EXPECT_TRUE(world().Debug().Contains("NEXT ROUND!"));
    EXPECT_TRUE(player1->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(player2->GetComponent<Rigidbody>()->isKinematic);
}

// Runs the whole fight at normal speed, with longer frames to halve the number of steps. The probe
// is added before the first frame so that it is in place when the third round ends.
TEST_F(FightRoundsTest, AFightRunsThreeRoundsWithTwoBreaksAndHandsOverToTheDecision) {
    auto* decision = logic->AddComponent<DecisionProbe>();
    RecordingBannerAds* ads = MakeAds();
    constexpr float dt = 1.0f / 30;
    const double t0 = FirstFrame(dt);
    int breaks = 0;
    bool was = false;
    const auto decided = RunUntil(
        [&] {
            // Counts the frames where the break begins, not the frames spent in it.
            if (Between() && !was) ++breaks;
            was = Between();
            return decision->calls > 0;
        },
        500, dt);
    ASSERT_TRUE(decided.has_value());
    EXPECT_EQ(breaks, 2);
    // 15.75 s of introduction, three rounds of about 124.8 s and two breaks of 16.75 s.
    EXPECT_NEAR(*decided - t0, 15.75 + 3 * 124.8 + 2 * 16.75, 1.0);
    // The number is raised at the end of all three rounds, while the text stays at the last round
    // fought.
    EXPECT_EQ(clock->RoundsInt1, 4);
    EXPECT_EQ(clock->RoundsText->text, "Round: 3");
    EXPECT_NE(world().Find("Round3Image"), nullptr);
    EXPECT_EQ(Score(1, 1)->text, "10");
    EXPECT_EQ(Score(1, 2)->text, "10");
    EXPECT_EQ(Score(2, 2)->text, "9");
    EXPECT_EQ(Score(1, 3)->text, "");  // the third round is not scored
    // Two scored rounds, both ties that go to the player: 2 × 10 against 2 × 9.
    EXPECT_EQ(totals->Player1Points, 20);
    EXPECT_EQ(totals->Player2Points, 18);
    EXPECT_EQ(points->RoundCounter, 2);
    // The third round leads to the decision and not to a break, so it neither shows nor hides the
    // banner.
    EXPECT_EQ(ads->shows, 2);
    EXPECT_EQ(ads->hides, 2);
    EXPECT_FALSE(Between());

    // The decision is handed the fight once.
    world().RunFor(2, dt);
    EXPECT_EQ(decision->calls, 1);
}

}  // namespace
}  // namespace mma

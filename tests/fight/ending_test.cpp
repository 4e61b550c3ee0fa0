// The end of a fight on the real scene: the decision, the finish with its replays, the ground
// finish, the skip, the ending codes and the interstitial.
#include <gtest/gtest.h>

#include "fight/damage/health_script.h"
#include "fight/ending/replay_cams.h"
#include "platform/core/transform.h"
#include "tests/fight/ending_test_support.h"

namespace mma {
namespace {

using test::EndingTest;

// The decision is forced at the end of round 3 with 19 points each, so a tie must go to the
// player. Time is measured from the frame in which the round clock stops.
TEST_F(EndingTest, EqualTotalsGiveThePlayerTheDecisionAndTheBoardShowsFourteenSecondsLater) {
    UntilFighting();
    const double t = DecideAt(19, 19);
    ASSERT_GT(t, 0);
    EXPECT_FALSE(ending->WinnerByDecissionBool);  // decided after the logo, 3 s on
    const auto shown = RunUntil([&] { return BoardShown(); }, 20);
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown - t, 14.0, 0.05);
    EXPECT_TRUE(ending->Player1WinsBool);
    EXPECT_TRUE(ending->WinnerByDecissionBool);
    EXPECT_TRUE(board->WinningByPointsBool);
    EXPECT_EQ(board->Player1_WinningByPoints, 19);
    EXPECT_EQ(board->Player2_WinningByPoints, 19);
    EXPECT_EQ(ads->commercials, 1);
    EXPECT_TRUE(world().Debug().Contains("YEEHH VIDEEEOOO"));
    // No replay after a decision, and the time scale was never slowed.
    for (GameObject* cam : {ending->ReplayCamGO1.get(), ending->ReplayCamGO2.get(), ending->ReplayCamGO3.get()})
        EXPECT_FALSE(cam->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
    // The board gets 3 s after it appears before its verdict is read.
    world().RunFor(3);
    EXPECT_TRUE(board->YouWonByPointsBool);
    EXPECT_EQ(board->VictoryLooseText->text, "WINNER");
}

// The mirror case: 18 against 20 gives the opponent the decision, so the same board text has to
// change sides.
TEST_F(EndingTest, TheOpponentWinsADecisionOnMorePoints) {
    UntilFighting();
    ASSERT_GT(DecideAt(18, 20), 0);
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 20));
    EXPECT_FALSE(ending->Player1WinsBool);
    world().RunFor(3);
    EXPECT_FALSE(board->YouWonByPointsBool);
    EXPECT_EQ(board->VictoryLooseText->text, "LOSER");
}

// The waits follow the order of the sequence, since each one starts where the last ended.
// Durations are measured in unscaled time: 1.45 s at half speed takes 2.9 s, and a replay of 2.5 s
// at 0.65 takes about 3.85 s.
TEST_F(EndingTest, AStandingFinishSlowsAtOnceThenReplaysThreeTimesAtPointSixFive) {
    UntilFighting();
    auto real = [&] { return world().time().unscaledTimeAsDouble(); };
    const double t = real();
    Finish(5, true);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
    EXPECT_TRUE(ending->BlueImage->activeSelf());
    // The winner's reaction, then the time scale back to 1 after 1.45 s of scaled time.
    ASSERT_TRUE(RunUntil([&] { return Anim(player1)->GetInteger("KO") == 100; }, 2));
    ASSERT_TRUE(RunUntil([&] { return world().time().timeScale == 1; }, 4));
    EXPECT_NEAR(real() - t, 2.9, 0.05);

    GameObject* cams[] = {ending->ReplayCamGO1.get(), ending->ReplayCamGO2.get(), ending->ReplayCamGO3.get()};
    double starts[3] = {};
    // Each replay has to set the slow time scale and play the finishing attack again, so both are
    // checked in the frame its camera comes on, together with the positions.
    for (int i = 0; i < 3; ++i) {
        const auto at = RunUntil([&] { return cams[i]->activeSelf(); }, 15);
        ASSERT_TRUE(at.has_value()) << "replay " << i + 1;
        starts[i] = real();
        EXPECT_FLOAT_EQ(world().time().timeScale, 0.65f);
        EXPECT_EQ(Anim(player1)->GetInteger("Attack"), 5);
        // Every replay starts from the recorded poses.
        EXPECT_NEAR(Vector3::Distance(player1->transform()->position(), ending->KO_Pos_Winner), 0, 1e-4);
        EXPECT_NEAR(Vector3::Distance(player2->transform()->position(), ending->KO_Pos_Looser), 0, 1e-4);
    }
    EXPECT_TRUE(ending->SkipGO->activeSelf());
    EXPECT_NEAR(starts[1] - starts[0], 2.5 / 0.65, 0.05);
    EXPECT_NEAR(starts[2] - starts[1], 2.5 / 0.65, 0.05);
    // The first camera looks only at the loser.
    auto* first = cams[0]->GetComponent<ReplayCams>();
    // Both targets of this camera are the loser, so whichever one it follows the view stays on
    // him.
    EXPECT_EQ(first->Player1Head.get(), player2);
    EXPECT_EQ(first->Player2Head.get(), player2);

    // The ending codes are set at the last camera (the celebration clips clear them when done).
    int code = 0;
    // The winner's code is read in the same frame in which the loser gets 201. Read after the
    // wait, it might already have been cleared.
    ASSERT_TRUE(RunUntil([&] {
        code = Anim(player1)->GetInteger("EndingInt");
        return Anim(player2)->GetInteger("EndingInt") == 201;
    }, 30));
    EXPECT_TRUE(code >= 100 && code <= 103) << code;
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 30));
    EXPECT_FALSE(cams[2]->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
    EXPECT_EQ(ads->commercials, 1);
    EXPECT_FALSE(ending->SkipGO->activeSelf());
    // A win by knockout, on the board for the missions.
    EXPECT_TRUE(board->YouWonByKOBool);
}

// The last argument makes this a submission on the ground, with KO_Bool off. The board must
// therefore credit a submission and not a knockout.
TEST_F(EndingTest, AGroundFinishHasNoReplay) {
    UntilFighting();
    Finish(501, true, true);
    bool replayed = false;
    const auto shown = RunUntil(
        [&] {
            // The flag remembers a camera that was on at any time during the wait. A check at the
            // end alone would miss a replay that had already finished.
            for (GameObject* cam : {ending->ReplayCamGO1.get(), ending->ReplayCamGO2.get(), ending->ReplayCamGO3.get()})
                replayed = replayed || cam->activeSelf();
            return BoardShown();
        },
        40);
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(replayed);
    EXPECT_EQ(ads->commercials, 1);
    EXPECT_TRUE(board->YouWonBySubmissionBool);
    EXPECT_FALSE(board->YouWonByKOBool);
}

// The skip comes in the middle of the sequence, when one replay is over and another is still to
// follow. It must switch off all replay cameras at once and keep the third from ever starting.
TEST_F(EndingTest, SkippingDuringTheSecondReplayEndsAtTheLastCameraOnce) {
    UntilFighting();
    Finish(2, true);
    ASSERT_TRUE(RunUntil([&] { return ending->ReplayCamGO2->activeSelf(); }, 25));
    ending->SkipEnding();
    for (GameObject* cam : {ending->ReplayCamGO1.get(), ending->ReplayCamGO2.get(), ending->ReplayCamGO3.get()})
        EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(ending->LastCamGO->activeSelf());
    bool third = false;
    ASSERT_TRUE(RunUntil([&] {
        third = third || ending->ReplayCamGO3->activeSelf();
        return BoardShown();
    }, 20));
    // The extra 10 s give a leftover of the skipped sequence time to show itself, either as a
    // third replay or as a second interstitial.
    world().RunFor(10);
    EXPECT_FALSE(third);
    EXPECT_EQ(ads->commercials, 1);
}

// The roles are swapped: the winner's code goes to the opponent and 201 to the player. KO_Bool is
// set here as well, so the board has to look at who won before it credits a knockout.
TEST_F(EndingTest, APlayerKnockedOutHasWonNothingByKnockout) {
    UntilFighting();
    Finish(4, false);
    int code = 0;
    ASSERT_TRUE(RunUntil([&] {
        code = Anim(player2)->GetInteger("EndingInt");
        return Anim(player1)->GetInteger("EndingInt") == 201;
    }, 40));
    EXPECT_TRUE(code >= 100 && code <= 103) << code;
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 40));
    EXPECT_FALSE(board->YouWonByKOBool);
}

// The counter is stored before the ending runs. From -1 it moves up to 0 and no interstitial is
// shown, while the board still appears.
TEST_F(EndingTest, TheInterstitialFollowsTheStoredCounter) {
    Prefs().SetInt("Shown_Ads", -1);
    UntilFighting();
    Finish(1, true, true);
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 40));
    EXPECT_EQ(ads->commercials, 0);
    EXPECT_EQ(Prefs().GetInt("Shown_Ads"), 0);
}

// This goes in through GetLife2 instead of setting the end flags by hand, so it covers the whole
// way from a hit to the board, the verdict and the payment. With 1 life left the hit is sure to
// finish.
TEST_F(EndingTest, AKnockoutByTheDamageRulesRunsToTheBoardAndPaysTheFight) {
    UntilFighting();
    HealthScript* ai = player2->GetComponent<HealthScript>();
    ai->life = 1;
    ai->LifeFloat = -200;
    ai->KOInt = ai->KOInteger = 18;
    ai->GetLife2();
    ASSERT_TRUE(ending->KO_Bool);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 40));
    EXPECT_EQ(ending->LastPunchInt, 18);  // the strike the replays showed
    world().RunFor(3);
    EXPECT_TRUE(board->YouWonByKOBool);
    EXPECT_EQ(board->VictoryLooseText->text, "WINNER");
    EXPECT_GT(Prefs().GetInt("Silver"), 0);
    EXPECT_EQ(ads->commercials, 1);
}

// Checks which wins bring the big celebration by calling the game mode check directly, without
// playing the end sequence.
class CelebrationTest : public EndingTest {
protected:
    // Left empty on purpose: the base setup stores the mode and loads the scene, so it must wait
    // until the test has written its saved stage. Win runs it.
    void SetUp() override {}
    void Win(const std::string& gameMode, bool playerWins = true) {
        mode = gameMode;
        EndingTest::SetUp();
        FirstFrame();
        // The winner must be set before the check, which reads it to decide about the celebration.
        ending->Player1WinsBool = playerWins;
        ending->CheckGameMode();
    }
    bool Celebrated() { return ending->LastCamGO->GetComponent<Animator>()->IsInState(0, "BigCelebrationCam") ||
                               ending->LastCamGO->GetComponent<Animator>()->GetCurrentStateName(0) == "BigCelebrationCam"; }
    // The save file's name begins with the fighter's name stored just above it, so the two must
    // agree. The stored number is one less than the stage being fought: 59 means stage sixty.
    void CareerStage(int stored) {
        Prefs().SetString("Current_Career_Fighter", "My_LW_Fighter");
        Saves().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", stored);
    }
};

TEST_F(CelebrationTest, CareerStagesSixtyAndOneHundredThirtyCelebrate) {
    CareerStage(59);
    Win("Career");
    EXPECT_TRUE(Celebrated());
    EXPECT_NEAR(Vector3::Distance(player1->transform()->position(),
                                  ending->BigCelebrationPosition->transform()->position()), 0, 1e-4);
}

// A stored 129 is stage one hundred thirty. It plays a camera state of its own, so the name is
// compared here instead of asking Celebrated.
TEST_F(CelebrationTest, TheLastCareerStageAlsoShowsItsDecoration) {
    CareerStage(129);
    Win("Career");
    EXPECT_EQ(ending->LastCamGO->GetComponent<Animator>()->GetCurrentStateName(0), "BigCelebrationCam2");
}

// A stored 60 is one stage past the celebrated one, which shows that the stage must match exactly
// and not merely be sixty or more.
TEST_F(CelebrationTest, StageSixtyOneAndALostFightDoNot) {
    CareerStage(60);
    Win("Career");
    EXPECT_FALSE(Celebrated());
}

// The saved stage and the chosen opponent's stage are both 6, counted from zero, which makes this
// the seventh.
TEST_F(CelebrationTest, TheSeventhChallengeStageCelebratesAndSetsItsKeyOnce) {
    Saves().SaveInt("Challenge_Stage_LW.txt?tag=Stage", 6);
    Prefs().SetInt("My_Slected_Opponent_Stage", 6);
    Win("LW_Challenge");
    EXPECT_TRUE(Celebrated());
    EXPECT_EQ(Prefs().GetInt("Challange_LW_Once"), 1);
}

// The stage is the same 59 that celebrates after a win, so only the lost fight can make the
// difference.
TEST_F(CelebrationTest, ALostFightNeverCelebrates) {
    CareerStage(59);
    Win("Career", false);
    EXPECT_FALSE(Celebrated());
}

// The tables are indexed by the input minus 99. With the big celebration 99 is raised to 100 and
// the rest pass through; without it everything below 103 becomes 102. The result therefore stays
// within 100 to 103, the range the full endings check. No scene is needed because the function is
// static.
TEST(EndingCode, TheWinnersCodeFollowsTheBigCelebration) {
    const int big[] = {100, 100, 101, 102, 103};
    const int small[] = {102, 102, 102, 102, 103};
    for (int b = 99; b <= 103; ++b) {
        EXPECT_EQ(Ending::WinnerEndingCode(b, true), big[b - 99]);
        EXPECT_EQ(Ending::WinnerEndingCode(b, false), small[b - 99]);
    }
}

}  // namespace
}  // namespace mma

// The missions on the results board, with the content's mission templates: streaks, one-off
// missions, the category gate and each condition's boundary.
#include <gtest/gtest.h>

#include "foundation/fighter_stats.h"
#include "modes/mission_prefab.h"
#include "platform/ui/text.h"
#include "tests/fight/ending_test_support.h"

namespace mma {
namespace {

class MissionCheckTest : public test::EndingTest {
protected:
    // Left empty because gtest calls it before the test body, when the game mode is not yet known.
    // Load sets the mode first and then runs the real set-up, so each test must call Load before
    // anything else.
    void SetUp() override {}
    void Load(const std::string& gameMode) {
        mode = gameMode;
        EndingTest::SetUp();
        FirstFrame();
        // Equal strengths keep the underdog condition unmet unless a test changes them after Load.
        spawn->TotalStrengthP1 = 5000;
        spawn->TotalStrengthP2 = 5000;
    }
    // One fight's board: a win by knockout unless told.
    void Board(bool ko = true, bool won = true) {
        // The result has to be in place before the board is activated, since showing it is what
        // starts the evaluation. The three seconds let it finish.
        board->YouWonByKOBool = ko;
        ending->Player1WinsBool = won;
        boardGO->SetActive(true);
        world().RunFor(3);
    }
    // A mission without a saved entry reads as -1, which tells one that was not touched from one
    // with progress.
    int Progress(const std::string& mission) { return Saves().LoadInt("MissionName.txt?tag=" + mission, -1); }
};

TEST_F(MissionCheckTest, AStreakOfThreeCountsOneTwoThenCompletesAcrossRestarts) {
    // An unfinished streak saves its number of wins, and a finished one saves 999 in place of a 3.
    const int expected[] = {1, 2, 999};
    int gold = 0;
    for (int fight = 0; fight < 3; ++fight) {
        if (fight > 0) Reopen();
        Load("QuickFight");
        Prefs().SetInt("SpecialDone", 2);  // only the quick-fight missions
        // Read again before each fight, so the difference after the loop holds only what the third
        // one paid. The knockout mission paid in the first fight and stays out of it.
        gold = Prefs().GetInt("Gold");
        Board();
        EXPECT_EQ(Progress("QF_ThreeInARow"), expected[fight]) << "fight " << fight + 1;
        if (fight == 0) {
            EXPECT_TRUE(world().Debug().Contains("MISSION COMPLETED Step QF_ThreeInARow"));
        }
    }
    // The third fight paid the streak, and only it.
    EXPECT_EQ(Prefs().GetInt("Gold") - gold, 200);
    Reopen();
    Load("QuickFight");
    const int before = Prefs().GetInt("Boosts");
    Board();
    EXPECT_EQ(Progress("QF_ThreeInARow"), 999);
    EXPECT_EQ(Prefs().GetInt("Boosts"), before);  // every mission of the category is done or skipped
}

TEST_F(MissionCheckTest, AOneOffMissionPaysOnceAndShowsItsNotice) {
    Load("QuickFight");
    Prefs().SetInt("SpecialDone", 2);
    Board();
    EXPECT_EQ(Progress("QF_WinByKO"), 1);
    EXPECT_TRUE(world().Debug().Contains("MISSION COMPLETE QF_WinByKO"));
    // QF_WinByKO (50, 1, 2) and QF_Underdog is not met at equal strengths (S1 < S2 - 500 fails).
    EXPECT_EQ(Progress("QF_Underdog"), -1);
    EXPECT_EQ(Prefs().GetInt("Gold"), 50);
    EXPECT_EQ(Prefs().GetInt("Boosts"), 1);
    EXPECT_EQ(Prefs().GetInt("AbillityPoints"), 2);
    EXPECT_EQ(board->GoldMIssionText->text, "50");

    Reopen();
    Load("QuickFight");
    Prefs().SetInt("SpecialDone", 2);
    Board();
    EXPECT_EQ(Prefs().GetInt("Gold"), 50);  // done: skipped from now on
    EXPECT_EQ(Progress("QF_WinByKO"), 1);
}

TEST_F(MissionCheckTest, AModeOnlyMissionCompletesInALostFight) {
    Load("Multiplayer");
    Board(false, false);
    // This mission asks for nothing but the mode, so it completes without a win, while the
    // knockout mission of the same category stays untouched.
    EXPECT_EQ(Progress("MP_FirstFight"), 1);
    EXPECT_EQ(Progress("MP_WinByKO"), -1);
    EXPECT_EQ(Prefs().GetInt("AbillityPoints"), 2);
}

TEST_F(MissionCheckTest, ACategoryWhoseMissionsAreAllDoneIsSkipped) {
    Load("Multiplayer");
    // The gate goes by this count and not by the saved missions. None is saved as done here, and
    // yet the category is passed over.
    Prefs().SetInt("MultiplayerDone", 2);  // both multiplayer missions counted done
    Board(false, false);
    EXPECT_EQ(Progress("MP_FirstFight"), -1);
}

TEST_F(MissionCheckTest, TheStrengthAndHitConditionsHoldAtTheirBounds) {
    Load("QuickFight");
    // The bound is strict: 5000 - 500 = 4500, so 4499 is the highest strength that counts.
    spawn->TotalStrengthP1 = 4499;  // 4499 < 5000 - 500: the underdog's knockout counts
    Board();
    EXPECT_EQ(Progress("QF_Underdog"), 1);

    Reopen();
    Load("MW_Tournament");
    board->WinningByPointsBool = true;  // a decision won, 10 punches to 15: 10 x 50 / 100 + 10 >= 15
    Input(player1)->TotalPunches = Input(player1)->TotalPunchesStarted = 10;
    Input(player2)->TotalPunches = Input(player2)->TotalPunchesStarted = 15;
    Board(false);
    EXPECT_EQ(Progress("TO_OutstrikeMW"), 1);

    Reopen();
    Load("MW_Tournament");
    board->WinningByPointsBool = true;
    Input(player1)->TotalPunches = Input(player1)->TotalPunchesStarted = 10;
    // One punch more than the bound allows: 10 x 50 / 100 + 10 = 15, which is below 16.
    Input(player2)->TotalPunches = Input(player2)->TotalPunchesStarted = 16;
    // Saved progress outlives Reopen. Without this the 1 from the fight before would still be
    // there, and -1 could not show that the condition failed.
    Saves().Delete("MissionName.txt?tag=TO_OutstrikeMW");
    Board(false);
    EXPECT_EQ(Progress("TO_OutstrikeMW"), -1);
}

TEST_F(MissionCheckTest, NameConditionsCompareTheFightersNames) {
    Load("QuickFight");
    FighterStats* opponent = spawn->Script_Prefab_Player2.get();
    ASSERT_NE(opponent, nullptr);
    Board();
    // The expected value follows the opponent that was loaded, so the test holds whichever fighter
    // the scene brings.
    EXPECT_EQ(Progress("SP_BeatEsmon"), opponent->Name == "Esmon" ? 1 : -1);
}

TEST_F(MissionCheckTest, AStreakOfOneCompletesOnItsFirstQualifyingFight) {
    Load("QuickFight");
    auto* mission = world().CreateGameObject("OneWin")->AddComponent<MissionPrefab>();
    mission->gamemode = MissionPrefab::GameMode::QuickFight;
    mission->In_A_Row = true;
    // With a length of one, the first win is also the last. It must save 999 at once and pay,
    // without a step saved as 1 in between.
    mission->Wins_In_A_Row = 1;
    mission->RewardGold = 40;
    board->MissionCheck({Ref<MissionTemplate>(mission)}, 1);
    EXPECT_EQ(Progress("OneWin"), 999);
    EXPECT_EQ(Prefs().GetInt("Gold"), 40);
    // The same mission is checked again after it is done, and the gold staying at 40 shows that
    // 999 blocks a second reward.
    board->MissionCheck({Ref<MissionTemplate>(mission)}, 1);
    EXPECT_EQ(Prefs().GetInt("Gold"), 40);
}

}  // namespace
}  // namespace mma

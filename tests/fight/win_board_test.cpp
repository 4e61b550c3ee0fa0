// The results board on the real scene: the Silver, the statistics, the prizes, the progress of
// every mode, the missions and the buttons. The board is switched on as the end sequence does.
#include <gtest/gtest.h>

#include "foundation/fighter_stats.h"
#include "foundation/load_level.h"
#include "platform/ui/image.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/fight/ending_test_support.h"

namespace mma {
namespace {

// Plays out the end of a fight on the loaded scene and checks what the results board pays, saves,
// shows and offers as buttons. A test calls Load with the mode, then writes the preferences and
// saves the board will read, sets the fight's figures with Fought, and calls ShowBoard to switch
// the board on and let it finish. That order matters, because the board works from what is stored
// when it runs. The results are read from the preferences, the saves and the board's own fields.
// The last two tests call the board's static helpers and need no scene.
class WinBoardTest : public test::EndingTest {
protected:
    // Left empty so that the test framework does not load the scene before a mode is known. Load
    // runs the base set-up itself.
    void SetUp() override {}
    void Load(const std::string& gameMode) {
        // The mode is stored before the base set-up runs, so the scene is built for it.
        mode = gameMode;
        EndingTest::SetUp();
        FirstFrame();
    }
    // The strengths and strike counts the fight ends with.
    void Fought(float s1, float s2, int kicks, int punches, int thrownKicks = -1, int thrownPunches = -1) {
        spawn->TotalStrengthP1 = s1;
        spawn->TotalStrengthP2 = s2;
        InputScript* input = Input(player1);
        input->TotalKicks = kicks;
        input->TotalPunches = punches;
        // A negative count means every strike landed. Zero cannot play that role, because it is a
        // real count: Fought(s1, s2, 0, 3, 0, 4) means no kicks thrown and three of four punches
        // landed.
        input->TotalKicksStarted = thrownKicks < 0 ? kicks : thrownKicks;
        input->TotalPunchesStarted = thrownPunches < 0 ? punches : thrownPunches;
    }
    // The board as the end sequence shows it, after a finish; then its four steps.
    void ShowBoard(bool playerWon) {
        // The result has to be in place before the board is activated, since the board runs from
        // that point on.
        ending->Player1WinsBool = playerWon;
        boardGO->SetActive(true);
        world().RunFor(3);
    }
    int Silver() { return Prefs().GetInt("Silver"); }
};

TEST_F(WinBoardTest, ACareerWinAtEqualStrengthsPaysFourHundredFortySilverAndRaisesTheStage) {
    Load("Career");
    Prefs().SetString("Current_Career_Fighter", "My_LW_Fighter");
    Saves().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", 12);
    // The opponent's stage equals the saved stage, which makes this the fight that moves the
    // career on, from 12 to 13.
    Prefs().SetInt("My_Selected_Opponent_Career_Stage", 12);
    Fought(5000, 5000, 10, 30);
    ShowBoard(true);
    EXPECT_EQ(Silver(), 440);
    // The payout is checked in the purse, in the amount kept for display and in the board's text,
    // since these are stored separately and can drift apart.
    EXPECT_EQ(Prefs().GetInt("ShowCoins"), 440);
    EXPECT_EQ(board->TotalPointsText->text, "440");
    EXPECT_EQ(Saves().LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), 13);
    EXPECT_EQ(Prefs().GetInt("AbillityPoints"), 20);
    EXPECT_EQ(Prefs().GetInt("ShowAbillity"), 1);
    EXPECT_EQ(board->VictoryLooseText->text, "WINNER");
    EXPECT_TRUE(board->QuitGO->activeSelf());
    EXPECT_FALSE(board->RematchGO->activeSelf());
    EXPECT_EQ(world().time().targetFrameRate, 30);
}

TEST_F(WinBoardTest, AnEarlierCareerStageWonAgainChangesNothing) {
    Load("Career");
    Prefs().SetString("Current_Career_Fighter", "My_LW_Fighter");
    Saves().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", 12);
    // Stage 5 lies below the 12 already reached, so the win is a repeat: the stage stays and no
    // ability points are added.
    Prefs().SetInt("My_Selected_Opponent_Career_Stage", 5);
    Fought(5000, 5000, 0, 0);
    ShowBoard(true);
    EXPECT_EQ(Saves().LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), 12);
    EXPECT_EQ(Prefs().GetInt("AbillityPoints"), 0);
}

TEST_F(WinBoardTest, AQuickFightLossWithNoStrikesPaysTwentySevenAndShowsTwentyEight) {
    Load("QuickFight");
    Fought(5000, 5000, 0, 0);
    ShowBoard(false);
    // The stored amounts and the shown text differ by one here, so they are pinned one by one.
    EXPECT_EQ(Silver(), 27);
    EXPECT_EQ(Prefs().GetInt("ShowCoins"), 27);
    EXPECT_EQ(board->TotalPointsText->text, "28");
    EXPECT_EQ(board->VictoryLooseText->text, "LOSER");
    EXPECT_FALSE(board->QuitGO->activeSelf());
    EXPECT_TRUE(board->RematchGO->activeSelf());
    // With nothing thrown there is no rate to work out, so a dash stands in place of a division by
    // zero.
    EXPECT_EQ(board->KicksPercentagePlayer1->text, "-");
    EXPECT_EQ(board->TotalStrikesPercentagePlayer1->text, "-");
}

TEST_F(WinBoardTest, StatisticsAreClampedAndShownAsRates) {
    Load("QuickFight");
    // Three of four punches give 75%. Kicks have no throws and show a dash, yet they do not spoil
    // the total, which is still 3 of 4.
    Fought(5000, 5000, 0, 3, 0, 4);
    InputScript* opponent = Input(player2);
    opponent->TotalPunches = 9;  // more landed than thrown is shown clamped
    opponent->TotalPunchesStarted = 6;
    ShowBoard(true);
    EXPECT_EQ(board->TotalPunchesPlayer1->text, "3");
    EXPECT_EQ(board->TotalPunchesStartedPlayer1->text, "4");
    EXPECT_EQ(board->PunchPercentagePlayer1->text, "75%");
    EXPECT_EQ(board->KicksPercentagePlayer1->text, "-");
    EXPECT_EQ(board->TotalStrikesPercentagePlayer1->text, "75%");
    EXPECT_EQ(board->TotalPunchesPlayer2->text, "6");
    EXPECT_EQ(board->PunchPercentagePlayer2->text, "100%");
    // The clamp from 9 to 6 reaches the board's own number as well as its text, and 6 of 6 gives
    // the 100%.
    EXPECT_EQ(board->Player2TotalPunches, 6);
}

TEST_F(WinBoardTest, AZeroStrengthDividesNothing) {
    Load("QuickFight");
    Fought(0, 5000, 0, 0);
    ShowBoard(true);
    // A strength of 0 is expected to count as 1, so the reference value is computed with 1 against
    // 5000.
    EXPECT_EQ(Silver(), static_cast<int>(WinBoard::SilverPoints(1, 5000, 0, 0, false, true)));
    // Guards against the comparison above passing because both sides came out as zero.
    EXPECT_GT(Silver(), 0);
}

TEST_F(WinBoardTest, TheSeventhChallengeStageCompletesTheChallenge) {
    Load("LW_Challenge");
    // Stages count from 0, so a saved 6 means six wins and the seventh fight ahead. Winning it
    // completes the challenge instead of storing a 7.
    Saves().SaveInt("Challenge_Stage_LW.txt?tag=Stage", 6);
    Saves().SaveString("MY_Challange_Lightweight.txt?tag=Name", "My_LW_Fighter");
    Prefs().SetInt("My_Slected_Opponent_Stage", 6);
    Fought(10000, 10000, 0, 0);
    ShowBoard(true);
    // Completion removes both the stage and the chosen fighter, so the next challenge starts from
    // nothing.
    EXPECT_FALSE(Saves().Exists("Challenge_Stage_LW.txt?tag=Stage"));
    EXPECT_FALSE(Saves().Exists("MY_Challange_Lightweight.txt?tag=Name"));
    EXPECT_EQ(Prefs().GetInt("Complete_LW_Challenge"), 1);
    // The full prize for a strength of 10000, the same 750 that CompletionPrize gives below.
    EXPECT_EQ(Prefs().GetInt("Gold"), 750);
    EXPECT_EQ(board->TotalGoldText->text, "750");
    EXPECT_FALSE(board->TotalPointsText->gameObject()->activeSelf());
    EXPECT_TRUE(board->ChallengeBorderGO->activeSelf());
}

TEST_F(WinBoardTest, TheFirstChallengeWinStoresStageOne) {
    Load("MW_Challenge");
    // No stage was saved beforehand: the missing entry counts as 0 and the win stores 1. Gold
    // stays at 0 because the prize belongs to completion.
    Fought(5000, 5000, 0, 0);
    ShowBoard(true);
    EXPECT_EQ(Saves().LoadInt("Challenge_Stage_MW.txt?tag=Stage"), 1);
    EXPECT_EQ(Prefs().GetInt("Gold"), 0);
}

TEST_F(WinBoardTest, TheTournamentFinalPaysHalfThePrize) {
    Load("MW_Tournament");
    // The tournament is shorter than the challenge: a saved 2 is already the final.
    Saves().SaveInt("Tournament_Stage_MW.txt?tag=Stage", 2);
    Saves().SaveString("MY_Tournament_Middleweight.txt?tag=Name", "My_MW_Fighter");
    Prefs().SetInt("My_Slected_Opponent_Stage_Tournament", 2);
    Fought(5000, 5000, 0, 0);
    ShowBoard(true);
    // Half of the 425 for a strength of 5000 is 212.5, and the fraction is dropped.
    EXPECT_EQ(Prefs().GetInt("Gold"), 212);
    EXPECT_EQ(Prefs().GetInt("Complete_Tournamnet_MW"), 1);
    EXPECT_FALSE(Saves().Exists("Tournament_Stage_MW.txt?tag=Stage"));
    EXPECT_FALSE(Saves().Exists("MY_Tournament_Middleweight.txt?tag=Name"));
}

TEST_F(WinBoardTest, ALostLadderFightEndsTheRun) {
    Load("HW_Tournament");
    // A run in progress is saved so that its removal can be seen. A loss at any earlier point than
    // the final clears the same two entries that completion does.
    Saves().SaveInt("Tournament_Stage_HW.txt?tag=Stage", 1);
    Saves().SaveString("MY_Tournament_Heavyweight.txt?tag=Name", "My_HW_Fighter");
    Fought(5000, 5000, 0, 0);
    ShowBoard(false);
    EXPECT_FALSE(Saves().Exists("Tournament_Stage_HW.txt?tag=Stage"));
    EXPECT_FALSE(Saves().Exists("MY_Tournament_Heavyweight.txt?tag=Name"));
    EXPECT_TRUE(world().Debug().Contains("RESET CHALLENGE!"));
    EXPECT_TRUE(board->QuitGO->activeSelf());
}

TEST_F(WinBoardTest, AMultiplayerWinPaysTheEventsPrizeAndShowsOnlyTwoLetterFlags) {
    Load("Multiplayer");
    // The event number is the index into the board's prize lists, so the expected amounts below
    // are read from entry 0.
    Prefs().SetInt("MultiplayerEvent", 0);
    Prefs().SetInt("MultiplayerDone", 2);  // no mission pays here
    Saves().SaveString("My_Multiplayer_Fighter.txt?tag=CountryCode", "DE");
    // Used as it stands, this text would lead to a picture outside the flags. It is not two
    // capital letters, so the board falls back to XX.
    Saves().SaveString("MultiplayerOpponent.txt?tag=CountryCode", "../Fighters/Gandro");
    Fought(5000, 5000, 0, 0);
    // Gold is compared as a difference, so an amount already present after loading does not
    // matter.
    const int gold = Prefs().GetInt("Gold");
    ShowBoard(true);
    EXPECT_EQ(Prefs().GetInt("Gold") - gold, board->Gold_Prices_Int[0]);
    EXPECT_EQ(Prefs().GetInt("MultiplayerAbillityPoints"), board->Abillity_Int[0]);
    EXPECT_EQ(Prefs().GetInt("MultiplayerWins"), 1);
    EXPECT_EQ(Prefs().GetInt("StageCounterMultiplayer"), 1);
    ASSERT_NE(board->Player1Flag->sprite.get(), nullptr);
    EXPECT_EQ(board->Player1Flag->sprite->name, "DE");
    ASSERT_NE(board->Player2Flag->sprite.get(), nullptr);
    EXPECT_EQ(board->Player2Flag->sprite->name, "XX");
    EXPECT_FALSE(board->RematchGO->activeSelf());
    EXPECT_TRUE(board->QuitGO->GetComponent<LoadLevel>()->DoNotCalcLooseBool);
}

TEST_F(WinBoardTest, AMultiplayerLossAndAnEventOutsideTheListsPayNothing) {
    Load("Multiplayer");
    Prefs().SetInt("MultiplayerEvent", 99);
    Prefs().SetInt("MultiplayerDone", 2);
    Fought(5000, 5000, 0, 0);
    const int gold = Prefs().GetInt("Gold");
    ShowBoard(false);
    EXPECT_EQ(Prefs().GetInt("Gold"), gold);
    EXPECT_EQ(Prefs().GetInt("MultiplayerLooses"), 1);
    // The counter goes down by one on a loss and may fall below zero. A win moves it up by one, as
    // in the test above.
    EXPECT_EQ(Prefs().GetInt("StageCounterMultiplayer"), -1);
    EXPECT_EQ(board->GoldText->text, "0");
    // The loss did not go through the winning path, so it is called directly to reach the prize
    // lookup with an index beyond the lists.
    board->WonMultiplayer();  // event 99 has no entry: logged, nothing paid
    EXPECT_EQ(Prefs().GetInt("Gold"), gold);
}

TEST_F(WinBoardTest, AFinishCountsForAnOwnedFighterOnly) {
    Load("QuickFight");
    FighterStats* player = spawn->Script_Prefab_Player1.get();
    ASSERT_NE(player, nullptr);
    // Ownership is a saved flag under the fighter's name. It must exist before the board runs, or
    // the win would not be counted.
    Saves().SaveBool("ALL_MY_FIGHTERS.txt?tag=" + player->Name, true);
    Fought(5000, 5000, 0, 0);
    ShowBoard(true);
    EXPECT_EQ(Saves().LoadInt("WINS" + player->Name), 1);
}

TEST_F(WinBoardTest, ADecisionAddsNoPerFighterCounter) {
    Load("QuickFight");
    FighterStats* player = spawn->Script_Prefab_Player1.get();
    Saves().SaveBool("ALL_MY_FIGHTERS.txt?tag=" + player->Name, true);
    board->WinningByPointsBool = true;
    // Equal points go to the player: 19 to 19 sets YouWonByPointsBool even though ShowBoard is
    // told the player did not win. The fighter is owned here too, so the missing counter is due to
    // the decision alone.
    board->Player1_WinningByPoints = 19;
    board->Player2_WinningByPoints = 19;
    ShowBoard(false);
    EXPECT_TRUE(board->YouWonByPointsBool);
    EXPECT_FALSE(Saves().Exists("WINS" + player->Name));
}

TEST_F(WinBoardTest, TheRematchLoadsTheFightAgainAndQuitLeavesByMode) {
    Load("QuickFight");
    Fought(5000, 5000, 0, 0);
    ShowBoard(false);
    board->RematchGO->GetComponent<Button>()->Press();
    // The press asks for a scene change, which needs frames to take effect. The scene is then
    // looked up through the world again, not through the old board's pointers.
    world().RunFrames(2);
    EXPECT_EQ(world().activeScene().name(), "Zorvat_GameScene");
    EXPECT_EQ(world().Find("Canvas/WinBoard"), nullptr);  // a new fight, its board hidden
}

TEST_F(WinBoardTest, QuitAfterACareerWinReturnsToTheCareer) {
    Load("Career");
    Fought(5000, 5000, 0, 0);
    ShowBoard(true);
    board->QuitGO->GetComponent<Button>()->Press();
    // Waits for the scene by name instead of a fixed number of frames, and fails if it has not
    // arrived within the limit.
    ASSERT_TRUE(RunUntil([&] { return world().activeScene().name() == "Career"; }, 5));
}

TEST(CompletionPrize, TheTableIsReadInSinglePrecision) {
    // The half prize is cut, not rounded: 425 / 2 = 212.5 gives 212. The other rows pin single
    // table entries and both ends, 100 at strength 0 and 1075 for anything past the last step.
    EXPECT_EQ(WinBoard::CompletionPrize(5000, true), 212);
    EXPECT_EQ(WinBoard::CompletionPrize(5000, false), 425);
    EXPECT_EQ(WinBoard::CompletionPrize(10000, false), 750);
    EXPECT_EQ(WinBoard::CompletionPrize(3845, false), 325);
    EXPECT_EQ(WinBoard::CompletionPrize(100000, false), 1075);  // beyond the table: its last entry
    EXPECT_EQ(WinBoard::CompletionPrize(0, false), 100);
}

TEST(CountryCode, OnlyTwoCapitalLettersNameAFlag) {
    EXPECT_EQ(WinBoard::SafeCountryCode("DE"), "DE");
    // The cases cover empty text, small letters, one and three letters, a path, and two-character
    // texts where one or both characters are not capitals. Checking the length alone would let the
    // last two and "de" through.
    for (const char* bad : {"", "de", "D", "DEU", "../XX", "D/", "\n1"}) EXPECT_EQ(WinBoard::SafeCountryCode(bad), "XX");
}

}  // namespace
}  // namespace mma

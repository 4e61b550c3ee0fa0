// The tap mini-game: taps, drain ticks, time limits, levels and the outcomes of each contest.
#include <gtest/gtest.h>

#include "tests/fight/ground_test_support.h"

namespace mma::test {
namespace {

TEST_F(GroundTest, TenTapsFillTheBarAndTheEleventhWinsTheTakedown) {
    LoadGround();
    game->StartMiniGameTackleDown();
    NoDrain();
    ASSERT_TRUE(Shown());
    // Each tap adds 20 to a bar of 200, so ten taps make it exactly full. The win is given to a
    // tap on a bar that is already full, which makes it the eleventh.
    EXPECT_FLOAT_EQ(game->MaxSizeF, 200);
    EXPECT_FLOAT_EQ(game->SizeMultiplicator, 20);
    for (int i = 0; i < 10; ++i) game->ButtonPushEnergy();
    EXPECT_FLOAT_EQ(game->BarHeight(), 200);
    EXPECT_TRUE(game->PlayerTackleDown) << "a full bar is not yet a win";
    Steps(5);
    EXPECT_TRUE(game->PlayerTackleDown) << "nor does a full bar time out";

    // This stands for the clip having slowed itself almost to a stop. Winning must set the speed
    // back to 1, or the takedown would hang there and not reach the ground.
    PlayerAnim()->speed = 0.05f;
    game->ButtonPushEnergy();
    EXPECT_FALSE(game->PlayerTackleDown);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(PlayerAnim()->speed, 1) << "the frozen takedown goes on";
    EXPECT_NEAR(player1->transform()->position().y, 0.973f, 1e-5f);
    EXPECT_TRUE(humanTackle->GroundBarGO->activeSelf());
}

TEST_F(GroundTest, ADrainTickTakesItsShareOfTheBar) {
    LoadGround();
    // Starting the contest raises the level by one, so 1 becomes level 2. One tick at that level
    // takes 0.85 from the bar, 5 to 4.15.
    game->I_TackledownCounter = 1;
    game->StartMiniGameTackleDown();  // level 2
    game->Interval = 0.01f;
    game->CurrentSize = 5;
    Steps(1);
    EXPECT_NEAR(game->CurrentSize, 4.15f, 1e-5f);

    // The clinch drains by its own level at -0.75.
    game->ResetMiniBarAll();
    // The start raises this level as well, from 2 to 3. The tick then takes 0.5 x 3 x 0.75 =
    // 1.125, which leaves 3.875.
    game->ClinchInt_Player_Clinch_Attacker = 2;
    game->StartStay_Clinch_Attacker(1);  // level 3
    game->Interval = 0.01f;
    game->CurrentSize = 5;
    Steps(1);
    EXPECT_NEAR(game->CurrentSize, 5 - 0.5f * 3 * 0.75f, 1e-5f);
    // A tick on an empty bar must leave exactly 0. A negative size would cost the player extra
    // taps to make up.
    game->CurrentSize = 0;
    Steps(1);
    EXPECT_EQ(game->CurrentSize, 0) << "never below empty";
}

TEST_F(GroundTest, AFailedTakedownReturnsToStandUpAndLowersTheLevelNotBelowZero) {
    LoadGround();
    for (bool multiplayer : {false, true}) {
        game->Multiplayerbool = multiplayer;
        // The level starts at 0, the start of the contest raises it to 1 and the failure lowers it
        // to 0 again. Both modes must take the same way.
        game->I_TackledownCounter = 0;
        game->StartMiniGameTackleDown();
        EXPECT_EQ(game->I_TackledownCounter, 1);
        NoDrain();
        // The drain is off and nobody taps, so it is the time limit that ends the contest within
        // these 2.6 s.
        world().RunFor(2.6f);
        EXPECT_FALSE(game->PlayerTackleDown);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(game->I_TackledownCounter, 0) << (multiplayer ? "multiplayer" : "single");
        EXPECT_TRUE(PlayerAnim()->GetBool("RejectTacle"));
        EXPECT_TRUE(OpponentAnim()->GetBool("RejectTacle"));
        EXPECT_FLOAT_EQ(humanTackle->DelayTimeF, 1.4f);
    }
    // The AI's takedown stopped at a tick, and the AI's reversal timed out, floor at 0 too.
    game->Multiplayerbool = false;
    game->AI_TackleStrength = 0;
    game->AI_TackleDown();
    game->Interval = 0.2f;
    game->CurrentSize = 100;  // far beyond full: the easing carries the bar over before the time limit
    world().RunFor(1.5f);
    EXPECT_FALSE(game->AI_TackleDownBool);
    EXPECT_EQ(game->AI_TackleStrength, 0);
    // The delay of the return is set on the Tackle of the fighter whose takedown failed, here the
    // opponent's, and is shorter than the player's 1.4 s.
    EXPECT_FLOAT_EQ(aiTackle->DelayTimeF, 1.25f);

    // Set to the floor before the start, so a failure that lowered the level without a limit would
    // show as a negative number.
    game->PlayerGetTackledContinue_Counter = 0;
    game->StartContinueMiniGame();
    NoDrain();
    world().RunFor(2.6f);
    EXPECT_EQ(game->PlayerGetTackledContinue_Counter, 0);
    EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 500);
}

TEST_F(GroundTest, TheHumansReversalLevelsCycleThreeTwoOneFour) {
    LoadGround();
    // The cycle depends on where it starts. Each start steps the level down before it is read, so
    // 4 gives 3 first, and after 1 it goes back to 4.
    ASSERT_EQ(game->Player_On_Ground_Counter, 4);
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        game->StartContinueMiniGame_Player_On_Ground();
        levels.push_back(game->Player_On_Ground_Counter);
        game->ResetMiniBarAll();
    }
    EXPECT_EQ(levels, (std::vector<int>{3, 2, 1, 4, 3}));
}

TEST_F(GroundTest, ClinchLevelsCycleAndTheOpponentsRegenerationStopsAtFifteenPercent) {
    LoadGround();
    std::vector<int> levels;
    for (int i = 0; i < 4; ++i) {
        game->StartStay_Clinch_Attacker(0);
        levels.push_back(game->ClinchInt_Player_Clinch_Attacker);
    }
    // These levels climb and wrap from 4 to 2, so level 1 does not come up again. The contest is
    // started anew each time without a reset, and the last start leaves level 3.
    EXPECT_EQ(levels, (std::vector<int>{3, 4, 2, 3}));
    EXPECT_FLOAT_EQ(game->CompleteEventTime, 3.75f);

    HealthScript* ai = Health(player2);
    ASSERT_GT(ai->StartLife, 0);
    ai->DefenceValue = 1;
    // Half of the full life leaves room to heal, so the gain is not cut off at the top before it
    // reaches 15 %.
    ai->life = ai->StartLife * 0.5f;
    const int critical = ai->CriticalCounter;
    game->Interval = 0.01f;  // a tick each step
    // Without taps a tick gives back 1.25/150 of the full life, about 0.83 %. Some 18 ticks reach
    // 15 %, so 40 steps are ample and the loop ends with the contest.
    for (int i = 0; i < 40 && game->Clich_Stay_Event; ++i) Steps(1);
    EXPECT_FALSE(game->Clich_Stay_Event);
    EXPECT_FALSE(Shown());
    const float regained = (ai->life - ai->StartLife * 0.5f) / ai->StartLife;
    EXPECT_GT(regained, 0.15f);
    EXPECT_LT(regained, 0.15f + 1.25f / 150 + 1e-4f) << "one tick beyond 15 % at most";
    EXPECT_EQ(ai->CriticalCounter, critical - 4);
    EXPECT_EQ(OpponentAnim()->GetInteger("SubmissionInt"), 500);
    EXPECT_FLOAT_EQ(humanTackle->DelayTimeF, 0.35f);
}

TEST_F(GroundTest, TapsInAClinchHealThePlayerOrWeakenTheOpponent) {
    LoadGround();
    HealthScript* human = Health(player1);
    human->DefenceValue = 1;
    human->life = human->StartLife * 0.5f;
    game->StartStay_Clinch_Attacker(1);
    NoDrain();
    game->ButtonPushEnergy();
    // A tap heals by the full life / 150 x 1.25, the same amount as an untouched tick gives the
    // opponent.
    EXPECT_NEAR(human->life, human->StartLife * 0.5f + human->StartLife / 150 * 1.25f, 1e-3f);

    // With 0 the roles turn round: the player's taps no longer heal but cut the opponent's
    // regeneration, to 0.75 after five taps.
    game->StartStay_Clinch_Attacker(0);
    NoDrain();
    for (int i = 0; i < 5; ++i) game->ButtonPushEnergy();
    EXPECT_NEAR(game->RegenPowerClinch_AI, 0.75f, 1e-5f);
}

TEST_F(GroundTest, HoldsHurtThroughTapsForThePlayerAndTicksForTheOpponent) {
    LoadGround();
    // The chosen hold picks which damage value the contest uses. The start reads the flag and
    // clears it, so it cannot decide the next hold too.
    game->ArmBarBool = true;
    game->ArmbarDmg_P1 = 12;
    game->StartMiniGameDMG_Player1();
    EXPECT_EQ(game->Player1DmgMiniGame_Counter, 4);
    EXPECT_FLOAT_EQ(game->Damage_Tick_Player2, 12);
    EXPECT_FALSE(game->ArmBarBool) << "the hold's choice is used up";
    aiTackle->MultiplyDmgValue = -2;
    game->ButtonPushEnergy();
    // The hold's damage of 12 times the opponent's multiplier of -2 times 1.1 gives -26.4 for a
    // single tap.
    EXPECT_NEAR(Health(player2)->LifeFloat, 12 * -2 * 1.1f, 1e-4f);

    // Escape from the opponent's hold: the player fills the bar.
    game->ResetMiniBarAll();
    game->GuitineBool = true;
    game->StartMiniGameDMG_Player2();
    NoDrain();
    EXPECT_FLOAT_EQ(game->Damage_Tick_Player1, game->GuitineDmg_P2);
    game->SubmissionEventInt = 1;
    for (int i = 0; i < 11; ++i) game->ButtonPushEnergy();
    EXPECT_FALSE(game->Player2_DMG_MiniGame);
    EXPECT_FALSE(Shown());
    // The hold was the opponent's, so its delay is set on the opponent's Tackle, although it was
    // the player who ended the contest.
    EXPECT_FLOAT_EQ(aiTackle->DelayTimeF, 1.95f);
    EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 500);
}

TEST_F(GroundTest, AResetEndsEveryContestAndHoldChoice) {
    LoadGround();
    game->StartStay_Clinch_Attacker(1);
    // The flags are set by hand because play would not raise all of them together. A reset has to
    // clear any mixture, or a left-over contest would go on beside the next one.
    game->PlayerTackleDown = game->AI_TackleDownBool = game->Player1_DMG_MiniGame = game->Player2_DMG_MiniGame = true;
    game->PlayerGetTackledContinue = game->PlayerPlayer_On_Ground = true;
    game->ArmBarBool = game->KneeBarBool = game->GuitineBool = true;
    game->ResetMiniBarAll();
    for (bool flag : {game->Clich_Stay_Event, game->PlayerTackleDown, game->AI_TackleDownBool,
                      game->Player1_DMG_MiniGame, game->Player2_DMG_MiniGame, game->PlayerGetTackledContinue,
                      game->PlayerPlayer_On_Ground, game->ArmBarBool, game->KneeBarBool, game->GuitineBool})
        EXPECT_FALSE(flag);
}

TEST_F(GroundTest, TheOpponentsTakedownGoesDownWhenThePlayerDoesNotStopIt) {
    LoadGround();
    game->AI_TackleDown();
    EXPECT_EQ(game->AI_TackleStrength, 2);
    NoDrain();
    // As in the player's takedown, the clip is nearly stopped during the contest. With no taps,
    // the time limit lets it run on at speed 1 and lowers the opponent to the ground.
    OpponentAnim()->speed = 0.05f;
    world().RunFor(2.6f);
    EXPECT_FALSE(game->AI_TackleDownBool);
    EXPECT_FLOAT_EQ(OpponentAnim()->speed, 1);
    EXPECT_NEAR(player2->transform()->position().y, 0.973f, 1e-5f);
}

}  // namespace
}  // namespace mma::test

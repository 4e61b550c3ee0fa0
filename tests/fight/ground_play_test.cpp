// Ground play on Tackle: who is on top, strikes and their damage, holds, the returns to the feet
// and the forced end; and whole exchanges through the scene by touches.
#include <gtest/gtest.h>

#include <functional>

#include "fight/animation/fighter_animation.h"
#include "fight/ground/random_ground.h"
#include "fight/rounds/start_script.h"
#include "tests/fight/ground_test_support.h"

namespace mma::test {
namespace {

// Who is on top follows from which fighter's Tackle has ActivateGroundLogic called, not from an
// argument. The test calls it on both in turn and checks that the second call overwrites all that
// the first one set.
TEST_F(GroundTest, TheFighterWhoseClipEndsTheTakedownIsOnTop) {
    LoadGround();
    aiTackle->ActivateGroundLogic();
    // Both components keep the same flag from the player's point of view. True on the two of them
    // means the player lies underneath, even though the call was made on the opponent's Tackle.
    EXPECT_TRUE(humanTackle->Player1_LAY_On_Ground_Bool);
    EXPECT_TRUE(aiTackle->Player1_LAY_On_Ground_Bool);
    EXPECT_TRUE(humanTackle->Passiv_Ground_Bar->activeSelf());
    EXPECT_FALSE(humanTackle->Activ_Ground_Bar->activeSelf());
    EXPECT_TRUE(player2->GetComponent<AICombat>()->AI_IsON_TOP_Ground_Bool);
    EXPECT_FALSE(touch->enabled);
    EXPECT_NEAR(player1->transform()->position().y, 0.973f, 1e-5f);

    // No end of ground play comes between the two calls, so this one has to swap the bars, both
    // flags and the AI's own flag by itself.
    humanTackle->ActivateGroundLogic();
    EXPECT_FALSE(aiTackle->Player1_LAY_On_Ground_Bool);
    EXPECT_TRUE(humanTackle->Activ_Ground_Bar->activeSelf());
    EXPECT_FALSE(player2->GetComponent<AICombat>()->AI_IsON_TOP_Ground_Bool);
    // The overlay layer is raised to 0.9 while ground play runs. The forced end further down
    // expects it back at 0.
    EXPECT_FLOAT_EQ(PlayerAnim()->GetLayerWeight(fight::kGroundOverlayLayer), 0.9f);
}

TEST_F(GroundTest, GroundHitsDealTheirStatesDamage) {
    LoadGround();
    // The multiplier is already negative, so a regular punch gives 10 x -1.5 = -15, and the punch
    // from underneath gives half of that, -7.5. Elbows and hammers ignore the multiplier: 40 and
    // 25 are only negated.
    humanTackle->Damage_RegularPunches = 10;
    humanTackle->MultiplyDmgValue = -1.5f;
    humanTackle->Damage_LeftElbow = 40;
    humanTackle->Damage_RightGroundHammer = 25;
    struct Case {
        const char* state;
        float damage;
    };
    // The order of the rows matters. IdleAttacker has no damage of its own and must follow the
    // hammer, whose -25 it is expected to repeat.
    for (const Case& c : {Case{"Ground_RightJab", -15}, Case{"RightPunchDefender", -7.5f}, Case{"ElbowLeft", -40},
                          Case{"GroundHammerRight", -25}, Case{"IdleAttacker", -25}}) {
        PlayerAnim()->Play(c.state, fight::kGroundLayer, 0);
        humanTackle->Player1GroundAttack(1);
        EXPECT_FLOAT_EQ(humanTackle->DamageValue2, c.damage) << c.state << " (a non-hit state keeps the last)";
        // LifeFloat is replaced by each hit and not summed, so every row can be compared with its
        // own damage alone.
        EXPECT_FLOAT_EQ(Health(player2)->LifeFloat, c.damage) << c.state;
    }

    // Clinch strikes: the player's taps make them harder, or weaken the opponent's.
    game->StartStay_Clinch_Attacker(1);
    NoDrain();
    for (int i = 0; i < 5; ++i) game->ButtonPushEnergy();
    // The ground layer was last put in IdleAttacker, which gave -25 above. The -30 here shows that
    // a clinch strike takes its damage from the contest and not from that state.
    humanTackle->Player1GroundAttack(700);
    EXPECT_FLOAT_EQ(Health(player2)->LifeFloat, -30);
    game->StartStay_Clinch_Attacker(0);
    humanTackle->Player1GroundAttack(700);
    EXPECT_FLOAT_EQ(Health(player2)->LifeFloat, -75);
}

TEST_F(GroundTest, SpecialStrikesAlternateFromTheRightAndHideTheirButtons) {
    LoadGround();
    // The button is shown first so that the check below sees it hidden by the strike and not by
    // its starting state.
    humanTackle->SuperBunchBtn2->SetActive(true);
    humanTackle->HammerSlamGroundF();
    EXPECT_TRUE(PlayerAnim()->GetBool("GRHammerRight"));
    EXPECT_TRUE(humanTackle->SpecialGroundPunches);
    EXPECT_FALSE(humanTackle->SuperBunchBtn2->activeSelf());
    // No frame runs in this test to use up the trigger, so it is cleared by hand before the second
    // strike is asked for.
    PlayerAnim()->ResetTrigger("GRHammerRight");
    humanTackle->HammerSlamGroundF();
    EXPECT_TRUE(PlayerAnim()->GetBool("GRHammerLeft"));
    humanTackle->ElbowGround();
    EXPECT_TRUE(PlayerAnim()->GetBool("GRElbowRight")) << "the elbow counts on its own";
}

TEST_F(GroundTest, SubmissionsCycleThroughTheOwnedHolds) {
    LoadGround();
    // The codes of the list are not the event numbers: codes 1, 2 and 3 start events 1, 5 and 4.
    // The fourth draw runs past the end of the list and wraps round to code 1.
    humanTackle->SubmissionList = {1, 2, 3};
    std::vector<int> events;
    for (int i = 0; i < 4; ++i) {
        humanTackle->RandomSubmission();
        events.push_back(game->SubmissionEventInt);
    }
    EXPECT_EQ(events, (std::vector<int>{1, 5, 4, 1}));
    EXPECT_TRUE(game->ArmBarBool);

    humanTackle->SubmissionList = {7};
    humanTackle->SubmissionCounter = 0;
    // The last draw left event 1 here. Clearing it lets the check tell an unknown code that starts
    // nothing from one that starts the armbar again.
    game->SubmissionEventInt = 0;
    humanTackle->RandomSubmission();
    EXPECT_EQ(game->SubmissionEventInt, 0) << "an unknown code starts nothing";
    EXPECT_EQ(humanTackle->SubmissionCounter, 1) << "but the counter moves on";
    // With an empty list there is nothing to index, so the call has to return before it touches
    // the counter, which stays at 1.
    humanTackle->SubmissionList.clear();
    humanTackle->RandomSubmission();
    EXPECT_EQ(humanTackle->SubmissionCounter, 1);
}

TEST_F(GroundTest, AHoldsContestStartsThreeSecondsLaterUnlessTheRoundHasEnded) {
    LoadGround();
    // The triggers go to both animators at once, while the contest waits. The two runs bracket the
    // delay: nothing at 2.9 s, running at 3.1 s.
    humanTackle->Submission1();
    EXPECT_TRUE(PlayerAnim()->GetBool("ArmbarAttacker"));
    EXPECT_TRUE(OpponentAnim()->GetBool("ArmbarDefender"));
    world().RunFor(2.9f);
    EXPECT_FALSE(game->Player1_DMG_MiniGame);
    world().RunFor(0.2f);
    EXPECT_TRUE(game->Player1_DMG_MiniGame);
    // The hold of the player's Tackle sets the damage dealt to fighter 2, so the tick is taken
    // from the P1 value.
    EXPECT_FLOAT_EQ(game->Damage_Tick_Player2, game->ArmbarDmg_P1);

    game->ResetMiniBarAll();
    humanTackle->Submission4();
    // The round ends after the hold has begun, so the flag has to be read when the three seconds
    // are over. A check made only at the press would still open the contest.
    world().Get<FightRoundState>().BetweenTheRoundBool = true;
    world().RunFor(3.2f);
    EXPECT_FALSE(game->Player1_DMG_MiniGame);
}

TEST_F(GroundTest, AReversalHidesOnlyThePressedButtonAndOpensItsContest) {
    LoadGround();
    for (GameObject* b : {humanTackle->SuperPassivBtn1.get(), humanTackle->SuperPassivBtn2.get(),
                          humanTackle->SuperPassivBtn3.get()})
        b->SetActive(true);
    // The argument is the number of the button to hide. Unlike a hold, a reversal opens its
    // contest at once, with no time run in between.
    humanTackle->Submission2(2);
    EXPECT_TRUE(humanTackle->SuperPassivBtn1->activeSelf());
    EXPECT_FALSE(humanTackle->SuperPassivBtn2->activeSelf());
    EXPECT_TRUE(game->PlayerPlayer_On_Ground);
    EXPECT_TRUE(PlayerAnim()->GetBool("GroundClinchBottom"));

    game->ResetMiniBarAll();
    // Called on the opponent's Tackle with 0, the same method hides no button of the player and
    // opens the other contest, in which the player defends the top position.
    aiTackle->Submission2(0);
    EXPECT_TRUE(humanTackle->SuperPassivBtn1->activeSelf());
    EXPECT_TRUE(humanTackle->SuperPassivBtn3->activeSelf());
    EXPECT_TRUE(game->PlayerGetTackledContinue);
}

TEST_F(GroundTest, TheReturnToStandUpComesAfterItsDelayAndTheStrikesAfterOneAndAHalfSeconds) {
    LoadGround();
    // The fighter is tilted on purpose. Ending ground play must level pitch and roll but keep the
    // yaw of 90, or the fighter would lose the direction it faces.
    player1->transform()->SetEulerAngles({20, 90, 10});
    // The strikes are locked and the touch control is switched off beforehand, so that each
    // release below is visible as a change.
    Input(player1)->NoEventBool = true;
    player2->GetComponent<AICombat>()->NoEventBool = true;
    touch->enabled = false;
    humanTackle->EndGroundDelay(1.4f);
    // The height is restored straight away. Only the controls wait for the delay.
    EXPECT_NEAR(player1->transform()->position().y, 1.01f, 1e-5f);
    EXPECT_NEAR(player2->transform()->position().y, 1.01f, 1e-5f);
    const Vector3 e = player1->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-3f);

    // The three runs stop at 1.35, 1.45 and 1.55 s, on both sides of the 1.4 s return and of the
    // 1.5 s release of the strikes.
    world().RunFor(1.35f);
    EXPECT_FALSE(touch->enabled);
    world().RunFor(0.1f);
    EXPECT_TRUE(touch->enabled) << "back in stand-up at 1.4 s";
    EXPECT_TRUE(Input(player1)->NoEventBool);
    world().RunFor(0.1f);
    EXPECT_FALSE(Input(player1)->NoEventBool) << "strikes released at 1.5 s";
    EXPECT_FALSE(player2->GetComponent<AICombat>()->NoEventBool);
}

TEST_F(GroundTest, AReturnThatANewerClinchOvertookDoesNothing) {
    LoadGround();
    humanTackle->EndGroundDelay(1.4f);
    world().RunFor(0.5f);
    // Switched off by hand, so that if the old return still fired it would show as the control
    // coming back on.
    touch->enabled = false;
    controller->ClinchFunction();  // a new clinch starts while the return waits
    ASSERT_TRUE(game->Clich_Stay_Event);
    // Ticks heal the opponent and can end a clinch early. Without them the clinch is still running
    // when the old return comes due.
    NoDrain();
    // This takes the clock to 1.7 s after the call, past both the return at 1.4 s and the release
    // of the strikes at 1.5 s.
    world().RunFor(1.2f);
    EXPECT_FALSE(touch->enabled) << "the old return would break the clinch";
    EXPECT_TRUE(Input(player1)->NoEventBool) << "nor are the strikes released mid-clinch";
}

TEST_F(GroundTest, AForcedEndLeavesByTheOwnGroundState) {
    LoadGround();
    struct Case {
        const char* state;
        bool knockedOut;
        float facingDelay;
    };
    // A strike, an armbar or no ground state gives a facing delay of 0 and the guillotine 0.75.
    // The 200 of the knockout row equals the stale value planted below: there the delay is
    // expected to stay as it was.
    for (const Case& c : {Case{"GroundLeftJab", false, 0}, Case{"GroundHammerRight", false, 0},
                          Case{"GroundLeftJab", true, 200}, Case{"Guitine Attacker Idle", false, 0.75f},
                          Case{"ArmBarLooped", false, 0}, Case{"New State", false, 0}}) {
        SCOPED_TRACE(c.state);
        humanTackle->RotationDelayF = 200;  // a stale value from an earlier end
        // With the player on top, fighter 2 is the one underneath, so a knockout row takes the
        // life of the bottom fighter.
        humanTackle->Player1_LAY_On_Ground_Bool = false;  // the player on top
        Health(player1)->life = 50;
        Health(player2)->life = c.knockedOut ? 0 : 50;
        // Both animators are rebound for each row, so a trigger or integer left by the row before
        // cannot satisfy this row's checks.
        PlayerAnim()->Rebind();
        OpponentAnim()->Rebind();
        PlayerAnim()->Play(c.state, fight::kGroundLayer, 0);
        humanTackle->DeactivateGround();
        EXPECT_FLOAT_EQ(humanTackle->RotationDelayF, c.facingDelay);
        const std::string state = c.state;
        if (state == "GroundLeftJab" || state == "GroundHammerRight") {
            if (c.knockedOut) {
                EXPECT_EQ(OpponentAnim()->GetInteger("SubmissionInt"), 602) << "the bottom fighter";
                EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 603) << "the top fighter";
            } else {
                EXPECT_TRUE(OpponentAnim()->GetBool("InstantTransitionClinchBottom"));
                EXPECT_TRUE(PlayerAnim()->GetBool("InstantTransitionClinchTop"));
            }
        } else if (state == "New State") {
            EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 500);
        }
        // From here on the checks hold for every row, whatever exit was chosen: the contest is
        // hidden, the takedown is rejected, the overlay is off and the AI is stopped.
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(PlayerAnim()->GetBool("RejectTacle"));
        EXPECT_FLOAT_EQ(PlayerAnim()->GetLayerWeight(fight::kGroundOverlayLayer), 0);
        EXPECT_FALSE(player2->GetComponent<AICombat>()->enabled);
    }
}

TEST_F(GroundTest, AGuillotineEndedByTheRoundTurnsTheFightersAgainAfterThreeQuartersOfASecond) {
    LoadGround();
    Health(player1)->life = Health(player2)->life = 50;
    PlayerAnim()->Play("Guitine Attacker Idle", fight::kGroundLayer, 0);
    // Both are switched off by hand, so that the moment the facing comes back can be seen. It is
    // still off at 0.7 s and on at 0.8 s, around the 0.75 s of the guillotine.
    Look(player1)->enabled = Look(player2)->enabled = false;
    humanTackle->DeactivateGround();
    world().RunFor(0.7f);
    EXPECT_FALSE(Look(player1)->enabled);
    world().RunFor(0.1f);
    EXPECT_TRUE(Look(player1)->enabled);
    EXPECT_TRUE(Look(player2)->enabled);
}

TEST_F(GroundTest, AfterTheEndingTheNextReturnLeavesTheControlsHiddenOnce) {
    LoadGround();
    humanTackle->AllButtonsGO->SetActive(false);
    // The flag holds for one return only. The first EndGround uses it up and leaves the controls
    // hidden, and the second finds it cleared and shows them.
    humanTackle->GameOverBool = true;
    humanTackle->EndGround();
    EXPECT_FALSE(humanTackle->AllButtonsGO->activeSelf());
    EXPECT_FALSE(humanTackle->GameOverBool);
    humanTackle->EndGround();
    EXPECT_TRUE(humanTackle->AllButtonsGO->activeSelf());
}

TEST_F(GroundTest, ARandomGroundDrawShowsItsButtonAtItsChance) {
    LoadGround();
    GameObject* button = humanTackle->SuperBunchBtn1.get();
    auto* random = humanTackle->Activ_Ground_Bar->AddComponent<RandomGround>();
    humanTackle->Activ_Ground_Bar->SetActive(true);
    random->Interval = 0.01f;
    random->GroundBtnGO = button;
    int shown = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        button->SetActive(false);
        // Chance and timer are set again before every draw, so each one starts alike. A timer of 1
        // is far beyond the interval of 0.01, which makes each Update draw.
        random->RandomRangePercentage = 50;
        random->RandomTimer = 1;
        random->Update();
        shown += button->activeSelf();
    }
    // The expected share is (chance - 1) / 99, so 50 gives 49/99, about 0.495. Over 2000 draws the
    // standard deviation is near 0.011, and the 0.04 allowed is more than three of these.
    EXPECT_NEAR(static_cast<float>(shown) / draws, 49.0f / 99, 0.04f);
    // By the same formula a chance of 1 gives 0/99, so a single draw is enough to check it.
    random->RandomRangePercentage = 1;
    random->RandomTimer = 1;
    button->SetActive(false);
    random->Update();
    EXPECT_FALSE(button->activeSelf()) << "1 % never shows it";
}

// ---- whole exchanges through the scene ----

class GroundExchangeTest : public GroundTest {
protected:
    // The player's takedown from a special button, tapped on the screen.
    void TakedownByTouch() {
        // The tap goes by screen position, so the button and the controls that hold it must be
        // shown before TapOn. The helper returns void because a fatal gtest assertion needs that.
        LoadGround();
        StandClose();
        InputScript* player = Input(player1);
        controller->TakeDownList = {1};
        player->SuperBtn1Int = 3;
        player->SuperPunchBtn1->SetActive(true);
        humanTackle->AllButtonsGO->SetActive(true);
        TapOn(player->SuperPunchBtn1.get());
        ASSERT_TRUE(game->PlayerTackleDown) << "the takedown contest runs";
        NoDrain();
    }
    bool UntilTrue(const std::function<bool()>& done, float seconds) {
        // Time is counted in steps of 0.02 s, so 2 seconds are 100 steps. The condition is tested
        // before each step and once after the last, so one that already holds costs no time.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
};

TEST_F(GroundExchangeTest, ATakedownWonByTapsBringsThePlayerOnTopAndAGroundPunchLands) {
    TakedownByTouch();
    ASSERT_TRUE(UntilTrue([&] { return PlayerAnim()->speed < 0.1f; }, 2)) << "the clip freezes the takedown";
    // With the drain off, ten taps fill the bar and the eleventh wins. The loop stops as soon as
    // the contest is over, so no tap is left to land on another control.
    for (int i = 0; i < 11 && game->PlayerTackleDown; ++i) TapOn(TapButton());
    EXPECT_FALSE(game->PlayerTackleDown) << "won by taps";
    ASSERT_TRUE(UntilTrue([&] { return humanTackle->Activ_Ground_Bar->activeSelf(); }, 6))
        << "the clip's end starts ground play with the player on top";
    EXPECT_FALSE(humanTackle->Player1_LAY_On_Ground_Bool);

    humanTackle->Damage_RegularPunches = 10;
    humanTackle->MultiplyDmgValue = -1.5f;
    // Cleared so that the -15 awaited below can come only from the jab: 10 x -1.5.
    Health(player2)->LifeFloat = 0;
    // The punch is tapped only once the top fighter has settled into the idle state, since the
    // damage depends on the state being played.
    ASSERT_TRUE(UntilTrue([&] { return PlayerAnim()->IsInState(fight::kGroundLayer, "IdleAttacker"); }, 3))
        << PlayerAnim()->GetCurrentStateName(fight::kGroundLayer);
    TapOn(Child(humanTackle->Activ_Ground_Bar.get(), "GroundPunchBtn"));
    EXPECT_TRUE(UntilTrue([&] { return Health(player2)->LifeFloat == -15; }, 2)) << "a ground jab lands";
}

TEST_F(GroundExchangeTest, ASubmissionFromTheTopButtonIsFoughtOutOnTheBar) {
    TakedownByTouch();
    ASSERT_TRUE(UntilTrue([&] { return PlayerAnim()->speed < 0.1f; }, 2));
    for (int i = 0; i < 11 && game->PlayerTackleDown; ++i) TapOn(TapButton());
    ASSERT_TRUE(UntilTrue([&] { return humanTackle->Activ_Ground_Bar->activeSelf(); }, 6));

    humanTackle->SubmissionList = {1};
    // Damage done to the opponent in a hold uses the multiplier of the opponent's own Tackle. One
    // tap gives 3 x -1 x 1.1 = -3.3.
    aiTackle->MultiplyDmgValue = -1;
    game->ArmbarDmg_P1 = 3;
    humanTackle->SuperBunchBtn3->SetActive(true);
    TapOn(humanTackle->SuperBunchBtn3.get());
    EXPECT_EQ(game->SubmissionEventInt, 1) << "the armbar";
    // The wait covers the three seconds between the hold's start and its contest, with a little to
    // spare.
    ASSERT_TRUE(UntilTrue([&] { return game->Player1_DMG_MiniGame; }, 3.2f));
    NoDrain();
    Health(player2)->LifeFloat = 0;
    TapOn(TapButton());
    EXPECT_NEAR(Health(player2)->LifeFloat, -3.3f, 1e-4f) << "each tap hurts";
    ASSERT_TRUE(UntilTrue([&] { return !game->Player1_DMG_MiniGame; }, 5.2f)) << "the hold times out";
    EXPECT_FLOAT_EQ(humanTackle->DelayTimeF, 1.95f);
    // The return was set to 1.95 s, so 2.1 s is just enough to see it.
    EXPECT_TRUE(UntilTrue([&]() -> bool { return touch->enabled; }, 2.1f)) << "back on the feet";
}

// The ground clinch's other exit: the player who keeps the top by taps goes on striking from it,
// and a ground clinch the player could not turn leaves the opponent on top. Neither is a finish.
TEST_F(GroundExchangeTest, AReversalContestThatKeepsTheFightDownGoesBackToGroundPlay) {
    TakedownByTouch();
    ASSERT_TRUE(UntilTrue([&] { return PlayerAnim()->speed < 0.1f; }, 2));
    for (int i = 0; i < 11 && game->PlayerTackleDown; ++i) TapOn(TapButton());
    ASSERT_TRUE(UntilTrue([&] { return humanTackle->Activ_Ground_Bar->activeSelf(); }, 6));

    // The opponent's reversal is started directly, while the player is on top. Winning this
    // contest keeps the position instead of gaining a new one.
    aiTackle->Submission2(0);
    ASSERT_TRUE(game->PlayerGetTackledContinue);
    for (int i = 0; i < 11 && game->PlayerGetTackledContinue; ++i) TapOn(TapButton());
    ASSERT_FALSE(game->PlayerGetTackledContinue) << "the player held the top";
    ASSERT_TRUE(UntilTrue([&] { return PlayerAnim()->IsInState(fight::kGroundLayer, "IdleAttacker"); }, 4))
        << PlayerAnim()->GetCurrentStateName(fight::kGroundLayer);
    EXPECT_TRUE(OpponentAnim()->IsInState(fight::kGroundLayer, "IdleDefender"))
        << OpponentAnim()->GetCurrentStateName(fight::kGroundLayer);
    EXPECT_TRUE(humanTackle->Activ_Ground_Bar->activeSelf()) << "the player is on top again";
    // Still 0, so none of the numbered exits, such as the 500 of a failed contest, was asked for.
    EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 0);
    humanTackle->Damage_RegularPunches = 10;
    humanTackle->MultiplyDmgValue = -1.5f;
    Health(player2)->LifeFloat = 0;
    TapOn(Child(humanTackle->Activ_Ground_Bar.get(), "GroundPunchBtn"));
    EXPECT_TRUE(UntilTrue([&] { return Health(player2)->LifeFloat == -15; }, 2)) << "and strikes from it";

    // From underneath: the player's reversal times out and the opponent keeps the top.
    humanTackle->Submission2(1);
    ASSERT_TRUE(game->PlayerPlayer_On_Ground);
    // No tap is made here, so the time limit alone decides. The loss then has to turn the bars and
    // the flag over, because the player was on top until now.
    ASSERT_TRUE(UntilTrue([&] { return !game->PlayerPlayer_On_Ground; }, 3)) << "the contest times out";
    ASSERT_TRUE(UntilTrue([&] { return OpponentAnim()->IsInState(fight::kGroundLayer, "IdleAttacker"); }, 4))
        << OpponentAnim()->GetCurrentStateName(fight::kGroundLayer);
    EXPECT_TRUE(PlayerAnim()->IsInState(fight::kGroundLayer, "IdleDefender"));
    EXPECT_TRUE(humanTackle->Player1_LAY_On_Ground_Bool) << "the opponent on top";
    EXPECT_TRUE(humanTackle->Passiv_Ground_Bar->activeSelf());
}

}  // namespace
}  // namespace mma::test

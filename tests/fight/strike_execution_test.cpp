// Strike execution: the active phase's stamina cost, damage and arming, one hit per arming, the
// reaction's weight, the clip speed from stamina, and whole exchanges driven by touches and
// buttons through the real animator events and triggers.
#include "tests/fight/strikes_test_support.h"

#include "fight/animation/fighter_animation.h"
#include "fight/strikes/input_script.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/media/audio_clip.h"
#include "platform/ui/button.h"

namespace mma {
namespace {

using test::StrikesTest;

// A stamina pool that stays where the test puts it: no regeneration between steps.
void FreshStamina(HealthScript* h, float energy = 100) {
    // The ceiling is set along with the current value, so an energy of 100 is a full pool whatever
    // the loaded fighter started with.
    h->StartEnergy = 100;
    h->energy = energy;
    // Regeneration would add to the pool during the steps and blur the exact costs.
    h->energyRegen2 = 0;
    // AttackFunction raises this flag, so repeated cases in one world have to lower it again.
    h->StopEnergyRegenBool = false;
}

TEST_F(StrikesTest, AStrikeCostsItsStrikersStamina) {
    struct Case {
        int attack;
        bool opponent;
        float start, left;
    };
    // The cost depends on the strike and on who throws it. A jab, number 1, costs the player 19,
    // leaving 81, but the opponent only 15. Kick 13 costs 38 and 30. In the last row 10 minus 19
    // would be negative, and the pool stops at 0.
    const Case cases[] = {
        {1, false, 100, 81}, {1, true, 100, 85},  {13, false, 100, 62}, {13, true, 100, 70},
        {100, false, 100, 62}, {12, true, 100, 85}, {43, false, 100, 62}, {1, false, 10, 0},
    };
    LoadFightWithControls();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << (c.opponent ? " opponent" : " player"));
        GameObject* striker = c.opponent ? player2 : player1;
        FreshStamina(Health(striker), c.start);
        // Called directly, without the animation that normally leads to it, so each row tests only
        // the active phase.
        Input(striker)->AttackFunction(c.attack);
        EXPECT_FLOAT_EQ(Health(striker)->energy, c.left);
        EXPECT_TRUE(Health(striker)->StopEnergyRegenBool);
    }
}

TEST_F(StrikesTest, TheActivePhaseSetsTheVictimsDamageAndCountsTheStrike) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    HealthScript* victim = Health(player2);
    // The counters are compared with their values at this point, so earlier strikes in the scene
    // would not matter.
    const int punches = player->TotalPunchesStarted, kicks = player->TotalKicksStarted;
    player->AttackFunction(5);
    // The damage is looked up in the striker's table by attack number but stored on the victim,
    // ready for the moment the limb makes contact.
    EXPECT_FLOAT_EQ(victim->LifeFloat, player->AttackListDmg[5]);
    EXPECT_EQ(victim->KOInt, 5);
    EXPECT_EQ(victim->KOInteger, 5);
    player->AttackFunction(13);
    EXPECT_EQ(player->TotalPunchesStarted, punches + 1);
    EXPECT_EQ(player->TotalKicksStarted, kicks + 1);

    // Between rounds nothing happens.
    player->NotBetweenTheRounds = true;
    FreshStamina(Health(player1));
    // Zeroed so that a damage value written by the blocked call would show; the one from the
    // earlier strikes would hide it.
    victim->LifeFloat = 0;
    player->AttackFunction(1);
    EXPECT_FLOAT_EQ(Health(player1)->energy, 100);
    EXPECT_EQ(victim->LifeFloat, 0);
    EXPECT_FALSE(player->MyLeftHand->HitCheckBool);
}

TEST_F(StrikesTest, EachNumberArmsItsLimbWithItsReactionAndSound) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    auto& res = world().Get<Resources>();
    // Four different clips, so the comparison below shows which of the sound fields was used.
    player->PunchSound1 = res.Load<AudioClip>("Audio/ButtonClick");
    player->PunchSound2 = res.Load<AudioClip>("Audio/Success");
    player->KickSound1 = res.Load<AudioClip>("Audio/Refusal");
    player->KickSound2 = res.Load<AudioClip>("Audio/Boost");
    struct Case {
        int attack;
        HitScript* limb;
        int reaction;
        AudioClip* sound;
    };
    const Case cases[] = {
        {1, player->MyLeftHand.get(), 1, player->PunchSound1.get()},
        {5, player->MyRightHand.get(), 4, player->PunchSound1.get()},
        {8, player->MyLeftHand.get(), 41, player->PunchSound2.get()},
        {12, player->MyRightHand.get(), 42, player->PunchSound2.get()},
        {16, player->MyLeftLegLow.get(), 6, player->KickSound1.get()},
        {24, player->MyRightLegLow.get(), 13, player->KickSound1.get()},
        {104, player->MyRightHand.get(), 11, player->KickSound2.get()},
        {43, nullptr, 0, nullptr},
        {111, nullptr, 0, nullptr},
    };
    HealthScript* victim = Health(player2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        // The reaction and the sound are cleared before each row. For 43 and 111, which arm no
        // limb, leftovers from the row before would otherwise fail the check or hide a write.
        player->AttackInt_Passiv = 0;
        victim->PunchSound = nullptr;
        FreshStamina(Health(player1));
        player->AttackFunction(c.attack);
        for (HitScript* limb : {player->MyLeftHand.get(), player->MyRightHand.get(), player->MyLeftLegLow.get(),
                                player->MyRightLegLow.get()}) {
            // Exactly one limb may be armed and shown. For the rows without a limb the comparison
            // is false for all four, which also proves that the limb from the previous row was put
            // away.
            EXPECT_EQ(limb->HitCheckBool, limb == c.limb) << limb->gameObject()->name;
            EXPECT_EQ(limb->gameObject()->activeSelf(), limb == c.limb) << limb->gameObject()->name;
        }
        EXPECT_EQ(player->AttackInt_Passiv, c.reaction);
        EXPECT_EQ(victim->PunchSound.get(), c.sound);
        EXPECT_LT(Health(player1)->energy, 100) << "unarmed numbers still cost stamina";
    }
    // The table already contains 24 and may have set this flag, so it is lowered before being
    // tested by itself.
    OpponentAnim()->SetBool("HardBreak", false);
    player->AttackFunction(24);
    EXPECT_TRUE(OpponentAnim()->GetBool("HardBreak"));
    // A different kick neither sets nor clears the flag, so it stays up from the strike before.
    player->AttackFunction(21);
    EXPECT_TRUE(OpponentAnim()->GetBool("HardBreak")) << "only 24 writes it";
}

TEST_F(StrikesTest, TwoContactsOfOneArmedLimbCountOnce) {
    LoadFightWithControls();
    StandClose();
    Input(player1)->AttackFunction(1);
    // The arming alone changes nothing on the opponent; the step lets the physics report the
    // contact that plays the reaction.
    Steps(1);
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 1);
    EXPECT_FALSE(Input(player1)->MyLeftHand->HitCheckBool);

    // Out of reach and back in again: the hand is still shown, but no longer armed.
    OpponentAnim()->SetInteger("Passiv", 0);
    PlaceOpponent(0, 2);
    Steps(2);
    // Coming back into reach creates a new contact, which has to be ignored because the first one
    // used up the arming.
    PlaceOpponent(0, -0.25f);
    Steps(2);
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 0);
}

TEST_F(StrikesTest, AReactionPlaysLighterWhenAPunchMeetsAStrike) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    struct Case {
        int strikerAttack;
        int victimAttack;
        float weight;
    };
    // The reaction is lightened to 0.35 only if the striker throws a punch and the victim is
    // itself attacking. Kick 13 keeps the full weight against a strike, and so does jab 1 against
    // a victim with no attack.
    const Case cases[] = {{1, 3, 0.35f}, {12, 3, 0.35f}, {13, 3, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strikerAttack << " into " << c.victimAttack);
        PlayerAnim()->SetInteger("Attack", c.strikerAttack);
        OpponentAnim()->SetInteger("Attack", c.victimAttack);
        player->AttackInt_Passiv = 2;
        player->PassivFunction();
        EXPECT_FLOAT_EQ(OpponentAnim()->GetLayerWeight(fight::kReactionLayer), c.weight);
    }
    // Code 15 is refused and must leave this zero in place, while 30 is accepted and written.
    OpponentAnim()->SetInteger("Passiv", 0);
    player->AttackInt_Passiv = 15;
    player->PassivFunction();
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 0) << "not a standing reaction code";
    player->AttackInt_Passiv = 30;
    player->PassivFunction();
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 30);
}

TEST_F(StrikesTest, AStrikePlaysSlowerTheLessStaminaIsLeft) {
    LoadFightWithControls();
    Steps(1);
    EXPECT_FLOAT_EQ(PlayerAnim()->GetFloat("Speed"), 1) << "at rest";
    FreshStamina(Health(player1), 0);
    PlayerAnim()->SetInteger("Attack", 13);
    // The animator needs some frames to leave the idle state of the strike layer, and the slowdown
    // applies only once a strike is playing. The limit of 30 keeps a strike that fails to start
    // from looping for ever.
    for (int i = 0; i < 30 && PlayerAnim()->IsInState(fight::kStrikeLayer, fight::kNoAttack); ++i) Frames(1);
    ASSERT_FALSE(PlayerAnim()->IsInState(fight::kStrikeLayer, fight::kNoAttack));
    Steps(1);
    // An empty pool plays the strike at two thirds of its speed and a full one at almost exactly
    // 1. Filling the pool changes the speed within the same strike.
    EXPECT_NEAR(PlayerAnim()->GetFloat("Speed"), 0.6666f, 1e-5f);
    Health(player1)->energy = 100;
    Steps(1);
    EXPECT_NEAR(PlayerAnim()->GetFloat("Speed"), 0.99993f, 1e-4f);
}

TEST_F(StrikesTest, TheOpponentBreaksOffPunchesUnderItsGuardButNotKicks) {
    LoadFightWithControls();
    Animator* ai = OpponentAnim();
    InputScript* opponent = Input(player2);
    // The guard has to be fully up before the punch begins, so the layer is given time to leave
    // its idle state and this is asserted first.
    ai->SetBool("BlockUp", true);
    world().RunFor(0.2f);
    ASSERT_FALSE(ai->IsInState(fight::kGuardLayer, fight::kNoBlock));
    // Number 3 is a punch: it is reset to 0 and the strike layer returns to idle.
    ai->SetInteger("Attack", 3);
    world().RunFor(0.2f);
    EXPECT_EQ(ai->GetInteger("Attack"), 0);
    EXPECT_TRUE(ai->IsInState(fight::kStrikeLayer, fight::kNoAttack));

    // Taken after the broken-off punch and directly before the kick, so the difference counts this
    // kick alone.
    const int kicks = opponent->TotalKicksStarted;
    ai->SetInteger("Attack", 13);
    world().RunFor(0.3f);
    EXPECT_EQ(ai->GetInteger("Attack"), 13) << "the kick goes on";
    EXPECT_FALSE(ai->IsInState(fight::kStrikeLayer, fight::kNoAttack));
    // Long enough for the kick to end. A clip restarted under the guard would raise the counter by
    // more than one.
    world().RunFor(1.5f);
    EXPECT_EQ(opponent->TotalKicksStarted, kicks + 1) << "played once, not restarted";
    EXPECT_EQ(ai->GetInteger("Attack"), 0) << "and ended by its own clip";
}

// Whole exchanges: the player's input becomes a strike whose clip event arms a limb that meets
// the opponent's body collider and plays the opponent's reaction.
class ExchangeTest : public StrikesTest {
protected:
    // Runs until the opponent reacts; false when it never does.
    bool UntilReaction(int passiv) {
        // The value is tested after each single frame, because the reaction number returns to 0
        // when its clip ends and a check at the end could miss it. Ninety frames without a match
        // count as a miss.
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            if (OpponentAnim()->GetInteger("Passiv") == passiv) return true;
        }
        return false;
    }
    void ExpectReactionPlays(const char* state) {
        // The number is set before the animator has changed state, so a few frames are left for
        // the transition.
        Frames(3);
        EXPECT_TRUE(OpponentAnim()->IsInState(fight::kReactionLayer, state))
            << OpponentAnim()->GetCurrentStateName(fight::kReactionLayer);
    }
};

TEST_F(ExchangeTest, ATapBecomesAJabThatLandsOnTheOpponentsBody) {
    LoadFightWithControls();
    StandClose();
    // From here on nothing is set by hand: the tap has to become attack 1, the clip's event has to
    // arm the left hand, and its contact has to produce reaction 1.
    input().Tap(0, {1500, 600});
    ASSERT_TRUE(UntilReaction(1));
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 1);
    EXPECT_EQ(Health(player2)->KOInt, 1);
    EXPECT_FALSE(Input(player1)->MyLeftHand->HitCheckBool) << "the arming is spent";
    ExpectReactionPlays("HitJab");
}

TEST_F(ExchangeTest, TheNextTapIsARightJabThatLandsToo) {
    LoadFightWithControls();
    StandClose();
    input().Tap(0, {1500, 600});
    ASSERT_TRUE(UntilReaction(1));
    // The reaction has to be back at 0 before the second tap. Otherwise the next wait for 1 would
    // be satisfied by the first jab.
    world().RunFor(1.0f);  // both clips end
    ASSERT_EQ(OpponentAnim()->GetInteger("Passiv"), 0);
    input().Tap(0, {1500, 600});
    // The touch takes a moment to turn into an attack number; 4 is the right jab.
    Frames(2);
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 4);
    ASSERT_TRUE(UntilReaction(1));
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 2);
    EXPECT_FALSE(Input(player1)->MyRightHand->HitCheckBool) << "the right hand landed";
}

TEST_F(ExchangeTest, TheKickKeysLandTheirKicks) {
    LoadFightWithControls();
    StandClose();
    input().PressKey(KeyCode::B);
    // Pressed and released with no frame in between, as in a very short keystroke, and the kick
    // must still start.
    input().ReleaseKey(KeyCode::B);
    ASSERT_TRUE(UntilReaction(12));
    EXPECT_EQ(Health(player2)->KOInt, 39);
    // Gives the first kick time to end before the second key is tried.
    world().RunFor(1.5f);
    input().PressKey(KeyCode::N);
    input().ReleaseKey(KeyCode::N);
    ASSERT_TRUE(UntilReaction(7));
    EXPECT_EQ(Health(player2)->KOInt, 41);
}

TEST_F(ExchangeTest, SwipesLandTheirPunches) {
    struct Case {
        Vector2 to;
        int passiv;
        const char* state;
    };
    // Both swipes start at 1200, 600. A hundred to the right gives the hook's reaction 2, and a
    // hundred upwards the uppercut's reaction 3.
    const Case cases[] = {{{1300, 600}, 2, "HitLeftHook"}, {{1200, 700}, 3, "HitUppercut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The fight is reloaded for each swipe, so hands, stamina and reactions start afresh.
        LoadFightWithControls();
        StandClose();
        input().Swipe(0, {1200, 600}, c.to);
        ASSERT_TRUE(UntilReaction(c.passiv));
        ExpectReactionPlays(c.state);
    }
    LoadFightWithControls();
    StandClose();
    input().Swipe(0, {1200, 600}, {1200, 500});
    bool body = false;
    for (int i = 0; i < 90 && !body; ++i) {
        Frames(1);
        const int p = OpponentAnim()->GetInteger("Passiv");
        // The downward swipe draws its strike at random, so either body reaction is accepted.
        // Attack 8, for instance, gives 41.
        body = p == 40 || p == 41;
    }
    EXPECT_TRUE(body) << "a body shot lands with a body reaction";
}

TEST_F(ExchangeTest, SpecialButtonsLandTheirPunchesAndKicks) {
    struct Case {
        int mode;
        int attack;
        int passiv;
    };
    // The mode chooses the list: 1 for punches and 2 for kicks. The last column is the reaction
    // the victim should show, such as 6 for kick 16.
    const Case cases[] = {{1, 101, 11}, {2, 16, 6}, {2, 22, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        LoadFightWithControls();
        StandClose();
        InputScript* player = Input(player1);
        (c.mode == 1 ? player->SuperPunchesF : player->SuperKicksF) = {c.attack};
        // The chosen list gets a single entry, so index 0 is the only valid one.
        player->Punch_ID1 = player->Kick_ID1 = 0;
        player->SuperBtn1Int = c.mode;
        player->SuperPunchBtn1->transform()->parent()->gameObject()->SetActive(true);  // the strike panel
        player->SuperPunchBtn1->SetActive(true);
        // The button's gate is worked out while the world runs, so it gets one step before the
        // press.
        Steps(1);
        player->SuperPunchBtn1->GetComponent<Button>()->Press();
        EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), c.attack);
        EXPECT_TRUE(UntilReaction(c.passiv));
    }
}

TEST_F(ExchangeTest, TheOpponentsStrikesLandOnThePlayer) {
    LoadFightWithControls();
    StandClose();
    // The attack number is written straight to the opponent's animator, so the test does not wait
    // for its combat logic to decide on a kick.
    OpponentAnim()->SetInteger("Attack", 13);
    bool reacted = false;
    for (int i = 0; i < 90 && !reacted; ++i) {
        Frames(1);
        // The shared helper watches the opponent, so the player's reaction is polled here in the
        // same way. Number 13 is answered with reaction 9.
        reacted = PlayerAnim()->GetInteger("Passiv") == 9;
    }
    EXPECT_TRUE(reacted);
    EXPECT_EQ(Health(player1)->KOInt, 13);
}

}  // namespace
}  // namespace mma

// The health component over time on the real fight scene: the start values, stamina regeneration,
// the recovery of recoverable life, the critical counter's drain, the stun and the tired state, the
// opponent's counter after a flurry, and a whole fight won by knockout through the touch screen.
#include <functional>

#include "tests/fight/strikes_test_support.h"

#include "fight/animation/fighter_animation.h"
#include "fight/ending/ending.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/start_script.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mma {
namespace {

class StaminaTest : public test::StrikesTest {
protected:
    void Ready() {
        LoadFightWithControls();
        human = Health(player1);
        ai = Health(player2);
        for (HealthScript* h : {human, ai}) Still(h);
    }
    // Full life and stamina that stay where a test puts them unless it asks for regeneration.
    static void Still(HealthScript* h) {
        h->StartLife = h->life = 1000;
        h->StartEnergy = h->energy = 1000;
        h->energyRegen2 = 0;
        h->RecorveryDamage = 0;
        h->CriticalCounter = 0;
        h->MaxStepsCounter = 100;
        h->DefenceValue = 1;
    }
    static void Hit(HealthScript* victim, float d = -1, int attack = 1) {
        victim->LifeFloat = d;
        victim->KOInt = victim->KOInteger = attack;
        victim->GetLife2();
    }
    // Frames of 0.02 s until `done` holds; false after `limit` seconds.
    bool StepUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += 0.02f) {
            Steps(1);
            if (done()) return true;
        }
        return false;
    }

    HealthScript* human = nullptr;
    HealthScript* ai = nullptr;
};

TEST_F(StaminaTest, StaminaStartsAt100AndTheFirstStepBringsASmallerPoolDownToSize) {
    LoadFight();
    human = Health(player1);
    human->StartEnergy = 90;
    human->StartLife = 1000;
    human->lifePercentage = 50;
    world().Step(0.001f);  // the start, no physics step yet
    EXPECT_FLOAT_EQ(human->energy, 100);
    EXPECT_FLOAT_EQ(human->MaxEnergyPool, 90);
    EXPECT_FLOAT_EQ(human->StartLife, 500);
    EXPECT_FLOAT_EQ(human->life, 500);
    EXPECT_FLOAT_EQ(human->RecovyryRegenHealth, 0.4f);
    EXPECT_FLOAT_EQ(human->energyRegen2, 90.0f / 750 + 0.4f);
    EXPECT_EQ(human->EnergyText->text, "100");
    Steps(1);
    EXPECT_FLOAT_EQ(human->energy, 90);
    EXPECT_EQ(human->EnergyText->text, "90");
    EXPECT_NEAR(human->EnergyBar_Transform->sizeDelta.x, human->EnergyBarStartSize, 1e-3f);
}

TEST_F(StaminaTest, StaminaComesBackByTheCurveEveryPhysicsStep) {
    Ready();
    human->StartEnergy = 100;
    human->energy = 0;
    human->energyRegen2 = 2;
    Steps(1);
    EXPECT_NEAR(human->energy, 1, 1e-4f) << "half speed when spent";
    human->energy = 50;
    Steps(1);
    EXPECT_NEAR(human->energy, 51.5f, 1e-4f);
    human->energy = 99.5f;
    Steps(1);
    EXPECT_FLOAT_EQ(human->energy, 100) << "never past the pool";
    EXPECT_NEAR(human->EnergyBar_Transform->sizeDelta.x, 100 * human->EnergyPointMultiplicator, 1e-3f);
}

TEST_F(StaminaTest, RecoverableLifeComesBackInStepsAndNeverPastTheMaximum) {
    Ready();
    human->life = 500;
    human->RecorveryDamage = 10;
    human->RecovyryRegenHealth = 4;
    human->LifeRegenBool = false;
    human->RegenTimer = 0;
    const float rises[] = {4, 4, 2, 0};
    const float left[] = {6, 2, -2, 0};
    for (int i = 0; i < 4; ++i) {
        const float before = human->life;
        Steps(1);
        EXPECT_FLOAT_EQ(human->life - before, rises[i]) << i;
        EXPECT_FLOAT_EQ(human->RecorveryDamage, left[i]) << i;
    }

    // Topped up in the corner while recovery remained: it stops at the maximum.
    human->life = 998;
    human->RecorveryDamage = 10;
    Steps(3);
    EXPECT_FLOAT_EQ(human->life, 1000);

    // Stamina at 20 or less holds recovery off.
    human->life = 500;
    human->RecorveryDamage = 10;
    human->energy = 20;
    Steps(3);
    EXPECT_FLOAT_EQ(human->life, 500);
}

TEST_F(StaminaTest, ALandedHitHoldsRecoveryOffForTwoSeconds) {
    Ready();
    human->RecovyryRegenHealth = 1;
    Hit(human, -100);
    const float hit = human->life;
    ASSERT_GT(human->RecorveryDamage, 0);
    world().RunFor(1.9f);
    EXPECT_FLOAT_EQ(human->life, hit);
    EXPECT_TRUE(human->LifeRegenBool);
    world().RunFor(0.2f);
    EXPECT_FALSE(human->LifeRegenBool);
    EXPECT_GT(human->life, hit);
}

TEST_F(StaminaTest, TheTutorialHealsEveryHalfSecondUpToTheMaximum) {
    Ready();
    human->TutorialBool = true;
    human->DefenceValue = 0.5f;
    human->life = 500;
    human->TutorialRegenTimer = 0;
    world().RunFor(0.55f);
    EXPECT_FLOAT_EQ(human->life, 650);
    world().RunFor(2.0f);
    EXPECT_FLOAT_EQ(human->life, 1000);
}

TEST_F(StaminaTest, TheCriticalCounterDrainsOnItsInterval) {
    Ready();
    auto drainsWithin = [&](HealthScript* h, float interval) {
        h->CriticalCounter = 50;
        // Lines up on a drain, then the next comes one interval later.
        ASSERT_TRUE(StepUntil([&] { return h->CriticalCounter < 50; }, 2));
        const int at = h->CriticalCounter;
        world().RunFor(interval - 0.04f);
        EXPECT_EQ(h->CriticalCounter, at);
        world().RunFor(0.08f);
        EXPECT_EQ(h->CriticalCounter, at - 1);
    };
    drainsWithin(human, 1.65f);
    ai->critcialMultiplayerregen = 0.05f;
    ai->StrengthDif = 0.5f;
    StepUntil([&] { return false; }, 1.7f);  // the wait in progress ends
    drainsWithin(ai, 0.8f);

    // A wait that comes out at 0 or less still waits a frame: one drain per frame.
    ai->StrengthDif = 0;
    ai->CriticalCounter = 50;
    ASSERT_TRUE(StepUntil([&] { return ai->CriticalCounter < 49; }, 2));
    const int at = ai->CriticalCounter;
    Frames(3);
    EXPECT_EQ(ai->CriticalCounter, at - 3);

    // The body icon reddens with the counter.
    human->MaxStepsCounter = 10;
    human->CriticalCounter = 5;
    human->ShowNewCriticalRegen();
    const Color c = human->BodyImage->color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
}

TEST_F(StaminaTest, AStunGivesTheOtherFighterStaminaLastsFiveSecondsAndLeavesTheCounterAtSix) {
    Ready();
    human->MaxStepsCounter = 11;
    human->CriticalCounter = 11;
    ai->energy = 0;
    Hit(human);
    ASSERT_TRUE(human->CriticalDamageBool);
    EXPECT_FLOAT_EQ(ai->energy, 300) << "the opponent gets 300";
    EXPECT_TRUE(ai->StopEnergyRegenBool);
    EXPECT_NEAR(ai->EnergyBar_Transform->sizeDelta.x, ai->EnergyBarStartSize, 1e-3f);
    EXPECT_TRUE(Input(player1)->NoPunchesKnockedOn);
    EXPECT_TRUE(controller->NoPunchesKnockedOn);
    EXPECT_TRUE(PlayerAnim()->GetBool("Injured"));
    EXPECT_TRUE(human->BlueImage->activeSelf());
    EXPECT_TRUE(human->BodyImage->GetComponent<Animator>()->enabled);
    EXPECT_TRUE(human->BodyImage->GetComponent<Animator>()->IsInState(0, "Stunned")) << "the icon's stun animation";

    const double start = world().time().timeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return !human->CriticalDamageBool; }, 6));
    EXPECT_NEAR(world().time().timeAsDouble() - start, 5.0, 0.03);
    EXPECT_EQ(human->CriticalCounter, 6);
    EXPECT_EQ(human->CriticalInt, 0);
    EXPECT_FALSE(Input(player1)->NoPunchesKnockedOn);
    EXPECT_FALSE(controller->NoPunchesKnockedOn);
    EXPECT_FALSE(PlayerAnim()->GetBool("Injured"));
    EXPECT_FLOAT_EQ(PlayerAnim()->GetLayerWeight(fight::kOverlayLayer), 0);
    EXPECT_FALSE(human->BlueImage->activeSelf());
    EXPECT_FALSE(human->BodyImage->GetComponent<Animator>()->enabled);

    // Six landed hits before the next drain start the next stun.
    for (int i = 0; i < 5; ++i) Hit(human);
    EXPECT_FALSE(human->CriticalDamageBool);
    Hit(human);
    EXPECT_TRUE(human->CriticalDamageBool);
}

TEST_F(StaminaTest, AStunnedOpponentStopsAttackingAndThePlayerGets380) {
    Ready();
    auto* combat = player2->GetComponent<AICombat>();
    auto* movement = player2->GetComponent<AIMovement>();
    const int steps = movement->StepCounter;
    ai->MaxStepsCounter = 11;
    ai->CriticalCounter = 11;
    human->energy = 0;
    Hit(ai);
    ASSERT_TRUE(ai->CriticalDamageBool);
    EXPECT_FLOAT_EQ(human->energy, 380);
    EXPECT_TRUE(combat->NoAttacksAIBool2);
    EXPECT_TRUE(Input(player2)->NoPunchesKnockedOn);
    EXPECT_EQ(movement->StepCounter, steps + 100);
    world().RunFor(5.1f);
    EXPECT_FALSE(ai->CriticalDamageBool);
    EXPECT_FALSE(combat->NoAttacksAIBool2);
    EXPECT_FALSE(Input(player2)->NoPunchesKnockedOn);
}

TEST_F(StaminaTest, ThreeHitsOnTheOpponentWithinThreeSecondsStartItsCounter) {
    Ready();
    auto* combat = player2->GetComponent<AICombat>();
    struct Case {
        double draw;
        int attack;
    };
    for (const Case& c : {Case{70, 19}, Case{30, 20}}) {
        combat->RandomAttack = 0;
        Hit(ai);
        world().RunFor(1.0f);
        Hit(ai);
        world().RunFor(0.9f);
        Hit(ai);
        world().random().Script({c.draw});
        Steps(1);
        EXPECT_EQ(combat->RandomAttack, c.attack);
        EXPECT_EQ(ai->MultiHitCounter, 0);
        EXPECT_FLOAT_EQ(ai->HitTimerF, 0);
    }

    // Two hits, a pause of 3 s and one more: no counter.
    combat->RandomAttack = 0;
    Hit(ai);
    Hit(ai);
    world().RunFor(3.1f);
    EXPECT_EQ(ai->MultiHitCounter, 0);
    Hit(ai);
    Steps(2);
    EXPECT_EQ(combat->RandomAttack, 0);
    EXPECT_EQ(ai->MultiHitCounter, 1);

    // The player's hits start nothing.
    for (int i = 0; i < 3; ++i) Hit(human);
    Steps(1);
    EXPECT_EQ(human->MultiHitCounter, 3);
}

// A whole fight on the touch screen: the introduction, the bell, then the player's jabs until the
// opponent falls; the ending is told how.
TEST_F(StaminaTest, ThePlayersJabsKnockTheOpponentOutAndTheEndingIsToldHow) {
    LoadFight();
    auto* start = world().Find("GameLogic")->GetComponent<StartScript>();
    auto* ending = world().Find("GameLogic")->GetComponent<Ending>();
    controller = world().Find("GameLogic")->GetComponent<Controller>();
    touch = world().Find("GameLogic")->GetComponent<TouchScript>();
    ASSERT_TRUE(StepUntil([&] { return controller->enabled && touch->enabled; }, 20)) << "the bell";
    ASSERT_NE(start, nullptr);
    HealthScript* opponent = Health(player2);
    // A short fight: the opponent has little life left.
    opponent->life = 120;
    StandClose();
    int taps = 0;
    while (!opponent->DontCalcITonEndBool && taps < 40) {
        StandClose();
        input().Tap(0, {1500, 600});
        ++taps;
        world().RunFor(0.6f);
    }
    ASSERT_TRUE(opponent->DontCalcITonEndBool) << "after " << taps << " taps, life " << opponent->life;
    EXPECT_GT(taps, 1);
    EXPECT_FLOAT_EQ(opponent->life, 0);
    EXPECT_TRUE(ending->KO_Bool);
    EXPECT_TRUE(ending->Player1WinsBool);
    EXPECT_FALSE(ending->TKO_Bool);
    EXPECT_FALSE(ending->WinnerBySubmission);
    EXPECT_FALSE(ending->EndingOnGroundBool);
    EXPECT_EQ(ending->LastPunchInt, opponent->KOInt);
    EXPECT_TRUE(opponent->KOInt == 1 || opponent->KOInt == 4) << opponent->KOInt;
    EXPECT_FALSE(controller->enabled);
    EXPECT_FALSE(touch->enabled);
    EXPECT_GT(Input(player1)->TotalPunches, 0);
}

}  // namespace
}  // namespace mma

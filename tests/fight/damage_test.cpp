// The health component's hit intake on the real fight scene: damage by stamina and defence, the
// recoverable share, blocks and guard breaks, cuts, the critical weight, knockouts standing and on
// the ground with their hand-over to the ending, and the tutorial's hooks.
#include <algorithm>

#include "tests/fight/strikes_test_support.h"

#include "fight/animation/fighter_animation.h"
#include "fight/damage/damage_rules.h"
#include "fight/ending/ending.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "platform/core/resources.h"
#include "platform/media/audio_settings.h"
#include "platform/media/material.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mma {

// Stands in for the tutorial's controller: counts the calls the fight makes on it by name.
class TutorialProbe : public Component {
public:
    // Both counters start at zero and only go up, so a test can check that a hook ran exactly once
    // as well as that it ran at all.
    int blocks = 0, criticalEnds = 0;
    void RecievesBlocks() { ++blocks; }
    void CriticalEventEnd() { ++criticalEnds; }
};
// The registration makes the two methods reachable by name. The strings must keep the exact
// spelling the fight calls, or the counters stay at zero.
MMA_COMPONENT(TutorialProbe, "TutorialProbe")
    .Method("RecievesBlocks", &TutorialProbe::RecievesBlocks)
    .Method("CriticalEventEnd", &TutorialProbe::CriticalEventEnd);

namespace {

// Fixture for tests that feed hits straight into the health component, without playing a strike.
// Each test starts with both fighters at 10000 life, so that small hits cannot finish anyone by
// accident; tests that need a finish call Fresh again with a low life.
class DamageTest : public test::StrikesTest {
protected:
    // The scene has to be loaded before the fighters are looked up, because Health takes the
    // player objects that the load provides. Both fighters are then made fresh, since the stamina
    // of the striker enters the damage as much as that of the victim.
    void SetUp() override {
        StrikesTest::SetUp();
        LoadFightWithControls();
        human = Health(player1);
        ai = Health(player2);
        for (HealthScript* h : {human, ai}) Fresh(h, 10000);
        ending = world().Find("GameLogic")->GetComponent<Ending>();
        ASSERT_NE(ending, nullptr);
    }
    // A fighter at full life and stamina whose values stay put between steps.
    static void Fresh(HealthScript* h, float life) {
        // Start values and current values are set together because the rules work with their
        // ratio: stamina against StartEnergy, cut stages and the ground floor against StartLife.
        // Zero regeneration keeps stamina at 100 across frames, and a limit of 100 keeps the
        // critical stun out of tests that do not lower it. BlockCounter and MultiHitCounter are
        // left as they are, so a second call within a test does not restart them.
        h->StartLife = h->life = life;
        h->StartEnergy = h->energy = 100;
        h->energyRegen2 = 0;
        h->DefenceValue = 1;
        h->RecorveryDamage = 0;
        h->CriticalCounter = 0;
        h->MaxStepsCounter = 100;
        h->OnceCutBool = {};
    }
    // One stand-up hit of `attack` with damage `d` on `victim`.
    static void Hit(HealthScript* victim, float d, int attack = 1) {
        // Damage is negative, and GetLife2 takes it from LifeFloat rather than from an argument.
        // It also writes the clamped value back, so the field has to be set again before every
        // hit. Both attack fields get the same code, which picks the extra damage, the fall and
        // the statistics.
        victim->LifeFloat = d;
        victim->KOInt = victim->KOInteger = attack;
        victim->GetLife2();
    }
    // Unlike Hit, this leaves KOInteger alone. Strikes 1 to 4 set it themselves, to 200 through
    // 203, while other codes keep what was there, which the finish test uses by presetting a 7.
    static void GroundHit(HealthScript* victim, float d, int passiv) {
        victim->LifeFloat = d;
        victim->GetLifeGround(passiv);
    }
    // The count covers every cheer since the recording began, so tests take it before and after a
    // hit and compare the difference.
    int Cheers() {
        const auto& plays = world().Get<AudioSettings>().plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [](const AudioPlay& p) { return p.object == "CheeringSound"; }));
    }
    // The whole line must match, so a longer message that merely contains the text does not count.
    bool Logged(const std::string& line) {
        for (const auto& l : world().Debug().Lines())
            if (l.text == line) return true;
        return false;
    }

    // These point to components owned by the loaded scene. A test that loads the fight again must
    // fetch the ones it goes on using.
    HealthScript* human = nullptr;
    HealthScript* ai = nullptr;
    Ending* ending = nullptr;
};

// A fresh punch of -100 costs (100 * 1.1 + 18.75) * 0.8 = 103 life. An exhausted victim doubles
// the final factor to 1.6, giving 206, and an exhausted attacker drops the 18.75, giving 88. The
// booked share ignores stamina: it is 0.4 times the hit after defence plus the extra, so 0.4 *
// (100 + 15) = 46 for the punch and 0.4 * (100 + 5) = 42 for the kick.
TEST_F(DamageTest, AHitCostsLifeByStaminaAndDefenceAndBooksARecoverableShare) {
    struct Case {
        float d, defence, attackerEnergy, victimEnergy;
        int attack;
        float lost, booked;
    };
    const Case cases[] = {
        {-100, 1, 100, 100, 1, 103, 46},      // a punch between fresh fighters
        {-100, 1, 100, 0, 1, 206, 46},        // an exhausted victim takes twice as much
        {-100, 1, 0, 100, 1, 88, 46},         // an exhausted attacker adds no extra
        {-100, 1, 100, 100, 13, 93, 42},      // a kick's extra is 5, not 15
        {-100, 0.5f, 100, 100, 1, 59, 26},    // the defence factor scales the hit, not the extra
        {-5000, 1, 100, 100, 1, 1511, 686},   // counted as -1700
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " attack " << c.attack << " energy " << c.attackerEnergy << "/"
                                        << c.victimEnergy);
        // Life, stamina and the booked share carry over from the previous row, so the victim is
        // restored first and the row's own defence and stamina are set after it; the other way
        // round Fresh would overwrite them.
        Fresh(ai, 10000);
        ai->DefenceValue = c.defence;
        ai->energy = c.victimEnergy;
        human->energy = c.attackerEnergy;
        Hit(ai, c.d, c.attack);
        EXPECT_NEAR(10000 - ai->life, c.lost, 1e-2f);
        EXPECT_NEAR(ai->RecorveryDamage, c.booked, 1e-3f);
        EXPECT_TRUE(ai->LifeRegenBool);
        EXPECT_EQ(ai->LifeText->text, FormatFixed0(ai->life));
    }
    // This relies on the -5000 row being the last one in the table.
    EXPECT_FLOAT_EQ(ai->LifeFloat, -1700) << "the stored hit is clamped too";
    // With both pools at 0 of 0 the attacker's extra vanishes and the victim's factor is 1.6: -100
    // * 1.1 * 1.6 = -176.
    EXPECT_FLOAT_EQ(damage::StandingDamage(-100, 1, 15, {0, 0}, {0, 0}), -176) << "no pool counts as exhausted";
}

// The hit leaves 10000 - 103 = 9897 life. At 0.1 units per point the life bar is 989.7 wide, and
// the border behind it also covers the 46 recoverable points, so it reaches 994.3.
TEST_F(DamageTest, TheBarsFollowLifeAndTheRecoverableShare) {
    auto* bar = human->My_LifeBar_Rect.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(human->LifeBarStartSize, 0) << "the bar has a width to shorten";
    human->LifePointMultiplicator = 0.1f;
    Hit(human, -100);
    EXPECT_NEAR(bar->sizeDelta.x, 0.1f * human->life, 1e-3f);
    EXPECT_NEAR(human->HealthBGBorder->sizeDelta.x, 0.1f * (human->life + 46), 1e-3f);
}

// The first blocked hit raises BlockCounter to 1; the second lowers the guard, sets the breaker
// and restarts the count at 0. Blocked hits still count in MultiHitCounter, but they cost no life,
// book nothing and do not feed the critical counter.
TEST_F(DamageTest, TwoBlockedHitsBreakTheGuardAndCostNoLife) {
    PlayerAnim()->SetBool("BlockUp", true);
    Hit(human, -100);
    EXPECT_TRUE(PlayerAnim()->GetBool("BlockUp"));
    EXPECT_EQ(human->BlockCounter, 1);
    Hit(human, -100);
    EXPECT_FALSE(PlayerAnim()->GetBool("BlockUp"));
    EXPECT_TRUE(PlayerAnim()->GetBool("BlockBreaker"));
    EXPECT_EQ(human->BlockCounter, 0);
    EXPECT_FLOAT_EQ(human->life, 10000);
    EXPECT_FLOAT_EQ(human->RecorveryDamage, 0);
    EXPECT_EQ(human->CriticalCounter, 0);
    EXPECT_EQ(human->MultiHitCounter, 2);
    EXPECT_TRUE(Logged("BLOCK COUNTER"));
    EXPECT_TRUE(Logged("BLOCK BREAK"));

    // On the opponent a landed hit in between does not clear the count.
    auto* combat = player2->GetComponent<AICombat>();
    // The opponent's own block state is put in mid-block first, so the checks at the end show that
    // the guard break clears it along with the animator flag. Otherwise they could pass on values
    // that were never set.
    combat->BlockingBool = true;
    combat->BlockTimer = 0.4f;
    OpponentAnim()->SetBool("BlockUp", true);
    Hit(ai, -100);
    OpponentAnim()->SetBool("BlockUp", false);
    Hit(ai, -100);
    EXPECT_LT(ai->life, 10000);
    OpponentAnim()->SetBool("BlockUp", true);
    Hit(ai, -100);
    EXPECT_FALSE(OpponentAnim()->GetBool("BlockUp"));
    EXPECT_FALSE(combat->BlockingBool);
    EXPECT_FLOAT_EQ(combat->BlockTimer, 0);
}

// The second blocked hit is also the one that breaks the guard, so the lesson is told about that
// hit too.
TEST_F(DamageTest, TheTutorialsBlockingLessonHearsOfEveryBlockedHit) {
    GameObject* tutorial = world().CreateGameObject("Tutorial");
    auto* probe = tutorial->AddComponent<TutorialProbe>();
    human->Tutorial_GO = tutorial;
    PlayerAnim()->SetBool("BlockUp", true);
    Hit(human, -100);
    EXPECT_EQ(probe->blocks, 0) << "only while the lesson runs";
    human->CountBlocking_Tutorial = true;
    Hit(human, -100);
    EXPECT_EQ(probe->blocks, 1);
}

// The damage formula is run backwards to find the hit: -450 / 0.8 = -562.5, plus 18.75 is -543.75,
// divided by 1.1 is about -494.3. That takes 850 life to 400 in one step, so three stages are
// passed at once. Each brings its own cheer, while the overlay ends on the texture of the deepest
// one, index 2.
TEST_F(DamageTest, OneHitFrom85To40PercentShowsCutStagesOneToThree) {
    Fresh(ai, 1000);
    ai->life = 850;
    ai->DefenceValue = 1;
    const int cheers = Cheers();
    // (d·1.1 - 18.75)·0.8 = -450
    Hit(ai, (-450 / 0.8f + 18.75f) / 1.1f);
    ASSERT_NEAR(ai->life, 400, 0.05f);
    EXPECT_EQ(ai->OnceCutBool, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_EQ(Cheers() - cheers, 3);
    Material* skin = ai->PlayerMeshM->material();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(ai->CutsTexture[2].get(), nullptr);
    EXPECT_EQ(skin->GetTexture("_Overlay"), ai->CutsTexture[2].get());

    // A stage shows once: healed and hit again to the same life, nothing new.
    ai->life = 850;
    Hit(ai, (-450 / 0.8f + 18.75f) / 1.1f);
    EXPECT_EQ(Cheers() - cheers, 3);
    // Stage 5 lies at 2.5 percent of the start life, far below the 400 reached here.
    EXPECT_FLOAT_EQ(damage::CutThreshold(1000, 5), 25);
}

// Codes 200, 201 and 203 go to the Passiv parameter instead of KO, and the last three rows pick no
// fall at all. Both parameters are cleared before each row so that a zero means nothing was set
// and not that an earlier fall was overwritten. Code 500 is a pair: the victim gets 500 and the
// other fighter 501.
TEST_F(DamageTest, KnockoutCodesPickTheFall) {
    struct Case {
        int attack;
        const char* parameter;
        int value;
    };
    const Case cases[] = {{18, "KO", 21}, {13, "KO", 999}, {36, "KO", 999}, {2, "KO", 3},      {1, "KO", 2},
                          {3, "KO", 5},   {5, "KO", 4},    {7, "KO", 1},    {21, "KO", 6},     {200, "Passiv", 130},
                          {201, "Passiv", 131}, {203, "Passiv", 132}, {43, "KO", 0}, {111, "KO", 0}, {75, "KO", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        OpponentAnim()->SetInteger("KO", 0);
        OpponentAnim()->SetInteger("Passiv", 0);
        ai->CheckAttackKoInt(c.attack);
        EXPECT_EQ(OpponentAnim()->GetInteger(c.parameter), c.value);
    }
    ai->CheckAttackKoInt(500);
    EXPECT_EQ(OpponentAnim()->GetInteger("SubmissionInt"), 500);
    EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 501);
    ai->ResetKO();
    EXPECT_EQ(OpponentAnim()->GetInteger("KO"), 0);
}

// Even without the extra, -200 costs at least 200 * 1.1 * 0.8 = 176, more than the 100 life left,
// so life is held at 0. The same call must stop the controls, the looking and the opponent's
// attacks, and give the ending its flags and the attack code before the end scene starts.
TEST_F(DamageTest, AStandingKnockoutOfTheOpponentHandsTheWinToThePlayer) {
    Fresh(ai, 100);
    Hit(ai, -200, 18);
    EXPECT_FLOAT_EQ(ai->life, 0);
    EXPECT_TRUE(ai->DontCalcITonEndBool);
    EXPECT_EQ(OpponentAnim()->GetInteger("KO"), 21);
    EXPECT_TRUE(ending->KO_Bool);
    EXPECT_TRUE(ending->Player1WinsBool);
    EXPECT_FALSE(ending->TKO_Bool);
    EXPECT_FALSE(ending->WinnerBySubmission);
    EXPECT_EQ(ending->LastPunchInt, 18) << "the ending has the finishing attack";
    EXPECT_FALSE(controller->enabled);
    EXPECT_FALSE(touch->enabled);
    EXPECT_FALSE(Look(player1)->enabled);
    EXPECT_FALSE(Look(player2)->enabled);
    EXPECT_TRUE(player2->GetComponent<AICombat>()->NoAttacksAIBool2);
    EXPECT_FALSE(ai->TimerGO->activeSelf());
    EXPECT_EQ(ai->LifeText->text, "0");
    auto celebrates = [&] {
        Animator* a = PlayerAnim();
        return a->GetBool("CelebrationPunch") || a->IsInState(fight::kIdleLayer, "CelebrationPunch") ||
               a->GetNextAnimatorStateInfo(fight::kIdleLayer).name == "CelebrationPunch";
    };
    // The ending's slow motion has begun: the wait is 0.35 s of scaled time.
    const float scale = world().time().timeScale;
    // Dividing by the time scale turns scaled seconds into the running time RunFor expects. At a
    // scale of 0.5 the first wait lasts 0.6 s and reaches 0.3 s scaled, just short of 0.35; the
    // second brings it to 0.4.
    world().RunFor(0.3f / scale);
    EXPECT_FALSE(celebrates());
    world().RunFor(0.1f / scale);
    EXPECT_TRUE(celebrates()) << "the winner celebrates 0.35 s later";

    // Later hits only replay the fall.
    const int hits = ai->MultiHitCounter;
    // The fall is cleared so that the 999 can only come from the later hit. MultiHitCounter still
    // rises, but the finishing attack stays 18 because the hand-over happens once.
    OpponentAnim()->SetInteger("KO", 0);
    Hit(ai, -200, 13);
    EXPECT_EQ(ai->MultiHitCounter, hits + 1);
    EXPECT_FLOAT_EQ(ai->life, 0);
    EXPECT_EQ(OpponentAnim()->GetInteger("KO"), 999);
    EXPECT_EQ(ending->LastPunchInt, 18);
}

// The win flag stays false when the player is the victim, although KO_Bool is set just as for the
// opponent.
TEST_F(DamageTest, ThePlayerKnockedOutLosesAndHitsOnlyCountAfterwards) {
    Fresh(human, 100);
    Hit(human, -300, 13);
    EXPECT_TRUE(ending->KO_Bool);
    EXPECT_FALSE(ending->Player1WinsBool);
    EXPECT_EQ(PlayerAnim()->GetInteger("KO"), 999);
}

// Each of these strikes weighs 1, so with a limit of 3 the fourth takes the counter past it and
// starts the stun. From then on CriticalInt counts the landed hits, and the seventh knocks out. By
// the damage formula a -1 hit costs about 16 life, so eleven of them come nowhere near emptying
// 10000. The knockout sets both counters back to 0.
TEST_F(DamageTest, DuringAStunSevenLandedHitsKnockOutWithLifeLeft) {
    ai->MaxStepsCounter = 3;
    for (int i = 0; i < 4; ++i) Hit(ai, -1);
    ASSERT_TRUE(ai->CriticalDamageBool) << "the fourth hit passes the threshold";
    for (int i = 0; i < 6; ++i) Hit(ai, -1);
    EXPECT_EQ(ai->CriticalInt, 6);
    EXPECT_FALSE(ai->DontCalcITonEndBool);
    Hit(ai, -1);
    EXPECT_TRUE(ai->DontCalcITonEndBool);
    EXPECT_TRUE(ending->KO_Bool);
    EXPECT_EQ(ai->CriticalInt, 0);
    EXPECT_EQ(ai->CriticalCounter, 0);
}

TEST_F(DamageTest, StrikesFromAClinchWeighMoreAndBringTheDrops) {
    // The clinch is read from the animator's ground layer, so one frame has to pass for the state
    // to take effect. The assertion makes sure the layer has really left its empty state, or the
    // weights below would be those of ordinary strikes.
    PlayerAnim()->Play("ClinchIdleA", fight::kGroundLayer);
    Frames(1);
    ASSERT_FALSE(PlayerAnim()->IsInState(fight::kGroundLayer, fight::kNewState));
    Hit(ai, -1);
    EXPECT_EQ(ai->CriticalCounter, 4) << "the opponent takes 4";
    Hit(human, -1);
    EXPECT_EQ(human->CriticalCounter, 1) << "an ordinary strike of the opponent";
    EXPECT_TRUE(ai->WaterDropsAnimC->gameObject()->activeSelf());
    EXPECT_TRUE(ai->WaterDropsAnimC->GetCurrentStateName(0) == "Drops" ||
                ai->WaterDropsAnimC->GetNextAnimatorStateInfo(0).name == "Drops")
        << ai->WaterDropsAnimC->GetCurrentStateName(0);

    // During a stun three such strikes knock out.
    ai->MaxStepsCounter = 3;
    // The counter already stands at 4 from the first clinch strike, so with the limit lowered to 3
    // the next one is enough to start the stun.
    Hit(ai, -1);
    ASSERT_TRUE(ai->CriticalDamageBool);
    Hit(ai, -1);
    Hit(ai, -1);
    EXPECT_FALSE(ai->DontCalcITonEndBool);
    Hit(ai, -1);
    EXPECT_TRUE(ai->DontCalcITonEndBool);
}

// The hits are given to the opponent, yet the totals belong to the player who struck. Code 4 is
// counted as a punch, 13 and 104 as kicks, and all three as round hits. Only differences are
// compared, so earlier totals do not matter.
TEST_F(DamageTest, HitsCountForTheStrikersStatistics) {
    InputScript* striker = Input(player1);
    const int punches = striker->TotalPunches, kicks = striker->TotalKicks, round = striker->RoundHits;
    Hit(ai, -1, 4);
    Hit(ai, -1, 13);
    Hit(ai, -1, 104);
    EXPECT_EQ(striker->TotalPunches, punches + 1);
    EXPECT_EQ(striker->TotalKicks, kicks + 2);
    EXPECT_EQ(striker->RoundHits, round + 3);
    EXPECT_EQ(ai->HardKickCounter, 0) << "the crowd cheered at the second kick in a row";
}

// KO_Bool is still set, but the lesson's hook is called once in place of the end scene, which is
// why the finishing attack remains 0.
TEST_F(DamageTest, TheTutorialsKnockoutEndsItsLessonNotTheFight) {
    GameObject* tutorial = world().CreateGameObject("Tutorial");
    auto* probe = tutorial->AddComponent<TutorialProbe>();
    ai->TutorialBool = true;
    ai->Tutorial_GO = tutorial;
    Fresh(ai, 100);
    Hit(ai, -500, 1);
    EXPECT_EQ(probe->criticalEnds, 1);
    EXPECT_TRUE(ending->KO_Bool);
    EXPECT_EQ(ending->LastPunchInt, 0) << "no hand-over to the ending";
    EXPECT_FLOAT_EQ(ai->RecorveryDamage, 0) << "nothing recoverable in the tutorial";

    // While the critical lesson is off, hits feed no counter.
    human->TutorialBool_Critical = true;
    Hit(human, -1);
    EXPECT_EQ(human->CriticalCounter, 0);
}

// ---- ground hits ----

TEST_F(DamageTest, AGroundHitCostsThreeMoreAndBooksMoreRecovery) {
    Fresh(ai, 10000);
    ai->DefenceValue = 0.5f;
    GroundHit(ai, -100, 2);
    EXPECT_FLOAT_EQ(ai->life, 10000 - 53);
    EXPECT_FLOAT_EQ(ai->RecorveryDamage, 53 * 0.65f);
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 131);
    EXPECT_EQ(ai->KOInteger, 201);
    GroundHit(ai, -100, 4);
    EXPECT_EQ(OpponentAnim()->GetInteger("Passiv"), 132);
    EXPECT_EQ(ai->KOInteger, 203);

    // A hit on the player counts towards the opponent's ground specials.
    auto* combat = player2->GetComponent<AICombat>();
    const int specials = combat->SpecialAttackPunches;
    GroundHit(human, -1, 1);
    EXPECT_EQ(combat->SpecialAttackPunches, specials + 1);

    // The hit costs 903, and 65 percent of that would be about 587, so the cap of 500 applies. The
    // remaining 97 life keeps the fight going.
    Fresh(ai, 1000);
    GroundHit(ai, -900, 1);
    EXPECT_NEAR(ai->RecorveryDamage, 500, 1e-3f) << "capped at half the start life";
}

// The flag protects against one hit only and is cleared by it. The second hit meets a fighter with
// 10 life and no protection, so it finishes on the ground.
TEST_F(DamageTest, ATakedownThatWouldFinishLeavesTenLife) {
    Fresh(human, 100);
    human->DoNot_KO_HIM_Now = true;
    GroundHit(human, -500, 0);
    EXPECT_FLOAT_EQ(human->life, 10);
    EXPECT_FALSE(human->DoNot_KO_HIM_Now);
    EXPECT_FALSE(human->DontCalcITonEndBool);
    GroundHit(human, -500, 1);
    EXPECT_TRUE(human->DontCalcITonEndBool) << "the next ground hit can finish";
    EXPECT_FALSE(ending->Player1WinsBool);
    EXPECT_TRUE(ending->EndingOnGroundBool);
}

// Strikes 1 and 2 finish by technical knockout and 3 and 4 by submission, each handing over 199
// plus its number. Code 500 hands over 501; 700 and 0 hand over the stored attack, here the preset
// 7. A loser defending in a clinch turns 700 into a plain knockout, though the ending still counts
// as one on the ground.
TEST_F(DamageTest, AGroundFinishIsATechnicalKnockoutOrASubmission) {
    struct Case {
        int passiv;
        bool clinchDefender;
        bool tko, submission, ko;
        int handedOver;
    };
    const Case cases[] = {
        {1, false, true, false, false, 200},  {2, false, true, false, false, 201},
        {3, false, false, true, false, 202},  {4, false, false, true, false, 203},
        {500, false, false, true, false, 501}, {700, false, false, true, false, 7},
        {0, false, false, true, false, 7},    {700, true, false, false, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passiv << (c.clinchDefender ? " clinch defender" : ""));
        // The end flags and the disabled components would carry over from the previous row, so the
        // scene is loaded anew and the pointers used below are taken from it.
        LoadFightWithControls();
        ai = Health(player2);
        Fresh(ai, 5);
        ai->KOInteger = 7;
        ending = world().Find("GameLogic")->GetComponent<Ending>();
        if (c.clinchDefender) {
            OpponentAnim()->Play("ClinchIdleDefnder", fight::kGroundLayer);
            Frames(1);
        }
        GroundHit(ai, -100, c.passiv);
        EXPECT_TRUE(ai->DontCalcITonEndBool);
        EXPECT_EQ(ending->TKO_Bool, c.tko);
        EXPECT_EQ(ending->WinnerBySubmission, c.submission);
        EXPECT_EQ(ending->KO_Bool, c.ko);
        EXPECT_TRUE(ending->EndingOnGroundBool);
        EXPECT_TRUE(ending->Player1WinsBool);
        EXPECT_EQ(ending->LastPunchInt, c.handedOver);
        EXPECT_FALSE(player2->GetComponent<AICombat>()->enabled);
        if (c.passiv == 500 || c.passiv == 700) {
            EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 501);
        }
    }
}

// Each -100 costs 103 despite the guard, so life goes 1000, 897, 794. The guard is raised again
// for the last hit, so the fight has to end on a blow that was blocked, not just on an open one.
TEST_F(DamageTest, ABlockedGroundHitThatEmptiesLifeStillEndsTheFight) {
    Fresh(ai, 1000);
    OpponentAnim()->SetBool("BlockUp", true);
    GroundHit(ai, -100, 1);
    EXPECT_FLOAT_EQ(ai->life, 897) << "a guard on the ground takes the damage";
    EXPECT_EQ(ai->BlockCounter, 1);
    GroundHit(ai, -100, 1);
    EXPECT_FALSE(OpponentAnim()->GetBool("BlockUp")) << "the second breaks it";
    EXPECT_TRUE(Logged("BREAK BLOCK!"));
    OpponentAnim()->SetBool("BlockUp", true);
    GroundHit(ai, -2000, 1);
    EXPECT_FLOAT_EQ(ai->life, 0);
    EXPECT_TRUE(ai->DontCalcITonEndBool);
    EXPECT_TRUE(ending->TKO_Bool);
    EXPECT_TRUE(ending->Player1WinsBool);
}

// A hit of -990 costs 993 and would leave 7 of 1000 life; strikes 3 and 4 lift that to the floor
// of 50. With the player on top the opponent gets no floor, so the same strike finishes him from
// 50.
TEST_F(DamageTest, ANearlyBeatenFighterIsHeldAtFivePercentBySomeGroundStrikes) {
    // The player lies at the bottom: the floor holds for either victim.
    Fresh(ai, 1000);
    player2->GetComponent<Tackle>()->Player1_LAY_On_Ground_Bool = true;
    GroundHit(ai, -990, 3);
    EXPECT_FLOAT_EQ(ai->life, 50);
    // The player on top: only the player is held.
    player2->GetComponent<Tackle>()->Player1_LAY_On_Ground_Bool = false;
    GroundHit(ai, -990, 3);
    EXPECT_TRUE(ai->DontCalcITonEndBool);
    Fresh(human, 1000);
    GroundHit(human, -990, 4);
    EXPECT_FLOAT_EQ(human->life, 50);
    GroundHit(human, -990, 2);
    EXPECT_TRUE(human->DontCalcITonEndBool) << "strikes 1 and 2 are not held";
}

}  // namespace
}  // namespace mma

// The opponent: its strike choices and combinations, specials, guard, footwork by distance, and
// the dealing of the player's special buttons.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/touch_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/rounds/start_script.h"
#include "foundation/play_single_audio.h"
#include "platform/media/audio_source.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "fight/ending/ending.h"
#include "tests/fight/strikes_test_support.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Two bare fighters with the fight's animator and the parts the opponent reads; nothing else in
// the world draws random numbers, so scripted draws reach the opponent in order.
class OpponentTest : public test::WorldTest {
protected:
    // Plain pointers to objects that the test's world creates, so they are good only as long as
    // that world is.
    struct Fighter {
        GameObject* root;
        Animator* animator;
        InputScript* input;
        HealthScript* health;
        LookAtScript* look;
    };

    // The scripts are wired by hand and left disabled, so they make no decisions on their own
    // frames until a test enables them; many tests call their methods directly instead. The human
    // stands at z = 1 and the opponent at the origin.
    OpponentTest() {
        human = MakeFighter("Player1", {0, 0, 1});
        ai = MakeFighter("Player2", {0, 0, 0});
        middle = world().CreateGameObject("RingMiddle");
        combat = ai.root->AddComponent<AICombat>();
        movement = ai.root->AddComponent<AIMovement>();
        combat->enabled = false;
        movement->enabled = false;
        combat->AI_Animator = ai.animator;
        combat->Player1Animator = human.animator;
        combat->AIMovement = movement;
        combat->playerLookAtScript = human.look;
        combat->AI_Inputscript = ai.input;
        combat->AI_HealthScript = ai.health;
        combat->AI_LoockAtScript = ai.look;
        combat->player1HealthScript = human.health;
        movement->AI_AnimC = ai.animator;
        movement->OtherPlayer = human.root;
        movement->RingMiddle = middle->transform();
    }

    // Input, health and look scripts are disabled too, so a value that a test writes into their
    // fields is not overwritten by their own updates.
    Fighter MakeFighter(const std::string& name, Vector3 at) {
        Fighter f{};
        f.root = world().CreateGameObject(name);
        f.root->transform()->SetPosition(at);
        f.animator = f.root->AddComponent<Animator>();
        f.animator->SetController(fight::kFighterController);
        f.input = f.root->AddComponent<InputScript>();
        f.health = f.root->AddComponent<HealthScript>();
        f.look = f.root->AddComponent<LookAtScript>();
        f.input->enabled = false;
        f.health->enabled = false;
        f.look->enabled = false;
        f.health->energy = f.health->StartEnergy = 100;
        f.health->MaxStepsCounter = 12;
        return f;
    }

    // Switches the logic on and lets it start, on the frame before its next decision step.
    void StartCombat() {
        // The first frame lets the script start. Setting the frame counter to 0 after it lines the
        // decision steps up with the test, so that Frames(5) is one decision step of 5/60 s.
        combat->enabled = true;
        Frames(1);
        combat->notEveryFrame = 0;
    }
    void StartMovement() {
        movement->enabled = true;
        Frames(1);
        movement->notEveryFrame = 0;
    }
    // The opponent starts at the origin, so the z coordinate is also the distance between the two,
    // as long as the opponent has not moved.
    void PlaceHuman(float distance) { human.root->transform()->SetPosition({0, 0, distance}); }
    int Attack() const { return ai.animator->GetInteger("Attack"); }
    bool Bool(const char* name) const { return ai.animator->GetBool(name); }
    // A decision is recognised by the bounds of its integer draw: 1499 to 20499 is a strike
    // choice, 1499 to 7499 the random strike of a combination, 0 to 10000 the clinch roll and 1 to
    // 25 a footwork choice. If the bounds change in the game code, the counts here drop to 0.
    int DrawsOf(int a, int b) {
        int n = 0;
        for (const Random::Draw& d : world().random().Draws())
            if (d.isInt && d.a == a && d.b == b) ++n;
        return n;
    }

    Fighter human{}, ai{};
    GameObject* middle = nullptr;
    AICombat* combat = nullptr;
    AIMovement* movement = nullptr;
};

// ---- strike choices ----

TEST_F(OpponentTest, AggressionDecidesHowOftenTheNearBandChooses) {
    // The two cases are the ends of the scale: at 1.95 each of the 36 steps makes a choice, at 0
    // only one step in the 3 s does.
    struct Case {
        float aggression;
        int choicesIn3s;
    };
    // 3 s of frames is 36 decision steps of 5/60 s each.
    for (const Case c : {Case{1.95f, 36}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.aggression);
        combat->MoreAgressivF = c.aggression;
        combat->AttackTimer = 0;
        combat->NoAttacksAIBool2 = true;  // only the choice is counted here, no strike is thrown
        movement->Distance = 1.0f;
        StartCombat();
        world().random().ClearDraws();
        // Strikes are allowed only now, after the start frame has passed and the draw log has been
        // emptied, so the count covers just the 180 frames below.
        combat->NoAttacksAIBool2 = false;
        // The strikes would start clips; a choice is seen as its draw of 1-20.
        combat->BlockingBool = false;
        ai.health->energy = 100;
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            // Each frame undoes what a choice may have left behind: the strike, the running clip,
            // the combination lock and the guard. Any of these could hold back the next choice,
            // and the count would then measure them and not the aggression.
            ai.animator->SetInteger("Attack", 0);
            ai.animator->Rebind();
            combat->NoMoreAttack = false;
            combat->BlockingBool = false;
        }
        EXPECT_EQ(DrawsOf(1499, 20499), c.choicesIn3s);
        // Switching off for a frame lets the second case go through StartCombat again with its own
        // aggression.
        combat->enabled = false;
        Frames(1);
    }
}

// The value of "Attack" on every frame where it changed, with the time since the start.
std::vector<std::pair<float, int>> Record(World& world, Animator* a, float seconds) {
    // The list starts with the value at time 0, so a strike that was set before the first frame is
    // recorded too. Equal values on successive frames collapse into one entry.
    std::vector<std::pair<float, int>> changes{{0.0f, a->GetInteger("Attack")}};
    float t = 0;
    while (t < seconds) {
        world.RunFrames(1, 1.0f / 60);
        // The time is a sum of float steps, which is why the checks on it allow one frame plus
        // 1e-4.
        t += 1.0f / 60;
        const int v = a->GetInteger("Attack");
        if (v != changes.back().second) changes.emplace_back(t, v);
    }
    return changes;
}

TEST_F(OpponentTest, ChoiceSixThrowsABodyHookAHookAndARandomStrike) {
    movement->Distance = 1.0f;
    combat->RandomAttack = 6;
    combat->CombatAI3();
    EXPECT_TRUE(combat->NoMoreAttack);
    const auto changes = Record(world(), ai.animator, 1.0f);
    // The body hook with the first hand, the hook with the other, then the drawn strike.
    std::vector<int> values;
    // Zeros are the rest between strikes and are dropped; what is left is the order of the
    // strikes.
    for (const auto& [t, v] : changes)
        if (v != 0) values.push_back(v);
    ASSERT_EQ(DrawsOf(1499, 7499), 1);
    int drawn = 0;
    for (const Random::Draw& d : world().random().Draws())
        if (d.isInt && d.a == 1499 && d.b == 7499) drawn = static_cast<int>(d.result) / 1000;
    // The integer division maps the draw to a strike number: 1499 gives 1 and 7498 gives 7. The
    // two ends are rarer than the rest, since only 501 values from 1499 to 1999 give 1, while 2000
    // to 2999 are a full thousand for 2.
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 7);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 9);
    EXPECT_EQ(values[1], 5);
    EXPECT_EQ(values[2], drawn);
    for (const auto& [t, v] : changes) {
        if (v == 5) {
            EXPECT_NEAR(t, 0.25f, 1.0f / 60 + 1e-4f);
        }
    }
    // The last change is due 0.75 s in, inside the recorded second, so the lock must be off again
    // by the end of the recording.
    EXPECT_NEAR(changes.back().first, 0.75f, 1.0f / 60 + 1e-4f);
    EXPECT_FALSE(combat->NoMoreAttack);
}

TEST_F(OpponentTest, AnUppercutStandsAloneAndAHitCutsACombinationShortWithoutLockingTheOpponent) {
    movement->Distance = 1.0f;
    combat->RandomAttack = 3;
    combat->CombatAI3();
    EXPECT_EQ(Attack(), 3);
    // A single strike takes no lock; only the combinations hold NoMoreAttack while their later
    // strikes are pending.
    EXPECT_FALSE(combat->NoMoreAttack);

    ai.animator->SetInteger("Attack", 0);
    combat->RandomAttack = 1;  // jab, then a jab and a drawn strike
    combat->CombatAI3();
    EXPECT_EQ(Attack(), 4) << "the hands alternate after the uppercut";
    combat->NoAttacksAIBool2 = true;  // a knock-down in between
    // A full second is longer than a whole combination takes, so the lock has had time to be
    // released. If it stayed set after an interrupted combination, the opponent could not attack
    // again.
    Frames(60);
    EXPECT_FALSE(combat->NoMoreAttack);
    // The log was not cleared in this test, so the count also shows that the uppercut drew no
    // follow-up strike.
    EXPECT_EQ(DrawsOf(1499, 7499), 0);
}

TEST_F(OpponentTest, SpecialsNeedFiveLandedStrikesEachAndAnEmptyListThrowsAJab) {
    struct Case {
        bool kick;
        int landed;           // punches + kicks (or + special kicks performed) landed so far
        std::vector<int> list;
        int attack;           // what "Attack" becomes
        bool performed;
    };
    // Four specials are already done, so the next one needs 4 * 5 = 20 landed strikes: 19 gives a
    // jab, 20 the first entry of the list. With 40 landed and an empty list the result is still a
    // jab, and no special is counted.
    const Case cases[] = {
        {false, 19, {100, 101}, 1, false}, {false, 20, {100, 101}, 100, true}, {false, 40, {}, 1, false},
        {true, 19, {13, 14}, 1, false},    {true, 20, {13, 14}, 13, true},     {true, 40, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kick " << c.kick << " landed " << c.landed);
        ai.animator->Rebind();
        // The hands alternate, so this is reset to make the fallback jab come out as 1 in each
        // case and not as 4.
        combat->LastPunchLeftBool = false;
        combat->SuperPunchesCounter2 = 4;  // the 5th special
        combat->SuperPunchesCounter = combat->SuperKicksCounter = 0;
        ai.input->TotalPunches = c.landed;
        ai.input->TotalKicks = 0;
        combat->counterinty = 0;
        (c.kick ? combat->SuperKicksF : combat->SuperPunchesF) = c.list;
        movement->Distance = 3.0f;  // out of combination reach
        c.kick ? combat->RandomSuperKick() : combat->RandomSuperHit();
        EXPECT_EQ(Attack(), c.attack);
        // Only a performed special raises the count, and with it the number of landed strikes the
        // next one needs. A fallback jab leaves it at 4.
        EXPECT_EQ(combat->SuperPunchesCounter2, c.performed ? 5 : 4);
        if (c.performed) {
            // A special punch adds one to the landed punches, while a special kick is counted in
            // counterinty.
            EXPECT_EQ(c.kick ? combat->counterinty : ai.input->TotalPunches - c.landed, 1);
        }
    }

    // The list cycles back to its start.
    combat->SuperPunchesF = {100, 101};
    // Index 1 is the last of two entries: 101 is thrown and the index returns to 0. The 100 landed
    // punches are far above the 20 still needed, as the last case above left the special count at
    // 4.
    combat->SuperPunchesCounter = 1;
    ai.input->TotalPunches = 100;
    combat->RandomSuperHit();
    EXPECT_EQ(Attack(), 101);
    EXPECT_EQ(combat->SuperPunchesCounter, 0);
}

TEST_F(OpponentTest, TheBlockChanceIsAPercentageOfTheRoll) {
    combat->Blockchance = 60;
    struct Case {
        int roll;
        bool up;
    };
    // The guard goes up when the roll is below the chance. At 60 the rolls 0 to 59 succeed, which
    // is 60 of 100, and 60 itself fails.
    for (const Case c : {Case{59, true}, Case{60, false}, Case{0, true}, Case{99, false}}) {
        SCOPED_TRACE(c.roll);
        combat->BlockingBool = false;
        ai.animator->SetBool("BlockUp", false);
        // A failed roll may leave the second scripted value unused, and it would then be taken as
        // the roll of the next case.
        world().random().ClearScript();
        world().random().Script({static_cast<double>(c.roll), 42});
        combat->RandomBlock(1);
        EXPECT_EQ(combat->BlockingBool, c.up);
        EXPECT_EQ(Bool("BlockUp"), c.up);
        if (c.up) {
            // The second draw is in hundredths of a second: 42 becomes 0.42.
            EXPECT_FLOAT_EQ(combat->RandomBlockChanceTimer, 0.42f);
        }

        combat->BlockingBool = false;
        world().random().ClearScript();
        world().random().Script({static_cast<double>(c.roll), 7});
        combat->LowKickBlock();
        EXPECT_EQ(combat->BlockingBool, c.up) << "low kick";
    }
}

TEST_F(OpponentTest, TheGuardDropsAfterItsTimeAndWhenTheHumanIsStunned) {
    StartCombat();
    combat->NoAttacksAIBool2 = true;
    combat->BlockingBool = true;
    combat->BlockTimer = 0;
    // The guard lasts 0.25 s longer than the drawn time. Eight steps of 5/60 s are 0.67 s and keep
    // it up, ten steps are 0.83 s and have dropped it.
    combat->RandomBlockChanceTimer = 0.5f;  // 0.75 s of guard
    ai.animator->SetBool("BlockUp", true);
    Frames(5 * 8);  // 0.67 s
    EXPECT_TRUE(combat->BlockingBool);
    Frames(5 * 2);
    EXPECT_FALSE(combat->BlockingBool);
    EXPECT_FALSE(Bool("BlockUp"));

    combat->BlockingBool = true;
    ai.animator->SetBool("BlockUp", true);
    // A stunned human ends the guard within one decision step, long before its time is up, and the
    // attack timer is put to 4.
    human.input->NoPunchesKnockedOn = true;
    Frames(5);
    EXPECT_FALSE(combat->BlockingBool);
    EXPECT_FLOAT_EQ(combat->AttackTimer, 4);
}

TEST_F(OpponentTest, ACounterThrowsASpecialOnlyAfterSixLandedPunches) {
    combat->SuperPunchesF = {100};
    combat->SuperKicksF = {13};
    struct Case {
        int random;
        int punches;
        int attack;
    };
    // The choice picks the kind, 19 for the punch list and 20 for the kick list. Five landed
    // punches are not enough for either, so Attack stays 0 although the guard is dropped all the
    // same.
    for (const Case c : {Case{19, 6, 100}, Case{20, 6, 13}, Case{19, 5, 0}, Case{20, 5, 0}}) {
        SCOPED_TRACE(c.random);
        ai.animator->SetInteger("Attack", 0);
        combat->BlockingBool = true;
        // A performed special raises this count, so it goes back to 0 to give each case the same
        // starting point.
        combat->SuperPunchesCounter2 = 0;
        ai.input->TotalPunches = c.punches;
        combat->RandomAttack = c.random;
        combat->CombatAI_Counter();
        EXPECT_FALSE(combat->BlockingBool) << "the counter always drops the guard";
        EXPECT_EQ(Attack(), c.attack);
    }
}

TEST_F(OpponentTest, TheClinchTryNeedsTheStyleTheRollAndTheLandedPunches) {
    auto* ring = middle->AddComponent<MidPosition>();
    ring->enabled = false;
    ring->PlayersInTheRing = 2;
    combat->MidPositionScript = ring;
    combat->GroundFighterInt = 2;  // more than 30 landed punches, two clinches a fight
    combat->RandomGroundF = 70;
    human.health->SpecialGenerationList = {"P", "CD"};
    // The look script is disabled and does not measure, so its distance is set by hand to agree
    // with the position of the human.
    ai.look->Distance = 1.0f;
    PlaceHuman(1.0f);
    StartCombat();
    combat->NoAttacksAIBool2 = true;  // no strike choices in between

    struct Case {
        int punches;
        int roll;
        bool clinch;
    };
    // The successful case must come last, because the checks after the loop read the state that
    // its clinch leaves behind.
    for (const Case c : {Case{30, 0, false}, Case{31, 4500, false}, Case{31, 4000, true}}) {
        SCOPED_TRACE(testing::Message() << c.punches << " " << c.roll);
        ai.input->TotalPunches = c.punches;
        // The timer is put where the next decision step may try a clinch. A try resets it to below
        // -29 even when the roll fails, so more than 48 has to build up before it stands at 19.5
        // again.
        combat->GroundTimerF = 19.5f;
        combat->NoEventBool = false;
        world().random().ClearDraws();
        world().random().ClearScript();
        world().random().Script({static_cast<double>(c.roll)});
        Frames(5);
        // With too few landed punches the roll is not made at all, so no random number is used up.
        EXPECT_EQ(DrawsOf(0, 10000), c.punches > 30 ? 1 : 0);
        EXPECT_EQ(ai.animator->GetInteger("SubmissionInt"), c.clinch ? 200 : 0);
        if (c.punches > 30) {
            EXPECT_LT(combat->GroundTimerF, -29);
        }
    }
    // The two fighters get matching numbers, 200 for the one who starts the clinch and 201 for the
    // other, and both are barred from further events. They are also moved from 1.0 to 0.8 apart.
    EXPECT_EQ(human.animator->GetInteger("SubmissionInt"), 201);
    EXPECT_TRUE(combat->NoEventBool);
    EXPECT_TRUE(human.input->NoEventBool);
    EXPECT_FALSE(movement->enabled);
    EXPECT_EQ(combat->ClinchTwice2, 1);
    EXPECT_NEAR(Vector3::Distance(ai.root->transform()->position(), human.root->transform()->position()), 0.8f, 1e-4f);

    // One clinch a round.
    combat->NoEventBool = false;
    combat->GroundTimerF = 19.5f;
    ai.animator->SetInteger("SubmissionInt", 0);
    world().random().ClearScript();
    // A roll of 0 would pass, since 4000 did, and the timer and event flag are set up again. Only
    // the clinch already made in this round can stop this one.
    world().random().Script({0});
    Frames(5);
    EXPECT_EQ(ai.animator->GetInteger("SubmissionInt"), 0);
    EXPECT_EQ(combat->ClinchTwice2, 1);
}

// ---- footwork ----

TEST_F(OpponentTest, TheDistanceBandsPickTheStep) {
    StartMovement();
    struct Case {
        float distance;
        const char* step;
    };
    // The border between the big and the normal step lies somewhere between 2.3 and 2.6; below the
    // outer bands the step is drawn at random.
    for (const Case c : {Case{2.6f, "BigStepForward"}, Case{2.3f, "StepForward"}}) {
        SCOPED_TRACE(c.distance);
        PlaceHuman(c.distance);
        // The timer is set past its wait, so the next decision step acts at once.
        movement->Timer = 1;
        Frames(5);
        EXPECT_TRUE(Bool(c.step));
        EXPECT_NEAR(movement->Distance, c.distance, 1e-4f);
    }
    PlaceHuman(1.0f);
    movement->Timer = 1;
    world().random().ClearDraws();
    Frames(5);
    // The upper bound of an integer draw is left out, so 1 to 25 gives the numbers 1 to 24.
    EXPECT_EQ(DrawsOf(1, 25), 1) << "one of the 24 close-range choices";
    EXPECT_GE(movement->RandomMovementInt, 1);
    EXPECT_LE(movement->RandomMovementInt, 24);
    EXPECT_FALSE(Bool("BigStepForward"));
}

TEST_F(OpponentTest, AKnockedOpponentHoldsAFullGuardWithProbability801In1000) {
    combat->Blockchance = 40;
    combat->enabled = true;
    // The start of the combat script hands its guard chance to the movement script, which falls
    // back to it when the guard roll fails. Without this frame the 40 expected below would not be
    // there.
    Frames(1);  // its start keeps the normal guard chance
    combat->enabled = false;
    ASSERT_FLOAT_EQ(movement->StartBlockChance, 40);
    StartMovement();
    ai.input->NoPunchesKnockedOn = true;
    PlaceHuman(1.0f);
    struct Case {
        int stepCounter;
        int roll;
        float guard;
    };
    // The full guard comes for rolls up to and including 800, which are 801 values from 0. With a
    // step counter of 100 the limit is 700. Each pair of cases stands on both sides of its limit.
    for (const Case c : {Case{0, 800, 100}, Case{0, 801, 40}, Case{100, 700, 100}, Case{100, 701, 40}}) {
        SCOPED_TRACE(testing::Message() << c.stepCounter << " " << c.roll);
        movement->StepCounter = c.stepCounter;
        movement->Add_ExtraTime = 0;
        movement->Timer = 1;
        ai.animator->SetBool("Injured", false);
        // Two draws are used in order: 12 as the footwork choice, then the roll for the guard.
        world().random().Script({12, static_cast<double>(c.roll)});
        Frames(5);
        EXPECT_TRUE(Bool("Injured"));
        EXPECT_FLOAT_EQ(combat->Blockchance, c.guard);
        EXPECT_FLOAT_EQ(movement->Add_ExtraTime, c.guard == 100 ? 2.0f : 0.0f);
    }

    // After a full guard it waits 2.65 s before its next decision.
    movement->StepCounter = 0;
    movement->Add_ExtraTime = 0;
    movement->Timer = 1;
    world().random().Script({12, 0});
    Frames(5);
    ASSERT_FLOAT_EQ(movement->Add_ExtraTime, 2);
    world().random().ClearDraws();
    // The wait is 2 s of extra time on top of 0.65 s. 31 steps make 2.58 s and must bring no
    // decision; two more make 2.75 s and must bring exactly one.
    Frames(5 * 31);  // 2.58 s
    EXPECT_EQ(DrawsOf(1, 25), 0);
    Frames(5 * 2);
    EXPECT_EQ(DrawsOf(1, 25), 1);
}

TEST_F(OpponentTest, ATiredOpponentStepsAwayEveryQuarterSecond) {
    StartMovement();
    ai.health->energy = 25;
    PlaceHuman(2.0f);
    // The opponent faces +z from the origin, so a middle at x = 3 lies to its right and the big
    // step right leads towards it.
    middle->transform()->SetPosition({3, 0, 0});
    int decisions = 0;
    for (int step = 0; step < 12; ++step) {  // 1 s
        // The bool is cleared before each step, so finding it set means that a new decision was
        // made and not that an old step still holds.
        ai.animator->SetBool("BigStepRight", false);
        Frames(5);
        if (Bool("BigStepRight")) ++decisions;
    }
    // Three steps add up to 0.25 s, which does not yet exceed the wait, so each decision falls on
    // the fourth step: 12 / 4 = 3.
    EXPECT_EQ(decisions, 3) << "after each 0.25 s: at 0.33, 0.67 and 1.0 s";
    EXPECT_FLOAT_EQ(movement->ringmiddleDistance, 3);

    middle->transform()->SetPosition({1, 0, 0});
    movement->Timer = 1;
    Frames(5);
    EXPECT_TRUE(Bool("BigStepBackward")) << "near the middle it backs off";
    // The stunned human outweighs both the low energy and the nearness of the middle, which made
    // it back off just before.
    human.input->NoPunchesKnockedOn = true;
    movement->Timer = 1;
    Frames(5);
    EXPECT_TRUE(Bool("BigStepForward")) << "a stunned human is closed in on";
}

TEST_F(OpponentTest, CloseRangeChoicesTable) {
    StartMovement();
    // The script is switched off once it has started, so that only the direct calls of MoveRandom2
    // below make choices.
    movement->enabled = false;
    // At 100 any guard roll would succeed, so a guard that stays down in the table means that no
    // roll was made.
    combat->Blockchance = 100;
    ai.look->Distance = 1.5f;  // an approach steps forward
    struct Case {
        int choice;
        std::vector<double> draws;
        const char* step;
        bool guard;
    };
    const Case cases[] = {
        {1, {}, "StepRight", false},
        {3, {}, "StepLeft", false},
        {8, {2000}, "BigStepRight", false},          // escape 2
        {9, {1000}, "StepLeft", false},              // defensive 1
        {19, {}, "StepForward", false},
        {7, {}, "StepForward", false},               // no temperament: no block roll
        {20, {}, "StepRight", false},                // far from the middle
    };
    middle->transform()->SetPosition({5, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Step bools stay set until they are cleared. Without the reset, a step from an earlier
        // case could satisfy the check of this one.
        movement->ResetMovement();
        combat->BlockingBool = false;
        world().random().Script(c.draws);
        movement->RandomMovementInt = c.choice;
        movement->MoveRandom2();
        EXPECT_TRUE(Bool(c.step));
        EXPECT_EQ(combat->BlockingBool, c.guard);
    }
    // A defensive temperament rolls for the guard after an approach.
    movement->DefensivBool = true;
    movement->ResetMovement();
    // The first draw, 50, is below the chance of 100 and raises the guard; the second, 30, becomes
    // 0.3 s.
    world().random().Script({50, 30});
    movement->RandomMovementInt = 2;
    movement->MoveRandom2();
    EXPECT_TRUE(Bool("StepForward"));
    EXPECT_TRUE(combat->BlockingBool);
    EXPECT_FLOAT_EQ(combat->RandomBlockChanceTimer, 0.3f);
}

TEST_F(OpponentTest, AStepClipCarriesTheFighterAlongItsFacingWhileItsBoolHolds) {
    // A turn of 90 degrees about y takes the forward direction from +z to +x, so the way covered
    // shows up in x while z stays 0.
    ai.root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    ai.animator->applyRootMotion = true;
    ai.animator->SetBool("StepForward", true);
    Frames(27);  // one play of 0.45 s
    EXPECT_NEAR(ai.root->transform()->position().x, 0.3f, 0.02f);
    EXPECT_NEAR(ai.root->transform()->position().z, 0.0f, 1e-4f);
    Frames(33);
    // After 60 frames the clip has played more than twice; 0.35 is just above the 0.3 of one play,
    // so passing it proves a second one.
    EXPECT_GT(ai.root->transform()->position().x, 0.35f) << "it steps again while the bool holds";
    ai.animator->SetBool("StepForward", false);
    // These frames let the running clip finish after its bool has dropped. The position is read
    // only then and must hold for another second.
    Frames(30);
    const float x = ai.root->transform()->position().x;
    Frames(60);
    EXPECT_FLOAT_EQ(ai.root->transform()->position().x, x);

    human.animator->SetBool("BigStepBackward", true);  // without root motion a clip moves nobody
    Frames(60);
    EXPECT_FLOAT_EQ(human.root->transform()->position().z, 1.0f);
}

// ---- special buttons ----

class DealingTest : public OpponentTest {
protected:
    // The opponent's health script is the dealer: hits on the opponent light buttons for the
    // human, so it writes into the human's input script. It stays disabled, and the tests call its
    // dealing methods directly.
    DealingTest() {
        dealer = ai.health;
        dealer->Other_Inputscript = human.input;
        dealer->SuperPunchIntervall = 5;
        for (int i = 0; i < 3; ++i) {
            buttons[i] = world().CreateGameObject("SuperPunchBtn" + std::to_string(i + 1));
            buttons[i]->AddComponent<Image>();
            buttons[i]->SetActive(false);
        }
        dealer->SuperPunchBtn1 = buttons[0];
        dealer->SuperPunchBtn2 = buttons[1];
        dealer->SuperPunchBtn3 = buttons[2];
        for (const char* path : {"MoveSprites/Backfist Left", "MoveSprites/Backfist Right", "MoveSprites/Elbow Left",
                                 "GroundSprites/Slam Takedown"})
            sprites.push_back(world().Get<Resources>().Load<Sprite>(path));
        dealer->PunchImage = {sprites[0], sprites[1]};
        dealer->KickImage = {sprites[2]};
        dealer->GroundImage = {sprites[3]};
        bar = world().CreateGameObject("KickBarOtherPlayer")->AddComponent<Image>();
        // A width of 500 over an interval of 5 hits makes 100 for each hit.
        bar->gameObject()->AddComponent<RectTransform>()->sizeDelta = {500, 20};
        dealer->KickBarOtherPlayer = bar;
    }
    // Gives null for a button that has had no image put on it, which the test of the empty lists
    // relies on.
    Sprite* SpriteOn(int i) { return buttons[i]->GetComponent<Image>()->sprite.get(); }
    void Hits(int n) {
        for (int i = 0; i < n; ++i) dealer->DealStandUpSpecial();
    }

    HealthScript* dealer = nullptr;
    GameObject* buttons[3]{};
    // Kept in the order of the paths: 0 and 1 are the punches, 2 the kick and 3 the ground move.
    std::vector<Ref<Sprite>> sprites;
    Image* bar = nullptr;
};

TEST_F(DealingTest, EveryFifthHitLightsTheNextButtonByTheStyleOrder) {
    dealer->SpecialGenerationList = {"P", "K", "G"};
    dealer->SetUpSpecialBars();
    EXPECT_FLOAT_EQ(dealer->SuperBarMultiplicator, 100);
    Hits(4);
    EXPECT_FALSE(buttons[0]->activeSelf());
    // Four hits make 4 * 100 = 400. The fifth lights the button and sets the bar back to 0 without
    // showing it full.
    EXPECT_FLOAT_EQ(bar->GetComponent<RectTransform>()->sizeDelta.x, 400);
    Hits(1);  // 5
    EXPECT_TRUE(buttons[0]->activeSelf());
    // The number tells what a press does: "P" is 1, "K" 2, "G" 3, "CD" 4 and "CK" 5. For a punch
    // or kick a second field gives the index of the move in its list.
    EXPECT_EQ(human.input->SuperBtn1Int, 1);
    EXPECT_EQ(human.input->Punch_ID1, 0);
    EXPECT_EQ(SpriteOn(0), sprites[0].get());
    EXPECT_FLOAT_EQ(bar->GetComponent<RectTransform>()->sizeDelta.x, 0);
    Hits(5);  // 10
    EXPECT_TRUE(buttons[1]->activeSelf());
    EXPECT_EQ(human.input->SuperBtn2Int, 2);
    EXPECT_EQ(human.input->Kick_ID2, 0);
    Hits(5);  // 15
    EXPECT_TRUE(buttons[2]->activeSelf());
    EXPECT_EQ(human.input->SuperBtn3Int, 3);
    // A ground special also hands over the button object itself, which a punch or kick does not.
    EXPECT_EQ(human.input->GroundBtnGO3.get(), buttons[2]);
    EXPECT_EQ(SpriteOn(2), sprites[3].get());
    // The fourth deal is back at button 1 and at the first code. The punch index has moved on by
    // itself, so the same button now carries the second punch.
    Hits(5);  // 20
    EXPECT_EQ(human.input->SuperBtn1Int, 1);
    EXPECT_EQ(human.input->Punch_ID1, 1) << "the second special punch";
    EXPECT_EQ(SpriteOn(0), sprites[1].get());
}

TEST_F(DealingTest, AGroundCodeTakesTheSlotAndAPunchGivesItBack) {
    auto* controller = world().CreateGameObject("GameLogic")->AddComponent<Controller>();
    controller->enabled = false;
    dealer->Controller_Script = controller;
    // Four codes meet three buttons, and the two cycles run separately: deal 4 takes code 4, "P",
    // but button 1, which held "CD" until then.
    dealer->SpecialGenerationList = {"CD", "K", "CK", "P"};
    dealer->ClinchImage = sprites[3];
    Hits(5);
    EXPECT_EQ(human.input->SuperBtn1Int, 4);
    EXPECT_EQ(human.input->GroundBtnGO1.get(), buttons[0]);
    EXPECT_EQ(controller->GroundBtnGO1.get(), buttons[0]);
    Hits(10);
    EXPECT_EQ(human.input->SuperBtn3Int, 5);
    Hits(5);  // "P" on button 1 again
    EXPECT_EQ(human.input->SuperBtn1Int, 1);
    // Dealing a punch onto the slot must clear the button reference in both the input script and
    // the controller. Otherwise the button would still count as a ground button there.
    EXPECT_EQ(human.input->GroundBtnGO1.get(), nullptr);
    EXPECT_EQ(controller->GroundBtnGO1.get(), nullptr);
}

TEST_F(DealingTest, AnEmptyOrderOrImageListShowsTheButtonUndressed) {
    dealer->SpecialGenerationList.clear();
    Hits(5);
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_EQ(human.input->SuperBtn1Int, 0);
    EXPECT_EQ(SpriteOn(0), nullptr);

    dealer->SpecialGenerationList = {"P"};
    dealer->PunchImage.clear();
    Hits(5);
    // The deal without a code still moved on to the next button, so this one lands on button 2.
    EXPECT_TRUE(buttons[1]->activeSelf());
    EXPECT_EQ(human.input->SuperBtn2Int, 1);
    // With no punch images the index stays at 0 and does not run past the empty list.
    EXPECT_EQ(dealer->PunchImage_Counter, 0);
}

TEST_F(DealingTest, GroundButtonsFillTheRowOfThePlayersPosition) {
    GameObject* top[3];
    GameObject* bottom[3];
    for (int i = 0; i < 3; ++i) {
        top[i] = world().CreateGameObject("Top");
        top[i]->AddComponent<Image>();
        top[i]->SetActive(false);
        bottom[i] = world().CreateGameObject("Bottom");
        bottom[i]->SetActive(false);
    }
    dealer->SuperGroundBtn1 = top[0];
    dealer->SuperGroundBtn2 = top[1];
    dealer->SuperGroundBtn3 = top[2];
    dealer->SuperGroundBtn1_Passiv = bottom[0];
    dealer->SuperGroundBtn2_Passiv = bottom[1];
    dealer->SuperGroundBtn3_Passiv = bottom[2];
    dealer->Elbow_Images = {sprites[0], sprites[1]};
    dealer->Hammer_Images = {sprites[2]};
    // Each third call deals one button, so the six calls below make two deals: an elbow on slot 1
    // and a hammer on slot 2.
    dealer->GroundPunchIntervall2 = 3;
    auto* tackle = ai.root->AddComponent<Tackle>();
    tackle->enabled = false;

    for (int i = 0; i < 6; ++i) dealer->DealGroundSpecial();
    EXPECT_TRUE(top[0]->activeSelf());
    EXPECT_TRUE(top[1]->activeSelf());
    EXPECT_FALSE(top[2]->activeSelf());
    EXPECT_EQ(top[0]->GetComponent<Image>()->sprite.get(), sprites[0].get());
    EXPECT_EQ(top[1]->GetComponent<Image>()->sprite.get(), sprites[2].get());

    dealer->ResetGroundBtns();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(top[i]->activeSelf());
    // With this flag set the deal goes to the other row. The reset has put the slot back to the
    // first, so it is bottom[0] that lights.
    tackle->Player1_LAY_On_Ground_Bool = true;
    for (int i = 0; i < 3; ++i) dealer->DealGroundSpecial();
    EXPECT_TRUE(bottom[0]->activeSelf());
    EXPECT_FALSE(top[0]->activeSelf());
    // Both rows share one slot counter: the bottom row used slot 1, so the next deal on the top
    // row is slot 2 with the hammer image.
    tackle->Player1_LAY_On_Ground_Bool = false;
    for (int i = 0; i < 3; ++i) dealer->DealGroundSpecial();
    EXPECT_EQ(top[1]->GetComponent<Image>()->sprite.get(), sprites[2].get()) << "slot 2 on the top row";
    EXPECT_TRUE(top[1]->activeSelf());
    dealer->ResetGroundBtns();
    for (int i = 0; i < 3; ++i) dealer->DealGroundSpecial();
    // The reset restarts the slots but not the elbow images. Image 1 comes next, so the deal on
    // the bottom row in between did not use one up.
    EXPECT_EQ(top[0]->GetComponent<Image>()->sprite.get(), sprites[1].get()) << "the next elbow image";
}

}  // namespace
}  // namespace mma

namespace mma {
namespace {

// The real fight with a player who does nothing: the opponent alone must win it.
class OpponentFightTest : public test::StrikesTest {};

TEST_F(OpponentFightTest, LandedHitsOnTheOpponentLightThePlayersButtons) {
    LoadFightWithControls();
    HealthScript* opponent = Health(player2);
    Steps(1);
    // The life is raised far above what the hits below can take, so the fight does not end while
    // they are counted.
    opponent->StartLife = opponent->life = 100000;
    opponent->SpecialGenerationList = {"K", "P"};
    ASSERT_TRUE(opponent->KickBarOtherPlayer && opponent->SuperPunchBtn1);
    auto* bar = opponent->KickBarOtherPlayer->GetComponent<RectTransform>();
    GameObject* button1 = opponent->SuperPunchBtn1.get();
    ASSERT_GT(opponent->SuperBarMultiplicator, 0) << "the bar was measured at the start";
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 0);
    // Stands in for a landed strike. The fields are filled again before each call, so one hit does
    // not depend on what the last one left in them.
    auto hit = [&] {
        opponent->LifeFloat = -1;
        opponent->KOInt = opponent->KOInteger = 1;
        opponent->GetLife2();
    };
    for (int i = 0; i < 4; ++i) hit();
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 4 * opponent->SuperBarMultiplicator);
    EXPECT_FALSE(button1->activeSelf());

    // A blocked hit and a hit in the tutorial fill nothing.
    Anim(player2)->SetBool("BlockUp", true);
    hit();
    Anim(player2)->SetBool("BlockUp", false);
    opponent->TutorialBool = true;
    hit();
    opponent->TutorialBool = false;
    // Still 4 after the blocked and the tutorial hit, so the next plain hit is the fifth and
    // lights the button.
    EXPECT_EQ(opponent->SuperPunchHits, 4);

    hit();
    EXPECT_TRUE(button1->activeSelf());
    // The order starts with "K", so the first button gets 2, the number of a kick.
    EXPECT_EQ(Input(player1)->SuperBtn1Int, 2);
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 0);
}

TEST_F(OpponentFightTest, TheOpponentAloneBeatsAPassivePlayer) {
    LoadFight();
    GameObject* logic = world().Find("GameLogic");
    auto* ending = logic->GetComponent<Ending>();
    auto* controls = logic->GetComponent<Controller>();
    auto* combat = player2->GetComponent<AICombat>();
    auto* movement = player2->GetComponent<AIMovement>();
    HealthScript* human = player1->GetComponent<HealthScript>();
    HealthScript* opponent = player2->GetComponent<HealthScript>();
    float t = 0;
    // Five steps are counted as 0.1 s, so a step is 0.02 s. The limit of 20 s keeps a bell that
    // does not come from hanging the test.
    while (!controls->enabled && t < 20) {
        Steps(5);
        t += 0.1f;
    }
    ASSERT_TRUE(controls->enabled) << "the bell";
    EXPECT_TRUE(combat->enabled);
    EXPECT_TRUE(movement->enabled);
    const float startDistance = movement->Distance;
    float closest = startDistance;
    // A knock-out of either fighter, a decision or 900 s ends the loop. The assert after it tells
    // a real result for the opponent from running out of time.
    while (!human->DontCalcITonEndBool && !opponent->DontCalcITonEndBool && !ending->WinnerByDecissionBool && t < 900) {
        Steps(5);
        t += 0.1f;
        // The distance is sampled each 0.1 s, so this is the smallest sampled value and shorter
        // approaches can be missed.
        closest = std::min(closest, movement->Distance);
    }
    ASSERT_TRUE(human->DontCalcITonEndBool || ending->WinnerByDecissionBool)
        << "after " << t << " s, player life " << human->life << ", landed " << Input(player2)->TotalPunches;
    EXPECT_LT(closest, 1.25f) << "it stepped in from " << startDistance;
    EXPECT_FALSE(ending->Player1WinsBool);
    EXPECT_TRUE(ending->KO_Bool || ending->WinnerByDecissionBool);
    EXPECT_GT(Input(player2)->TotalPunches, 3);
    // Full life together with no landed punch of the player shows that the result came from the
    // opponent's strikes alone.
    EXPECT_FLOAT_EQ(opponent->life, opponent->StartLife) << "the player never struck";
    EXPECT_EQ(Input(player1)->TotalPunches, 0);
}

}  // namespace
}  // namespace mma

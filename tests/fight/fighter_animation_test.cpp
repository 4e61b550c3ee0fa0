// The fighters' controller: its layers rest where the fight code looks for them, strikes start
// on their number and end on their clip's event, and every event names a receiver that exists.
#include <fstream>
#include <set>

#include "fight/animation/fighter_animation.h"
#include "fight/animation/fighter_controller.h"
#include "fight/opponent/ai_combat.h"
#include "foundation/moves.h"
#include "platform/anim/controller_validator.h"
#include "platform/core/resources.h"
#include "platform/reflect/reflect.h"
#include "tests/fight/fight_test_support.h"

namespace mma {
namespace {

using test::FightSceneTest;

// Checks the animator controller that both fighters share: where its layers rest, how a strike
// number starts a clip and how the clip's events end it. Tests on the fight scene write parameters
// such as "Attack", let time run, and then read the states along with the counters that clip
// events raise on InputScript. Others inspect the controller's data without playing it, looking
// for a transition, a clip and a matching event behind the strike numbers. The last one loads the
// controller into several separate worlds to see what they share. A layer index and state name are
// paired here so that the rest check can run before and after a rebind.
struct Resting {
    int layer;
    const char* state;
};
// Two layers rest in a state called "New State", so a state name alone does not identify a layer;
// the index has to go with it.
constexpr Resting kResting[] = {{fight::kIdleLayer, "idle"},        {fight::kStrikeLayer, "NoAttack"},
                                {fight::kOverlayLayer, "New State"}, {fight::kReactionLayer, "NoPassiv"},
                                {fight::kGroundLayer, "New State"},  {fight::kGuardLayer, "NoBlock"}};

void ExpectResting(const Animator& a) {
    for (const Resting& r : kResting)
        EXPECT_TRUE(a.IsInState(r.layer, r.state)) << "layer " << r.layer << " is in " << a.GetCurrentStateName(r.layer);
}

TEST_F(FightSceneTest, TheControllerIsSoundForTheFightersItDrives) {
    LoadFight();
    for (GameObject* f : {player1, player2}) {
        ASSERT_NE(Anim(f)->controller(), nullptr);
        // The validator returns a list of problems, and an empty list passes. Each problem becomes
        // a failure of its own, so one run shows them all with the fighter's name.
        for (const std::string& problem : ValidateAnimator(*Anim(f))) ADD_FAILURE() << f->name << ": " << problem;
    }
}

TEST_F(FightSceneTest, EveryLayerRestsInItsNamedStateAfterARebind) {
    LoadFight();
    Animator* a = Anim(player1);
    // The rest states are checked before anything is disturbed, to show that they hold after a
    // plain load as well as after a rebind.
    ExpectResting(*a);
    // Put every layer somewhere else, then rebind.
    a->SetInteger("Attack", 3);
    a->SetInteger("Passiv", 2);
    a->SetBool("BlockUp", true);
    a->SetBool("StopFightBool", true);
    a->SetInteger("SubmissionInt", 200);
    a->SetInteger("KO", 2);
    world().RunFor(0.35f);
    // Each layer must really have left its rest state; otherwise the check after the rebind would
    // pass without the rebind doing anything.
    for (const Resting& r : kResting) EXPECT_FALSE(a->IsInState(r.layer, r.state)) << "layer " << r.layer;
    a->Rebind();
    ExpectResting(*a);
    // A rebind resets the parameters too. If "Attack" kept its 3, the strike would start again on
    // a following frame.
    EXPECT_EQ(a->GetInteger("Attack"), 0);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

TEST_F(FightSceneTest, AJabLeavesNoAttackAndItsEndEventWritesZeroWithoutRetriggering) {
    LoadFight();
    Animator* a = Anim(player1);
    a->SetInteger("Attack", 1);
    Frames(1);
    // After a single frame the layer is still blending, so the jab shows up as the next state. It
    // becomes the current one a few frames later.
    EXPECT_TRUE(a->IsInTransition(fight::kStrikeLayer));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(fight::kStrikeLayer).name, "LeftJab");
    Frames(3);
    EXPECT_TRUE(a->IsInState(fight::kStrikeLayer, "LeftJab"));
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 0) << "the active phase comes later in the clip";

    world().RunFor(0.5f);  // a jab is well under half a second
    // The clip's end event has to write this zero. The strike transitions compare "Attack" with a
    // number from any state, so a 1 left in place would match again once the clip is over.
    EXPECT_EQ(a->GetInteger("Attack"), 0) << "EndOfAttack";
    EXPECT_TRUE(a->IsInState(fight::kStrikeLayer, "NoAttack"));
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 1) << "the active phase ran once";
    // A further second without input would expose a jab that starts again, since the count would
    // then rise to 2.
    world().RunFor(1.0f);
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 1) << "the jab did not start again";
}

TEST_F(FightSceneTest, SettingTheSameNumberAgainDoesNotRestartTheClip) {
    LoadFight();
    Animator* a = Anim(player2);
    a->SetInteger("Attack", 15);
    world().RunFor(0.3f);
    ASSERT_TRUE(a->IsInState(fight::kStrikeLayer, "HighKick"));
    // The same number is written while the kick is still playing, which must not send the layer
    // back to the start of the clip.
    a->SetInteger("Attack", 15);
    world().RunFor(0.3f);
    ASSERT_TRUE(a->IsInState(fight::kStrikeLayer, "HighKick"));
    // Normalised time runs from 0 to 1 over the clip. A restart at the second write would have
    // thrown away the first 0.3 s, leaving the time well short of where 0.6 s of unbroken play
    // brings it.
    EXPECT_GT(a->GetNormalizedTime(fight::kStrikeLayer), 0.6f);
    world().RunFor(1.0f);
    EXPECT_EQ(Input(player2)->TotalKicksStarted, 1);
    EXPECT_EQ(a->GetInteger("Attack"), 0);
}

TEST_F(FightSceneTest, StrikeClipsLookRight) {
    LoadFight();
    const Animator* a = Anim(player1);
    const auto& layer = a->controller()->layers.at(fight::kStrikeLayer);
    auto length = [&](const char* state) {
        const int i = layer.FindState(state);
        return i < 0 ? -1.0f : layer.states[i].length();
    };
    EXPECT_LT(length("LeftJab"), 0.4f);
    EXPECT_LT(length("RightJab"), 0.4f);
    // The tolerances accept 0.9 to 1.1 s for the heel kick and 0.85 to 1.15 s for the tornado
    // kick.
    EXPECT_NEAR(length("SpinningHeelKick"), 1.0f, 0.1f);
    EXPECT_NEAR(length("TornadoKick"), 1.0f, 0.15f);
    EXPECT_GT(length("HighKick"), length("LowKick"));
}

// Every number a move table can put into "Attack" has a state that arms that number.
TEST_F(FightSceneTest, EveryAttackNumberOfTheMoveTablesHasAStrikeClip) {
    LoadFight();
    std::set<int> numbers;
    // Numbers 1 to 12 are tested whether or not a move in the folder uses them; the set removes
    // the duplicates that the folder adds.
    for (int n = 1; n <= 12; ++n) numbers.insert(n);
    for (const char* folder : {"MovesPrefab"})
        for (GameObject* move : world().Get<Resources>().LoadAll<GameObject>(folder))
            if (auto* m = move->GetComponent<Moves>(); m && m->Attack_Int > 0 && m->Attack_Int < fight::kAttackTableSize)
                numbers.insert(m->Attack_Int);
    // The loop above contributes 12 numbers, so more than 40 proves that the move folder was
    // really loaded. An empty folder would otherwise let the test pass on the basic strikes alone.
    ASSERT_GT(numbers.size(), 40u);

    const auto& layer = Anim(player1)->controller()->layers.at(fight::kStrikeLayer);
    for (int n : numbers) {
        SCOPED_TRACE(n);
        // The search goes through the any-state transitions for one that requires "Attack" to
        // equal n. The -1 remains when none is found and is caught before it can be used as an
        // index.
        int target = -1;
        for (const auto& t : layer.anyStateTransitions)
            for (const auto& c : t.conditions)
                if (c.parameter == "Attack" && c.mode == AnimatorConditionMode::Equals && c.threshold == n)
                    target = t.destination;
        ASSERT_GE(target, 0);
        const auto& clip = layer.states[target].clip;
        ASSERT_NE(clip, nullptr);
        bool arms = false;
        // The event must carry the same number that selected the clip. A clip reached by two
        // numbers therefore needs an arming event for each of them.
        for (const auto& e : clip->events) arms |= e.functionName == "AttackFunction" && e.intParameter == n;
        EXPECT_TRUE(arms) << layer.states[target].name;
    }
}

TEST(StrikeEvents, EveryStrikeEventResolvesOnInputScript) {
    // Clip events name their receiver as a string, so a renamed method would still compile and
    // fail only when the clip plays. The argument kind matters as well: "CheckDistance" takes a
    // float, "AttackFunction" an int.
    const std::pair<const char*, ArgKind> events[] = {
        {"AttackFunction", ArgKind::Int},  {"SendDodge", ArgKind::Int},      {"CancledDodge", ArgKind::None},
        {"EndOfAttack", ArgKind::None},    {"EndOfHitTrigger", ArgKind::None}, {"EndOfPassiv", ArgKind::None},
        {"EndOfBlock", ArgKind::None},     {"EndOFKO", ArgKind::None},        {"EndingEnd", ArgKind::None},
        {"EndOfEtnry", ArgKind::None},     {"EndOfMovement", ArgKind::None},  {"IdleEnd", ArgKind::None},
        {"CheckDistance", ArgKind::Float}, {"BlockBreaker", ArgKind::None},   {"HardBreakFalse", ArgKind::None},
        {"KnockDown_SoundF", ArgKind::None}, {"VashkoPunchSound", ArgKind::None},
        {"VashkoKickSound_Smal", ArgKind::None}, {"VashkoKickSound_Big", ArgKind::None},
        {"LowKickBlock", ArgKind::None},   {"HeadBlockBool", ArgKind::None},  {"BodyBlockBool", ArgKind::None},
        {"MultiplayerBlock", ArgKind::None}, {"GotHitted2", ArgKind::None},   {"YouCanCounter", ArgKind::None},
        {"ResetInputScript", ArgKind::None}, {"CheckGeneration", ArgKind::None}};
    const TypeInfo* type = Reflect::Find("InputScript");
    ASSERT_NE(type, nullptr);
    for (auto [name, kind] : events) {
        auto it = type->methods.find(name);
        // A missing name ends the test here, because the next line reads through the iterator.
        ASSERT_NE(it, type->methods.end()) << name;
        EXPECT_EQ(it->second.kind, kind) << name;
    }
}

// The opponent's low kick carries the same event as the player's; only the player's reaches the
// opponent logic, so the opponent never answers its own kick with a check.
TEST_F(FightSceneTest, TheOpponentsOwnLowKickDoesNotMakeItCheck) {
    LoadFight();
    // With a chance of 100 no luck is involved: if the kick's event reached this logic, the check
    // would follow.
    player2->GetComponent<AICombat>()->Blockchance = 100;  // it would check every kick it heard of
    Anim(player2)->SetInteger("Attack", 13);
    world().RunFor(0.3f);
    EXPECT_FALSE(Anim(player2)->IsInState(fight::kGuardLayer, "LowKickCheck"));
}

// Every world of a content folder gets the one parsed fighters' controller; another folder gets
// its own, and a folder without one leaves the animator as it was.
TEST(FighterControllerTest, WorldsShareTheParsedControllerOfTheirContentFolder) {
    auto animatorIn = [](World& world) { return world.CreateGameObject("Fighter")->AddComponent<Animator>(); };
    // The folder is declared before the worlds that use it, so it is destroyed after them.
    test::TempFolder data;
    World first(test::TestSettings(data.path()));
    World second(test::TestSettings(data.path()));
    Animator* a = animatorIn(first);
    Animator* b = animatorIn(second);
    ASSERT_TRUE(fight::UseFighterController(*a));
    ASSERT_TRUE(fight::UseFighterController(*b));
    ASSERT_NE(a->controller(), nullptr);
    // The pointers are compared, not the contents: both worlds must hold the very same parsed
    // data.
    EXPECT_EQ(a->controller(), b->controller());
    // Each world still has its own asset of it, which each animator names.
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    ASSERT_NE(b->runtimeAnimatorController(), nullptr);
    EXPECT_NE(a->runtimeAnimatorController(), b->runtimeAnimatorController());
    // The asset that belongs to the second world wraps that shared data, so separate assets do not
    // mean separate parsing.
    EXPECT_EQ(b->runtimeAnimatorController()->data().get(), b->controller());
    EXPECT_EQ(b->runtimeAnimatorController(),
              second.Get<Resources>().Load<AnimatorController>(fight::kFighterController));
    EXPECT_TRUE(b->IsInState(fight::kIdleLayer, fight::kIdleState));
    // Again on the same animator: it starts over, as a reload by name does.
    b->SetInteger("Attack", 3);
    ASSERT_TRUE(fight::UseFighterController(*b));
    // The zero shows that assigning the controller anew reset the parameters, even though the
    // animator already had it.
    EXPECT_EQ(b->GetInteger("Attack"), 0);

    test::TempFolder content;
    // The index entry and the file below use the same name, "NewBoxerAC 1", under which the
    // controller is looked up. The tiny controller has one layer with one state, so it cannot be
    // mistaken for the fighters' full one.
    std::ofstream(content.path() / "index.json") << R"([{"name": "NewBoxerAC 1", "kind": "controller"}])";
    std::ofstream(content.path() / "NewBoxerAC 1.json")
        << R"({"parameters": [], "clips": [], "layers": [{"name": "Base", "default": "Only", "states": [{"name": "Only"}]}]})";
    // Only the content folder differs from the first two worlds; the data folder is the same,
    // which shows that the content folder decides what is shared.
    Settings own = test::TestSettings(data.path());
    own.contentFolder = content.path();
    World third(own);
    Animator* c = animatorIn(third);
    ASSERT_TRUE(fight::UseFighterController(*c));
    ASSERT_NE(c->controller(), a->controller());
    EXPECT_EQ(c->layerCount(), 1);
    EXPECT_TRUE(c->IsInState(0, "Only"));

    test::TempFolder empty;
    // An index with no entries is valid but offers no controller, so the call reports false and
    // the animator still has none.
    std::ofstream(empty.path() / "index.json") << "[]";
    Settings none = test::TestSettings(data.path());
    none.contentFolder = empty.path();
    World fourth(none);
    Animator* d = animatorIn(fourth);
    EXPECT_FALSE(fight::UseFighterController(*d));
    EXPECT_EQ(d->controller(), nullptr);
}

}  // namespace
}  // namespace mma

/*
 * Runs Animator components frame by frame in a test world and checks their states, clip times,
 * parameters, events and log lines. Controllers come from content files through Fighter, or from
 * JSON written in the test through Inline. Small components registered by name receive the clip
 * events and record them. Tests usually set parameters and then run frames, because transitions
 * are taken while a frame runs; Play, Rebind and SetController are checked with no frame in
 * between. Frames are 1/60 s long unless a test gives its own length.
 */
#include "platform/anim/animator.h"

#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "tests/anim/test_striker.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using test::TestStriker;

// Records every event it receives, and its own Update, in one line.
class Recorder : public Component {
public:
    std::vector<std::string> log;
    // Off by default, so that log holds clip events alone and can be compared directly; the test
    // of the phase order turns it on.
    bool logUpdates = false;
    void Update() override {
        if (logUpdates) log.push_back("update");
    }
    void A() { log.push_back("A"); }
    void B() { log.push_back("B"); }
    void C() { log.push_back("C"); }
    void Plain() { log.push_back("Plain"); }
    void WithInt(int v) { log.push_back("WithInt " + std::to_string(v)); }
    void WithFloat(float v) { log.push_back("WithFloat " + std::to_string(v)); }
    void WithText(const std::string& v) { log.push_back("WithText " + v); }
};
// The "method" entries of the clips refer to the names given here, so a new recording method must
// be added to this chain too before an event can reach it.
MMA_COMPONENT(Recorder, "AnimRecorder")
    .Method("A", &Recorder::A)
    .Method("B", &Recorder::B)
    .Method("C", &Recorder::C)
    .Method("Plain", &Recorder::Plain)
    .Method("WithInt", &Recorder::WithInt)
    .Method("WithFloat", &Recorder::WithFloat)
    .Method("WithText", &Recorder::WithText);

// Shares two of Recorder's method names, to show one event reaching several components of an
// object, while events it has no method for pass it by.
class PlainOnly : public Component {
public:
    int plain = 0;
    std::vector<int> ints;
    void Plain() { ++plain; }
    void WithInt(int v) { ints.push_back(v); }
};
MMA_COMPONENT(PlainOnly, "AnimPlainOnly").Method("Plain", &PlainOnly::Plain).Method("WithInt", &PlainOnly::WithInt);

class AnimatorTest : public test::WorldTest {
protected:
    AnimatorTest() {
        // Set before Reopen, so that controller paths such as Animators/TestFighter are looked up
        // in the folder beside this source.
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }

    // A fighter with the test controller and its strike component.
    Animator* Fighter(TestStriker** striker = nullptr) {
        GameObject* go = world().CreateGameObject("Fighter");
        auto* anim = go->AddComponent<Animator>();
        auto* s = go->AddComponent<TestStriker>();
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(anim->SetController("Animators/TestFighter"));
        if (striker) *striker = s;
        return anim;
    }

    // An object whose animator runs a controller written inline, with a Recorder beside it.
    Animator* Inline(const char* json, Recorder** recorder = nullptr) {
        GameObject* go = world().CreateGameObject("Inline");
        auto* anim = go->AddComponent<Animator>();
        auto* r = go->AddComponent<Recorder>();
        auto data = AnimatorControllerData::FromJson(Json::parse(json), "Inline");
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(data->problems.empty()) << data->problems.front();
        anim->SetController(data);
        if (recorder) *recorder = r;
        return anim;
    }
};

TEST_F(AnimatorTest, AttackOneLeavesNoAttackRunsOnceAndItsEndEventBringsItBack) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    Frames(1);
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));

    anim->SetInteger("Attack", 1);
    Frames(1);
    EXPECT_FALSE(anim->IsInState(1, "NoAttack"));
    EXPECT_TRUE(anim->IsInState(1, "LeftJab"));
    // The state answers to its plain name and to the dotted form as well.
    EXPECT_TRUE(anim->IsInState(1, "Strikes.LeftJab"));

    // The value stays set for the whole clip: the clip runs on and is never restarted.
    float last = -1;
    // The jab clip lasts 0.5 s, 30 frames, so these 25 stay inside it and the time must rise on
    // each. last starts at -1 so that a first reading of 0 passes.
    for (int i = 0; i < 25; ++i) {
        float n = anim->GetNormalizedTime(1);
        EXPECT_GT(n, last) << "frame " << i;
        last = n;
        EXPECT_EQ(anim->GetInteger("Attack"), 1);
        Frames(1);
    }
    EXPECT_EQ(s->attacks, std::vector<int>{1});

    Frames(10);  // past the clip's end event and its exit time
    EXPECT_EQ(s->ends, 1);
    EXPECT_EQ(anim->GetInteger("Attack"), 0);
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));
    // Attack is 0 by now, so a second spent at rest must not bring another strike.
    Frames(60);
    EXPECT_EQ(s->attacks, std::vector<int>{1});
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));
}

TEST_F(AnimatorTest, AValueNobodyClearsPlaysItsClipAgainOnlyAfterReturningToRest) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    // Attack then stays 1 after the end event, so the condition that starts the jab holds again as
    // soon as the layer is back at rest.
    s->resetOnEnd = false;
    anim->SetInteger("Attack", 1);
    std::vector<std::string> states;
    for (int i = 0; i < 61; ++i) {
        Frames(1);
        states.push_back(anim->GetCurrentStateName(1));
    }
    // A clip of 30 frames, one frame at rest, then the clip again.
    ASSERT_EQ(s->attacks.size(), 2u);
    // Of the 61 recorded names, 0 to 29 are the first clip, 30 is the frame at rest and 31 to 60
    // are the second clip.
    EXPECT_EQ(std::count(states.begin(), states.end(), "NoAttack"), 1);
    EXPECT_EQ(states[30], "NoAttack");
}

TEST_F(AnimatorTest, RebindPutsEveryLayerInItsDefaultStateAndEveryParameterToItsDefault) {
    Animator* anim = Fighter();
    anim->SetInteger("Attack", 1);
    // These values differ from the defaults checked below (1 for Speed, 0.5 for IdleFloat, false
    // for BlockUp), so a parameter that Rebind missed would show.
    anim->SetFloat("Speed", 0.7f);
    anim->SetFloat("IdleFloat", 0.9f);
    anim->SetBool("BlockUp", true);
    anim->SetTrigger("Hit");
    anim->SetLayerWeight(2, 0.35f);
    Frames(1);
    ASSERT_TRUE(anim->IsInState(1, "LeftJab"));
    ASSERT_TRUE(anim->IsInState(2, "Flinch"));
    anim->SetTrigger("Hit");  // left pending: Flinch is already playing

    // No frame runs between this call and the checks, so the reset must be complete when Rebind
    // returns.
    anim->Rebind();
    EXPECT_TRUE(anim->IsInState(0, "idle"));
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));
    EXPECT_TRUE(anim->IsInState(2, "NoPassiv"));
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(1), 0);
    EXPECT_EQ(anim->GetInteger("Attack"), 0);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1);
    EXPECT_FLOAT_EQ(anim->GetFloat("IdleFloat"), 0.5f);
    EXPECT_FALSE(anim->GetBool("BlockUp"));
    EXPECT_FALSE(anim->GetBool("Hit"));
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(2), 0.35f) << "weights are not part of a rebind";

    // A trigger fired right after the rebind survives it and is consumed by its transition.
    anim->SetTrigger("Hit");
    Frames(1);
    EXPECT_TRUE(anim->IsInState(2, "Flinch"));
    EXPECT_FALSE(anim->GetBool("Hit"));
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));
}

TEST_F(AnimatorTest, EventsWithEachArgumentKindReachEveryComponentOfTheObjectThatHasTheMethod) {
    Recorder* r;
    Animator* anim = Inline(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [
        {"time": 0.1, "method": "Plain"},
        {"time": 0.2, "method": "WithInt", "int": 7},
        {"time": 0.3, "method": "WithFloat", "float": 2.5},
        {"time": 0.4, "method": "WithText", "text": "jab"},
        {"time": 0.5, "method": "Nobody"}]}}]}]})",
                            &r);
    auto* other = anim->gameObject()->AddComponent<PlainOnly>();
    other->enabled = false;  // a disabled component still receives, as with SendMessage
    GameObject* child = world().CreateGameObject("Child", anim->transform());
    auto* childOnly = child->AddComponent<PlainOnly>();
    r->logUpdates = true;

    // 36 frames reach 0.6 s, past the last event at 0.5 s and short of the clip's end at 1 s, so
    // an event has one chance to fire.
    Frames(36);
    std::vector<std::string> events;
    for (auto& line : r->log)
        if (line != "update") events.push_back(line);
    // std::to_string writes a float with six decimals, hence 2.500000. Nobody is absent here
    // because no component has such a method; it leaves a log line instead.
    EXPECT_EQ(events, (std::vector<std::string>{"Plain", "WithInt 7", "WithFloat 2.500000", "WithText jab"}));
    EXPECT_EQ(other->plain, 1);
    EXPECT_EQ(other->ints, std::vector<int>{7});
    EXPECT_EQ(childOnly->plain, 0) << "only the animator's own object receives";
    EXPECT_EQ(world().Debug().Count("'Nobody'"), 1u);

    // Events fire in the animators phase, after the frame's Update.
    auto plain = std::find(r->log.begin(), r->log.end(), "Plain");
    // Guards the step back on the next line, since nothing precedes begin().
    ASSERT_NE(plain, r->log.begin());
    EXPECT_EQ(*(plain - 1), "update");
}

// One clip, played for a while: which events fired, in which order.
struct CrossingCase {
    const char* name;
    bool loop;
    // Multiplied by frameDt, this is the clip time one frame covers. The clip is 1 s long, so it
    // is the normalized time as well. A negative speed plays backwards.
    float animatorSpeed;
    float frameDt;
    int frames;
    // The letters in firing order: A sits at 0, B at 0.5 and C at 1 in the clip.
    const char* expected;
};

// GoogleTest uses PrintTo to show a parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class EventCrossingTest : public AnimatorTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(EventCrossingTest, NoEventIsSkippedOrRepeated) {
    const CrossingCase& c = GetParam();
    // The loop flag is put between two raw strings, as it is the one part of the controller that
    // differs from case to case.
    std::string json = std::string(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "loop": )") +
                       (c.loop ? "true" : "false") + R"(, "events": [
        {"time": 0, "method": "A"}, {"time": 0.5, "method": "B"}, {"time": 1, "method": "C"}]}}]}]})";
    Recorder* r;
    Animator* anim = Inline(json.c_str(), &r);
    anim->speed = c.animatorSpeed;
    world().RunFrames(c.frames, c.frameDt);
    std::string got;
    for (auto& e : r->log) got += e;
    EXPECT_EQ(got, c.expected);
}

// ThreeLoopsInOneFrame covers 10 * 0.3 = 3 clip seconds in one step: ABC three times, then the A
// that opens the fourth round. LongFramesAcrossTheLoopPoint covers 4 * 0.3 = 1.2, so A returns at
// 1 but B at 1.5 is not reached. BackwardsFromTheStart covers -1.2: A at the start, C as the clip
// wraps to its end, B at its middle, A at its beginning, and C on wrapping again. A clip that does
// not loop stops after one ABC however long it is run.
INSTANTIATE_TEST_SUITE_P(
    Clips, EventCrossingTest,
    ::testing::Values(
        CrossingCase{"OnceThroughAtSixtyFrames", false, 1, 1.0f / 60, 90, "ABC"},
        CrossingCase{"AHeldClipFiresNothingMore", false, 1, 0.25f, 40, "ABC"},
        CrossingCase{"OneLongFrameCoversTheWholeClip", false, 4, 0.3f, 1, "ABC"},
        CrossingCase{"LoopsAtSixtyFrames", true, 1, 1.0f / 60, 150, "ABCABCAB"},
        CrossingCase{"ThreeLoopsInOneFrame", true, 10, 0.3f, 1, "ABCABCABCA"},
        CrossingCase{"LongFramesAcrossTheLoopPoint", true, 1, 0.3f, 4, "ABCA"},
        CrossingCase{"BackwardsFromTheStart", true, -1, 0.3f, 4, "ACBAC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, WhileATransitionRunsTheLayerIsInItsSourceState) {
    Animator* anim = Fighter();
    anim->SetBool("BlockUp", true);
    Frames(1);
    EXPECT_TRUE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->IsInState(1, "NoAttack"));
    EXPECT_FALSE(anim->IsInState(1, "Block"));
    EXPECT_EQ(anim->GetNextAnimatorStateInfo(1).name, "Block");
    // The first frame and these 12 make 13/60 s, under the 0.25 s of the transition. The 0.1 s
    // that follows adds 6 more, 19/60 s in all, which is past its end.
    world().RunFor(0.2f);
    EXPECT_TRUE(anim->IsInState(1, "NoAttack")) << "0.25 s transition";
    world().RunFor(0.1f);
    EXPECT_FALSE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->IsInState(1, "Block"));
    // With no transition running, the next state's info has an empty name.
    EXPECT_EQ(anim->GetNextAnimatorStateInfo(1).name, "");
    // Its destination kept its own time during the transition.
    EXPECT_NEAR(anim->GetNormalizedTime(1), 19.0f / 60, 1e-4);
}

// How far the jab clip gets in 12 frames of 1/60 s under each kind of speed and hold.
struct SpeedCase {
    const char* name;
    // This and the two speeds below multiply together; timeScale drops out of the product in
    // UnscaledTime mode.
    float timeScale;
    float animatorSpeed;
    float speedParameter;
    bool enabled;
    bool active;
    AnimatorUpdateMode mode;
    float expected;  // normalized time gained
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class AnimatorSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, ClipTimeFollowsScaledTimeAndEverySpeed) {
    const SpeedCase& c = GetParam();
    Animator* anim = Fighter();
    anim->SetInteger("Attack", 1);
    // Enters the jab at plain settings before the case's own are applied, since a disabled or
    // hidden animator would not take the transition. The gain is then measured from here.
    Frames(1);
    ASSERT_TRUE(anim->IsInState(1, "LeftJab"));
    float before = anim->GetNormalizedTime(1);
    world().time().timeScale = c.timeScale;
    anim->speed = c.animatorSpeed;
    anim->SetFloat("Speed", c.speedParameter);
    anim->enabled = c.enabled;
    anim->gameObject()->SetActive(c.active);
    anim->updateMode = c.mode;
    // 12 frames are 0.2 s and the clip lasts 0.5 s, so plain running gains 0.4. The factors scale
    // that: the Both case gives 0.4 * 0.5 * 0.6666 = 0.13332. Even the fastest case, gaining 0.8
    // after a single frame, ends before the clip does.
    Frames(12);
    EXPECT_NEAR(anim->GetNormalizedTime(1) - before, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AnimatorSpeedTest,
    ::testing::Values(SpeedCase{"Plain", 1, 1, 1, true, true, AnimatorUpdateMode::Normal, 0.4f},
                      SpeedCase{"SpeedParameter", 1, 1, 2, true, true, AnimatorUpdateMode::Normal, 0.8f},
                      SpeedCase{"OverallSpeed", 1, 0.5f, 1, true, true, AnimatorUpdateMode::Normal, 0.2f},
                      SpeedCase{"Both", 1, 0.5f, 0.6666f, true, true, AnimatorUpdateMode::Normal, 0.13332f},
                      SpeedCase{"SlowMotion", 0.5f, 1, 1, true, true, AnimatorUpdateMode::Normal, 0.2f},
                      SpeedCase{"TimeScaleZeroHolds", 0, 1, 1, true, true, AnimatorUpdateMode::Normal, 0},
                      SpeedCase{"UnscaledRunsAtTimeScaleZero", 0, 1, 1, true, true,
                                AnimatorUpdateMode::UnscaledTime, 0.4f},
                      SpeedCase{"Disabled", 1, 1, 1, false, true, AnimatorUpdateMode::Normal, 0},
                      SpeedCase{"ObjectHidden", 1, 1, 1, true, false, AnimatorUpdateMode::Normal, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndGoesOnWhenEnabledAgain) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    anim->SetInteger("Attack", 1);
    // 6 frames are 0.1 s, short of the strike event at 0.2 s, so attacks must still be empty after
    // the pause.
    Frames(6);
    float n = anim->GetNormalizedTime(1);
    anim->gameObject()->SetActive(false);
    Frames(60);
    anim->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->IsInState(1, "LeftJab"));
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(1), n);
    EXPECT_TRUE(s->attacks.empty());
    // Together with the first 6 these pass the clip's 30 frames, so the strike and the end event
    // each fire once, and the time spent hidden counts for nothing.
    Frames(30);
    EXPECT_EQ(s->attacks, std::vector<int>{1});
    EXPECT_EQ(s->ends, 1);
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionThatUsesIt) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    anim->SetTrigger("Hit");
    // A trigger reads as true from SetTrigger until a transition uses it or ResetTrigger clears
    // it.
    EXPECT_TRUE(anim->GetBool("Hit"));
    Frames(1);
    EXPECT_TRUE(anim->IsInState(2, "Flinch"));
    EXPECT_FALSE(anim->GetBool("Hit"));

    // Flinch is playing, so the any-state transition does not take a new trigger: it waits.
    anim->SetTrigger("Hit");
    Frames(5);
    EXPECT_TRUE(anim->GetBool("Hit"));
    // Cleared so that the waiting trigger does not start Flinch again once the layer is back at
    // rest; passivEnds must count a single clip.
    anim->ResetTrigger("Hit");
    world().RunFor(1);
    EXPECT_EQ(s->passivEnds, 1);
    EXPECT_TRUE(anim->IsInState(2, "NoPassiv"));

    // Kept until some transition uses it.
    anim->SetTrigger("Hit");
    anim->SetLayerWeight(2, 0);
    Frames(1);
    EXPECT_TRUE(anim->IsInState(2, "Flinch")) << "a layer's weight does not stop its state machine";
}

TEST_F(AnimatorTest, PlayStartsAStateAtOnceAndKeepsOneAlreadyPlaying) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    anim->Play("LeftJab");
    EXPECT_TRUE(anim->IsInState(1, "LeftJab")) << "layer -1 finds the layer that has the state";
    // 15 frames are 0.25 s, half the clip, so the strike event at 0.2 s has fired by now.
    Frames(15);
    float n = anim->GetNormalizedTime(1);
    anim->Play("LeftJab", 1);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(1), n) << "a playing state goes on";
    anim->Play("LeftJab", 1, 0);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(1), 0) << "an explicit time restarts it";
    // Starts 0.25 s into the clip, already beyond the strike event, so the frame after it must not
    // fire that event again.
    anim->Play("LeftJab", 1, 0.5f);
    Frames(1);
    EXPECT_EQ(s->attacks, std::vector<int>{1}) << "the event at 0.2 s fired once, before the restart at 0.25 s";

    // Neither name is a state of layer 1, so both calls must leave the jab playing.
    anim->Play("NoSuchState", 1);
    anim->Play("idle", 1);  // on another layer only
    EXPECT_TRUE(anim->IsInState(1, "LeftJab"));
    EXPECT_TRUE(world().Debug().Contains("NoSuchState"));

    // Play during a transition ends it.
    anim->Play("NoAttack", 1, 0);
    // The transition to Block starts from NoAttack, which is why the layer was put there first.
    anim->SetBool("BlockUp", true);
    Frames(1);
    ASSERT_TRUE(anim->IsInTransition(1));
    anim->Play("Block", 1);
    EXPECT_FALSE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->IsInState(1, "Block"));
}

TEST_F(AnimatorTest, AnExitTimeBelowOneOnALoopComesRoundOncePerCycle) {
    Animator* anim = Inline(R"({"parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"states": [{"name": "Loop", "clip": {"length": 1, "loop": true}}, {"name": "Out"}],
                    "transitions": [{"from": "Loop", "to": "Out", "exitTime": 0.5,
                                     "conditions": [{"parameter": "Go", "mode": "true"}]}]}]})");
    // The clip time is now 0.7, beyond this cycle's exit point at 0.5.
    world().RunFor(0.7f);
    anim->SetBool("Go", true);  // after this cycle's exit point
    // The total of 1.2 is in the second cycle but before its exit point at 1.5, so a condition
    // that already holds is not enough to leave.
    world().RunFor(0.5f);
    EXPECT_TRUE(anim->IsInState(0, "Loop")) << "waits for the next cycle";
    // The total of 1.6 is past 1.5, so the transition has been taken.
    world().RunFor(0.4f);
    EXPECT_TRUE(anim->IsInState(0, "Out"));
}

TEST_F(AnimatorTest, ASwappedControllerStartsOverAndABadPathKeepsTheCurrentOne) {
    Animator* anim = Fighter();
    anim->SetInteger("Attack", 1);
    Frames(1);
    AnimatorController* first = anim->runtimeAnimatorController();
    ASSERT_NE(first, nullptr);

    const char* bad[] = {"Animators/Missing", "Animators/Damaged", "Animators/Escaping", "Animators/NumberedFile",
                         "../Animators/TestFighter"};
    for (const char* path : bad) {
        // Cleared for each path, so that the lines found below belong to this failure and not to
        // an earlier one.
        world().Debug().Clear();
        EXPECT_FALSE(anim->SetController(path)) << path;
        EXPECT_FALSE(world().Debug().Lines().empty()) << path;
        EXPECT_EQ(anim->runtimeAnimatorController(), first);
        EXPECT_TRUE(anim->IsInState(1, "LeftJab"));
    }

    ASSERT_TRUE(anim->SetController("Animators/TestPreview"));
    // The new controller's layers, parameters and default state are in place as soon as
    // SetController returns, before a frame has run.
    EXPECT_EQ(anim->layerCount(), 1);
    EXPECT_FALSE(anim->HasParameter("Attack"));
    EXPECT_TRUE(anim->IsInState(0, "Stand"));
    Frames(1);
    EXPECT_TRUE(anim->IsInState(0, "ReadyPose")) << "its own default for Ready";

    // One path, one shared controller.
    ASSERT_TRUE(anim->SetController("Animators/TestFighter"));
    EXPECT_EQ(anim->runtimeAnimatorController(), first);
    // Attack was 1 when this controller was left; coming back to it starts from the defaults,
    // though the controller object is the same.
    EXPECT_EQ(anim->GetInteger("Attack"), 0);
}

TEST_F(AnimatorTest, UnknownNamesGiveDefaultsAndOneLogLineEach) {
    Animator* anim = Fighter();
    for (int i = 0; i < 50; ++i) {  // a game writing every physics step must not flood the log
        anim->SetFloat("NoSuchFloat", 2);
        EXPECT_EQ(anim->GetInteger("NoSuchInt"), 0);
        // A write of the wrong type is refused and not converted, so Speed still reads its default
        // of 1 after the loop.
        anim->SetInteger("Speed", 3);  // a float, not an int
        EXPECT_FALSE(anim->IsInState(9, "NoAttack"));
    }
    // Each mistake is made 50 times and logged once. A parameter known under another type gets its
    // own wording, which names the real type.
    EXPECT_EQ(world().Debug().Count("NoSuchFloat"), 1u);
    EXPECT_EQ(world().Debug().Count("NoSuchInt"), 1u);
    EXPECT_EQ(world().Debug().Count("'Speed' is a float"), 1u);
    EXPECT_EQ(world().Debug().Count("layer 9"), 1u);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1);

    // Without a controller the writes and Play are accepted and have no effect, and reads give 0
    // and an empty state name.
    Animator* bare = world().CreateGameObject("Bare")->AddComponent<Animator>();
    bare->SetInteger("Attack", 1);
    bare->Play("NoAttack");
    Frames(1);
    EXPECT_EQ(bare->GetInteger("Attack"), 0);
    EXPECT_EQ(bare->GetCurrentStateName(0), "");
}

TEST_F(AnimatorTest, InstancesOfATemplateRunApartAndADestroyedOneIsLeftAlone) {
    GameObject* tmpl = world().CreateTemplate("FighterTemplate");
    auto* proto = tmpl->AddComponent<Animator>();
    tmpl->AddComponent<TestStriker>();
    // Set on the template before instantiating, so both copies start with this controller; their
    // parameters and states must still be separate.
    ASSERT_TRUE(proto->SetController("Animators/TestFighter"));

    GameObject* a = world().Instantiate(tmpl);
    GameObject* b = world().Instantiate(tmpl);
    a->GetComponent<Animator>()->SetInteger("Attack", 1);
    // 20 frames are about 0.33 s: past the strike event at 0.2 s, so one attack is recorded, and
    // before the clip's end at 0.5 s, so the jab is still playing.
    Frames(20);
    EXPECT_TRUE(a->GetComponent<Animator>()->IsInState(1, "LeftJab"));
    EXPECT_TRUE(b->GetComponent<Animator>()->IsInState(1, "NoAttack"));
    EXPECT_EQ(a->GetComponent<TestStriker>()->attacks.size(), 1u);
    EXPECT_TRUE(b->GetComponent<TestStriker>()->attacks.empty());
    EXPECT_TRUE(proto->IsInState(1, "NoAttack")) << "a template never runs";

    world().Destroy(a);
    // Runs on with one instance gone, to show that the other is still updated and undisturbed.
    Frames(60);
    EXPECT_TRUE(b->GetComponent<Animator>()->IsInState(1, "NoAttack"));
}

TEST_F(AnimatorTest, IdsKeptByTheCallerReachTheSameParametersAsTheirNames) {
    TestStriker* s;
    Animator* anim = Fighter(&s);
    // Worked out on first use and kept in statics, the way a caller would hold ids to avoid
    // hashing a name on each call.
    static const int kAttack = Animator::StringToHash("Attack");
    static const int kSpeed = Animator::StringToHash("Speed");
    static const int kHit = Animator::StringToHash("Hit");
    // Joining the name at run time gives a different string object, so equal ids show that the
    // characters decide, not the address.
    EXPECT_EQ(kAttack, Animator::StringToHash(std::string("Att") + "ack")) << "an id is the name's, not the call's";
    anim->SetFloat(kSpeed, 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2);
    anim->SetInteger(kAttack, 1);
    EXPECT_EQ(anim->GetInteger("Attack"), 1);
    Frames(2);
    EXPECT_TRUE(anim->IsInState(1, "LeftJab"));
    // Set and cleared with no frame in between, so no transition can use the trigger and
    // ResetTrigger alone accounts for the false below.
    anim->SetTrigger(kHit);
    EXPECT_TRUE(anim->GetBool(kHit)) << "a trigger reads as a bool";
    anim->ResetTrigger(kHit);
    EXPECT_FALSE(anim->GetBool("Hit"));

    for (int i = 0; i < 20; ++i) {
        anim->SetFloat(Animator::StringToHash("NoSuchFloat"), 1);
        EXPECT_EQ(anim->GetInteger(kSpeed), 0) << "a float, not an int";
    }
    // 20 tries leave one line, as with names. An unknown id is reported as an id, while a known
    // one of the wrong type is reported under its parameter's name.
    EXPECT_EQ(world().Debug().Count("no parameter of id"), 1u);
    EXPECT_EQ(world().Debug().Count("'Speed' is a float"), 1u);
    EXPECT_FLOAT_EQ(anim->GetFloat(kSpeed), 2);
}

// Turns its animator's "Go" on from a clip event, as strike events set the fight's values.
class Arming : public Component {
public:
    void Arm() { GetComponent<Animator>()->SetInteger("Go", 1); }
    // The object lives on until the frame ends, so an event that follows Kill in the same frame is
    // still delivered.
    void Kill() { world().Destroy(gameObject()); }
    void Hide() { gameObject()->SetActive(false); }
};
MMA_COMPONENT(Arming, "AnimArming").Method("Arm", &Arming::Arm).Method("Kill", &Arming::Kill).Method("Hide", &Arming::Hide);

TEST_F(AnimatorTest, AValueChangedAfterALayerLookedIsSeenTheNextTimeItLooks) {
    Recorder* r;
    Animator* anim = Inline(R"({"parameters": [{"name": "Go", "type": "int"}, {"name": "Other", "type": "float"}],
        "layers": [{"default": "Rest", "states": [
            {"name": "Rest", "clip": {"length": 1, "loop": true, "events": [{"time": 0.5, "method": "Arm"}]}},
            {"name": "Move"}],
          "transitions": [{"from": "Rest", "to": "Move", "conditions": [{"parameter": "Go", "mode": "equals", "value": 1}]},
                          {"from": "Move", "to": "Rest", "conditions": [{"parameter": "Go", "mode": "equals", "value": 0}]}]}]})",
                            &r);
    anim->gameObject()->AddComponent<Arming>();
    // 20 frames are 0.33 s, before the Arm event at 0.5 s, so Go keeps its 0 and Other alone
    // changes.
    for (int i = 0; i < 20; ++i) {
        anim->SetFloat("Other", static_cast<float>(i));  // read by no condition
        Frames(1);
    }
    EXPECT_TRUE(anim->IsInState(0, "Rest")) << "nothing the conditions read has changed";
    Frames(15);  // the event at 0.5 s sets Go after the layer looked in its frame
    EXPECT_TRUE(anim->IsInState(0, "Move"));
    // Go was 1 when the layer entered Move. The value standing when the layer next looks is what
    // counts, and 0 meets the condition that leads back to Rest.
    anim->SetInteger("Go", 5);
    anim->SetInteger("Go", 0);  // changed and back in one frame
    Frames(1);
    EXPECT_TRUE(anim->IsInState(0, "Rest"));
    // Go is already 0 and nothing writes it here, so the return to Rest depends on the layer
    // looking again after Play and not on a changed parameter.
    anim->Play("Move");
    Frames(1);
    EXPECT_TRUE(anim->IsInState(0, "Rest")) << "a state played by name looks at its transitions afresh";
}

// Writes the events it hears where the test can read them after its object is gone.
class Sink : public Component {
public:
    // Must be set before the first event, since the methods use it unchecked, and must point to a
    // list that outlives the object.
    std::vector<std::string>* out = nullptr;
    void A() { out->push_back("A"); }
    void B() { out->push_back("B"); }
    void C() { out->push_back("C"); }
};
MMA_COMPONENT(Sink, "AnimSink").Method("A", &Sink::A).Method("B", &Sink::B).Method("C", &Sink::C);

TEST_F(AnimatorTest, AnEventThatHidesItsObjectDropsTheFramesOtherEventsAndOneThatDestroysItIsSafe) {
    for (std::string method : {"Kill", "Hide"}) {
        std::vector<std::string> heard;
        // The method under test and B share the time 0.2, with B listed second, so B shows what
        // happens to the events left in the same frame.
        std::string json = R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [
            {"time": 0.1, "method": "A"}, {"time": 0.2, "method": ")" +
                           method + R"("}, {"time": 0.2, "method": "B"}, {"time": 0.3, "method": "C"}]}}]}]})";
        GameObject* go = Inline(json.c_str())->gameObject();
        go->AddComponent<Arming>();
        go->AddComponent<Sink>()->out = &heard;
        // The first frame of 0.25 s covers A, the method and B; C at 0.3 belongs to the second.
        // After Hide, B is dropped and the hidden animator does not run on to C. After Kill, B is
        // still heard, but the object is gone before C is due.
        world().RunFrames(5, 0.25f);
        if (method == "Hide") {
            EXPECT_EQ(heard, std::vector<std::string>{"A"}) << "hidden: the rest are dropped";
        } else {
            EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"})) << "a destruction takes effect at the frame's end";
            EXPECT_EQ(world().FindObjectOfType<Arming>(), nullptr);
        }
    }
}

TEST(ControllerNumbersTest, NumbersThatDoNotFitTheirFieldAreReportedAndFallBack) {
    auto data = AnimatorControllerData::FromJson(Json::parse(R"({
        "parameters": [{"name": "Big", "type": "int", "default": 3000000000},
                       {"name": "Fine", "type": "int", "default": -2147483648},
                       {"name": "Huge", "type": "float", "default": 1e300}],
        "layers": [{"states": [{"name": "S", "clip": {"length": 1e39, "events": [
            {"time": 0.5, "method": "M", "int": -1e12}, {"time": 0.5, "method": "N", "int": 12.9}]}}]}]})"),
                                                 "Numbers");
    // Four numbers do not fit: 3000000000 is above the largest int, 2147483647; 1e300 and the
    // length 1e39 are past a float, which ends near 3.4e38; and -1e12 is below the smallest int.
    // -2147483648 is exactly that smallest int, so it is kept, and 12.9 is cut without a report.
    EXPECT_EQ(data->problems.size(), 4u);
    for (const std::string& p : data->problems) SCOPED_TRACE(p);
    EXPECT_EQ(data->parameters[0].defaultInt, 0);
    EXPECT_EQ(data->parameters[1].defaultInt, -2147483648);
    EXPECT_EQ(data->parameters[2].defaultFloat, 0);
    const auto& clip = *data->layers[0].states[0].clip;
    // A length that does not fit falls back to 1, whereas the parameters and the event's int fall
    // back to 0.
    EXPECT_EQ(clip.length, 1);
    EXPECT_EQ(clip.events[0].intParameter, 0);
    EXPECT_EQ(clip.events[1].intParameter, 12) << "a fraction is cut toward zero";
}

}  // namespace
}  // namespace mma

/*
 * Runs a world frame by frame and checks when component callbacks come, in what order, and what
 * becomes of objects as they are hidden, moved, cloned or destroyed. Small components append text
 * lines through a pointer to the fixture's log, and a test compares those lines with an exact
 * sequence. A test builds its objects, clears whatever the setup logged, makes one change or steps
 * some frames, and then reads the log. Pointers into the log are set after a component has been
 * added, so these components are placed where no callback needs the pointer sooner.
 */
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Writes each callback it receives into a shared journal.
class Journal : public Component {
public:
    std::vector<std::string>* out = nullptr;
    std::string id;
    void Awake() override { out->push_back(id + ".Awake"); }
    void OnEnable() override { out->push_back(id + ".OnEnable"); }
    void Start() override { out->push_back(id + ".Start"); }
    void Update() override { out->push_back(id + ".Update"); }
    void OnDisable() override { out->push_back(id + ".OnDisable"); }
    void OnDestroy() override { out->push_back(id + ".OnDestroy"); }
};

// Sets the journal's fields only once AddComponent has returned, and the callbacks use out
// unchecked. Call it where Awake and OnEnable are held back: inside a scene builder, or on an
// object already hidden.
Journal* AddJournal(GameObject* go, std::vector<std::string>& out, std::string id) {
    auto* j = go->AddComponent<Journal>();
    j->out = &out;
    j->id = std::move(id);
    return j;
}

// Keeps the entries that end in the suffix, in their order, so one kind of callback can be checked
// apart from the rest: ".Start" picks "c.Start" out of {"c.Start", "c.Update"}. The size test must
// come first, since for an entry shorter than the suffix the subtraction would wrap round and
// compare would throw.
std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : all)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

class LifecycleTest : public test::WorldTest {
protected:
    // Starts empty for each test, because the test framework makes a new fixture object every
    // time.
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStartAndAnEnableLaterGetsStartOnItsFirstFrame) {
    Journal* late = nullptr;
    // The builder captures log and late by reference; LoadSceneNow runs it while both are still in
    // scope.
    world().RegisterScene("S", [&](World& w) {
        AddJournal(w.CreateGameObject("a"), log, "a");
        AddJournal(w.CreateGameObject("b"), log, "b");
        late = AddJournal(w.CreateGameObject("c"), log, "c");
        // Disabled while the builder still runs, before its callbacks, so c gets its Awake but no
        // OnEnable.
        late->enabled = false;
    });
    LoadSceneNow("S");
    // Builder done: all Awakes (the disabled one too), then the OnEnables of enabled ones.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "a.OnEnable", "b.OnEnable"}));
    log.clear();
    // c is still disabled, so this frame holds nothing of it. Both Starts come before either
    // Update, not paired per component.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    log.clear();
    // The assignment itself calls OnEnable, so the line is there before another frame runs. Start
    // waits for the frame.
    late->enabled = true;  // between frames
    EXPECT_EQ(log, std::vector<std::string>{"c.OnEnable"});
    Frames(1);
    // Filtered, because the same frame also logs the Updates of a and b.
    EXPECT_EQ(Only(log, ".Start"), std::vector<std::string>{"c.Start"});
    // Start comes before that frame's first Update of the same component.
    EXPECT_LT(std::find(log.begin(), log.end(), "c.Start"), std::find(log.begin(), log.end(), "c.Update"));
}

// The Start step skips its look through the waiting components while nothing could have made one ready;
// each way of becoming ready after idle frames must still bring Start on the next frame.
class Starts : public Component {
public:
    // A count rather than a flag, so that a second Start would show.
    int count = 0;
    void Start() override { ++count; }
};
class Waker : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // The exchange empties onUpdate before the call, so the function runs once, and one that
        // sets a new onUpdate would not have it wiped afterwards.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(LifecycleTest, AComponentReadyAfterIdleFramesGetsStartOnTheNextFrameWhateverMadeItReady) {
    using Step = std::function<void(GameObject* parent, GameObject* go, Starts* s, Waker* waker)>;
    // One way of holding a component back and of letting it go: wait is applied before the first
    // frame, wake after the idle ones.
    struct Case {
        const char* name;
        Step wait, wake;
        int framesToStart;  // made ready inside a frame, after its Start step: Start comes a frame later
    };
    const Step disable = [](auto*, auto*, Starts* s, auto*) { s->enabled = false; };
    const Step hideParent = [](GameObject* p, auto*, auto*, auto*) { p->SetActive(false); };
    // Each step takes all four pointers and uses the ones it needs, so the loop can run every case
    // alike.
    const std::vector<Case> cases = {
        {"enabled between frames", disable, [](auto*, auto*, Starts* s, auto*) { s->enabled = true; }, 1},
        {"enabled by another's Update", disable,
         [](auto*, auto*, Starts* s, Waker* w) { w->onUpdate = [s] { s->enabled = true; }; }, 2},
        {"its object shown", [](auto*, GameObject* go, auto*, auto*) { go->SetActive(false); },
         [](auto*, GameObject* go, auto*, auto*) { go->SetActive(true); }, 1},
        {"its parent shown", hideParent, [](GameObject* p, auto*, auto*, auto*) { p->SetActive(true); }, 1},
        {"moved out from under a hidden parent", hideParent,
         [](auto*, GameObject* go, auto*, auto*) { go->transform()->SetParent(nullptr); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = world().CreateGameObject("parent");
        GameObject* go = world().CreateGameObject("waiting");
        go->transform()->SetParent(parent->transform());
        // The waker has an object of its own outside parent, so its Update still runs while the
        // waiting object is hidden.
        auto* waker = world().CreateGameObject("waker")->AddComponent<Waker>();
        auto* s = go->AddComponent<Starts>();
        // Comes before any frame has run, so the newly added component has not had its Start yet.
        c.wait(parent, go, s, waker);
        // Several frames with nothing ready, so that the wake below has to end the skipping of the
        // Start step.
        Frames(5);
        EXPECT_EQ(s->count, 0);
        c.wake(parent, go, s, waker);
        // Steps no frame when framesToStart is 1. When it is 2, this is the frame in which the
        // waker's Update enables the component, too late for that frame's Start step, so the count
        // is still 0.
        Frames(c.framesToStart - 1);
        EXPECT_EQ(s->count, 0);
        Frames(1);
        EXPECT_EQ(s->count, 1);
        // Further frames must not repeat Start.
        Frames(2);
        EXPECT_EQ(s->count, 1);
        // In the last case go has left parent, so it needs a Destroy of its own; in the others it
        // is named as well as its parent. All the pointers stay usable here because the objects go
        // only with the frame below.
        world().Destroy(parent);
        world().Destroy(go);
        world().Destroy(waker->gameObject());
        Frames(1);
    }
}

TEST_F(LifecycleTest, AnInactiveObjectGetsAwakeOnlyWhenFirstActivated) {
    GameObject* go = world().CreateGameObject("hidden");
    // Hidden before the journal is added, so that Awake cannot run until out has been set.
    go->SetActive(false);
    AddJournal(go, log, "h");
    Frames(2);
    EXPECT_TRUE(log.empty());
    // Showing the object runs Awake and then OnEnable inside the call, with no frame needed.
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // The log now reads Awake, OnEnable, OnDisable, OnEnable: hiding and showing again repeats the
    // enable but not the Awake.
    EXPECT_EQ(Only(log, ".Awake").size(), 1u);
    EXPECT_EQ(Only(log, ".OnEnable").size(), 2u);
    EXPECT_EQ(Only(log, ".OnDisable").size(), 1u);
}

class First : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("first"); }
};
class Second : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("second"); }
};
// A lower number runs earlier. Second is given no order here, and -100 puts First ahead of it.
MMA_COMPONENT(First, "First").ExecutionOrder(-100);

TEST_F(LifecycleTest, ATypeWithAnEarlierExecutionOrderRunsFirst) {
    // Second is created first on purpose: creation order alone would log "second" before "first".
    world().CreateGameObject("b")->AddComponent<Second>()->out = &log;
    world().CreateGameObject("a")->AddComponent<First>()->out = &log;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LifecycleTest, DestructionIsSeenByRefOnlyAfterTheFrame) {
    GameObject* target = world().CreateGameObject("target");
    Ref<GameObject> ref = target;
    // Only target is destroyed by name; this reference shows whether its child goes too.
    Ref<Transform> child = world().CreateGameObject("child", target->transform())->transform();
    struct Destroyer : Component {
        Ref<GameObject> victim;
        bool seenDuringFrame = false;
        void Update() override {
            // The object stays until the frame is over, so victim still reads as true on the next
            // line and code later in the frame can still reach it.
            world().Destroy(victim.get());
            seenDuringFrame = static_cast<bool>(victim);
        }
    };
    // The destroyer sits on a separate object, so its flag can still be read once target is gone.
    auto* d = world().CreateGameObject("d")->AddComponent<Destroyer>();
    d->victim = target;
    Frames(1);
    EXPECT_TRUE(d->seenDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_EQ(world().Find("target"), nullptr);
}

TEST_F(LifecycleTest, AComponentAddedWhileItsObjectIsHiddenOrDestroyedIsSafe) {
    struct Leftover : Component {
        // Set after AddComponent returns, so an Awake run during the adding would go through a
        // null pointer. Adding to a hidden or dying object must therefore wake nothing at once.
        int* awakes = nullptr;
        void Awake() override { ++*awakes; }
    };
    struct Adder : Component {
        int awakes = 0;
        void Add() {
            // Adds to the very object whose callbacks are being run, so its set of components
            // grows in the middle of that pass.
            for (int i = 0; i < 4; ++i) gameObject()->AddComponent<Leftover>()->awakes = &awakes;
        }
        void OnDisable() override { Add(); }
        void OnDestroy() override { Add(); }
    };
    GameObject* go = world().CreateGameObject("go");
    go->SetActive(false);
    // Held as a Ref, since it is asked about after the object has been destroyed.
    Ref<Adder> adder = go->AddComponent<Adder>();
    // Added after the adder, so its lines prove that the pass went on past the component that
    // added others.
    AddJournal(go, log, "j");
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(adder->awakes, 0) << "an inactive object wakes nothing";
    EXPECT_EQ(Only(log, ".OnDisable"), std::vector<std::string>{"j.OnDisable"});
    go->SetActive(true);
    // Drops what the hiding and showing logged, leaving the lines of the destruction.
    log.clear();
    world().Destroy(go);
    Frames(1);
    EXPECT_FALSE(adder);
    EXPECT_EQ(Only(log, ".OnDestroy"), std::vector<std::string>{"j.OnDestroy"});
    // Covers both batches: the components added by the earlier OnDisable, and those added by
    // OnDestroy while the object was already going.
    EXPECT_TRUE(world().FindObjectsOfType<Leftover>(true).empty());
}

TEST_F(LifecycleTest, WhatAnOnDestroyHangsUnderItsDyingObjectGoesWithIt) {
    struct Spark : Component {};
    struct Burst : Component {
        // Makes a new child under an object that is being destroyed. It must go in the same frame,
        // or it would be left hanging from a parent that no longer exists.
        void OnDestroy() override { world().CreateGameObject("Spark", transform())->AddComponent<Spark>(); }
    };
    GameObject* go = world().CreateGameObject("go");
    // Burst sits one level below the destroyed object, so its OnDestroy is reached through the
    // parent.
    world().CreateGameObject("child", go->transform())->AddComponent<Burst>();
    world().Destroy(go);
    Frames(1);
    EXPECT_TRUE(world().FindObjectsOfType<Spark>(true).empty());
    // Steps the world once more after the clean-up, so a leftover of the new child would be met by
    // an ordinary frame.
    Frames(1);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForScaledTime) {
    GameObject* go = world().CreateGameObject("x");
    Ref<GameObject> ref = go;
    world().Destroy(go, 0.5f);
    // Stops short of the delay of 0.5, and the next run takes the total to 0.55, just past it. The
    // margins on both sides keep the result from hanging on one frame's length.
    world().RunFor(0.45f);
    EXPECT_TRUE(ref);
    world().RunFor(0.1f);
    EXPECT_FALSE(ref);
}

// Holds one reference into the cloned tree, one out of it and a plain value, the three kinds of
// field that cloning has to treat.
class Holder : public Component {
public:
    Ref<Transform> hand;
    Ref<GameObject> outside;
    int value = 0;
};

TEST_F(LifecycleTest, InstantiateClonesTheTreeAndPointsInnerReferencesAtTheClones) {
    GameObject* outside = world().CreateGameObject("outside");
    GameObject* tmpl = world().CreateTemplate("Fighter");
    // Hangs under the template, which makes h->hand a reference inside the tree, while outside has
    // no tie to it.
    GameObject* hand = world().CreateGameObject("Hand", tmpl->transform());
    auto* h = tmpl->AddComponent<Holder>();
    h->hand = hand->transform();
    h->outside = outside;
    h->value = 7;

    GameObject* a = world().Instantiate(tmpl);
    GameObject* b = world().Instantiate(tmpl);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Fighter(Clone)");
    auto* ha = a->GetComponent<Holder>();
    ASSERT_NE(ha, nullptr);
    EXPECT_EQ(ha->value, 7);
    // The clone's reference leads to its own Hand, not to the template's, and the next check shows
    // that two clones do not share one.
    EXPECT_EQ(ha->hand.get(), a->transform()->Find("Hand"));
    EXPECT_NE(ha->hand.get(), b->GetComponent<Holder>()->hand.get());
    EXPECT_EQ(ha->outside.get(), outside) << "references out of the tree stay as they were";
    EXPECT_EQ(h->hand.get(), hand->transform()) << "the template is untouched";
    // Both clones have this name. The path is answered by the first one made, so the result is the
    // Hand of a.
    EXPECT_EQ(world().Find("Fighter(Clone)/Hand"), a->transform()->Find("Hand")->gameObject());
}

TEST_F(LifecycleTest, AnObjectCanBeClonedUnderItself) {
    GameObject* row = world().CreateGameObject("Row");
    world().CreateGameObject("Label", row->transform());
    // The new parent is part of what is being copied. Row ends with Label and the copy, two
    // children, while the copy holds only Label: it must not contain itself.
    GameObject* copy = world().Instantiate(row, row->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(row->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->parent(), row->transform());
}

TEST_F(LifecycleTest, TransformsConvertBetweenLocalAndWorld) {
    GameObject* parent = world().CreateGameObject("p");
    parent->transform()->localPosition = {1, 2, 3};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->localScale = {2, 2, 2};
    GameObject* child = world().CreateGameObject("c", parent->transform());
    child->transform()->localPosition = {1, 0, 0};
    // Scale, then rotation, then offset: (1, 0, 0) becomes (2, 0, 0), turns to (0, 0, -2), and
    // with the parent's (1, 2, 3) added gives (1, 2, 1).
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);  // +x turned 90 degrees about y points to -z, scaled by 2
    // The same steps undone: (1, 2, 1) less the offset is (0, 0, -2), turned back (2, 0, 0), and
    // halved (1, 0, 0).
    Vector3 back = parent->transform()->InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    // Leaving the parent rewrites the local values so that the world ones hold. The child had no
    // turn of its own, so the 90 degrees read below were the parent's.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().z, 1, 1e-5) << "world position stays";
    EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3);
}

// The step's callbacks reach an override however it is declared: private, protected, or on a
// base class, and on a clone.
class PrivateSteps : public Component {
public:
    std::vector<std::string>* out = nullptr;

private:
    void FixedUpdate() override { out->push_back("fixed"); }
    void Update() override { out->push_back("update"); }
    void LateUpdate() override { out->push_back("late"); }
};
class ProtectedUpdate : public Component {
public:
    std::vector<std::string>* out = nullptr;

protected:
    void Update() override { out->push_back("base update"); }
};
// Declares nothing itself; the Update it answers with is the protected one of its base.
class InheritsUpdate : public ProtectedUpdate {};
class NoSteps : public Component {};

TEST_F(LifecycleTest, StepCallbacksReachEveryOverrideHoweverDeclaredAndOnClones) {
    // Which steps a type overrides is worked out at compile time. A type with none gives 0, and an
    // Update inherited from a base counts as much as its own.
    static_assert(detail::OverridesOf<NoSteps>() == 0);
    static_assert(detail::OverridesOf<InheritsUpdate>() == detail::kOverridesUpdate);
    // The template's own components do not run, so each line in the log comes from the clone,
    // whose out pointers were copied from the template.
    GameObject* tmpl = world().CreateTemplate("T");
    tmpl->AddComponent<PrivateSteps>()->out = &log;
    tmpl->AddComponent<InheritsUpdate>()->out = &log;
    tmpl->AddComponent<NoSteps>();
    world().Instantiate(tmpl);
    // One frame of this length brings a single FixedUpdate, ahead of the Updates. LateUpdate
    // follows the Updates of both components, not just that of its own.
    world().RunFrames(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "base update", "late"}));
}

// An OnEnable that shows one object and hides another runs inside the showing of its own: the
// outer call must still reach every component after it.
TEST_F(LifecycleTest, ShowingAndHidingFromAnOnEnableLeavesTheOuterShowingWhole) {
    struct Tells : Component {
        std::vector<std::string>* out = nullptr;
        GameObject* show = nullptr;
        GameObject* hide = nullptr;
        void OnEnable() override {
            // On a shown object AddComponent has already run OnEnable by the time make can set
            // out.
            if (!out) return;  // as it is added
            out->push_back("enable " + gameObject()->name);
            if (show) show->SetActive(true);
            if (hide) hide->SetActive(false);
        }
        void OnDisable() override { out->push_back("disable " + gameObject()->name); }
    };
    auto make = [&](const char* name, GameObject* parent) {
        GameObject* go = world().CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->AddComponent<Tells>()->out = &log;
        return go;
    };
    GameObject* outer = make("Outer", nullptr);
    GameObject* first = make("First", outer);
    make("Second", outer);
    GameObject* shown = make("Shown", nullptr);
    make("ShownGrandchild", make("ShownChild", shown));  // a longer list than the outer's rest
    GameObject* hidden = make("Hidden", nullptr);
    make("HiddenChild", hidden);
    // Shown and Outer start hidden so that there is something to show, while Hidden stays visible
    // so that it can be hidden.
    shown->SetActive(false);
    outer->SetActive(false);
    world().RunFrames(1, 0.02f);
    log.clear();
    // Set only after the setup, so that no earlier OnEnable acts on them.
    first->GetComponent<Tells>()->show = shown;
    first->GetComponent<Tells>()->hide = hidden;
    outer->SetActive(true);
    // The pass over Outer reaches First, whose OnEnable shows three objects and hides two before
    // it returns. Only then does the outer pass go on to Second, which must not be lost.
    EXPECT_EQ(log, (std::vector<std::string>{"enable Outer", "enable First", "enable Shown", "enable ShownChild",
                                             "enable ShownGrandchild", "disable Hidden", "disable HiddenChild", "enable Second"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeOfTheChain) {
    GameObject* root = world().CreateGameObject("root");
    GameObject* mid = world().CreateGameObject("mid", root->transform());
    GameObject* leaf = world().CreateGameObject("leaf", mid->transform());
    GameObject* other = world().CreateGameObject("other");
    GameObject* tmpl = world().CreateTemplate("T");
    world().CreateGameObject("inner", tmpl->transform());
    // Empty until the step that makes the clone, so the check of its child is skipped before then.
    Ref<GameObject> clone;
    // Each change, then what leaf reads (read before every change too, so a stale answer shows).
    const struct {
        const char* change;
        std::function<void()> apply;
        bool leafActive;
    } steps[] = {
        {"all shown", [] {}, true},
        {"root hidden", [&] { root->SetActive(false); }, false},
        {"leaf moved under a shown parent", [&] { leaf->transform()->SetParent(other->transform()); }, true},
        {"moved back", [&] { leaf->transform()->SetParent(mid->transform()); }, false},
        {"root shown", [&] { root->SetActive(true); }, true},
        {"mid hidden", [&] { mid->SetActive(false); }, false},
        {"mid shown, leaf hidden", [&] { mid->SetActive(true), leaf->SetActive(false); }, false},
        {"leaf shown", [&] { leaf->SetActive(true); }, true},
        {"a clone hung under leaf", [&] { clone = world().Instantiate(tmpl, leaf->transform()); }, true},
        {"leaf hidden again", [&] { leaf->SetActive(false); }, false},
    };
    // Each step starts from the state the last one left, so the order of the table matters.
    for (const auto& step : steps) {
        const bool before = leaf->activeInHierarchy();
        step.apply();
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.change << " (was " << before << ")";
        // mid stays under root throughout, so its own flag and root's are enough to work out the
        // answer.
        EXPECT_EQ(mid->activeInHierarchy(), root->activeSelf() && mid->activeSelf()) << step.change;
        if (clone) {
            // The clone hangs under leaf and is itself shown, so its child has to follow leaf two
            // levels up.
            GameObject* inner = clone->transform()->GetChild(0)->gameObject();
            EXPECT_EQ(inner->activeInHierarchy(), step.leafActive) << step.change;
        }
    }
}

// Components found by their own type, a base type and an interface, over and over, on objects of
// many types: the answers stay those of the cast itself.
class Heard {
public:
    virtual ~Heard() = default;
    int heard = 0;
};
class Speaker : public Component {
public:
    int volume = 3;
};
class LoudSpeaker : public Speaker, public Heard {};
// Heard is the first base here and the second in LoudSpeaker, so the way from the Component part
// to the Heard part differs by type. A lookup has to adjust the pointer for each.
class Listener : public Heard, public Component {};

TEST_F(LifecycleTest, ComponentsAreFoundByTheirTypeABaseOrAnInterfaceEveryTime) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = world().CreateGameObject("o" + std::to_string(i));
        // Objects 0 and 3 get a Speaker, 1 and 4 a LoudSpeaker, 2 and 5 a Listener.
        if (i % 3 == 0) go->AddComponent<Speaker>();
        if (i % 3 == 1) go->AddComponent<LoudSpeaker>()->volume = i;
        if (i % 3 == 2) go->AddComponent<Listener>()->heard = i;
        objects.push_back(go);
    }
    // Repeated so that answers to a lookup already made are checked as well as first ones.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) {
            GameObject* go = objects[static_cast<std::size_t>(i)];
            // The last component is the one added above; the object's Transform was there before
            // it.
            const auto& c = go->components().back();
            SCOPED_TRACE(go->name);
            EXPECT_EQ(go->GetComponent<Speaker>(), dynamic_cast<Speaker*>(c.get()));
            EXPECT_EQ(go->GetComponent<LoudSpeaker>(), dynamic_cast<LoudSpeaker*>(c.get()));
            EXPECT_EQ(go->GetComponent<Heard>(), dynamic_cast<Heard*>(c.get()));
            EXPECT_EQ(go->GetComponent<Listener>(), dynamic_cast<Listener*>(c.get()));
            EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
            if (Heard* h = go->GetComponent<Heard>()) {
                // A LoudSpeaker leaves heard at 0 and a Listener holds 2 or 5, so a pointer to the
                // wrong part of the object would likely read another number.
                EXPECT_EQ(h->heard, i % 3 == 2 ? i : 0);
            }
        }
    }
    // Heard is found on 1, 2, 4 and 5, and Speaker on 0, 1, 3 and 4, as a LoudSpeaker counts for
    // both.
    EXPECT_EQ(world().FindObjectsOfType<Heard>().size(), 4u);
    EXPECT_EQ(world().FindObjectsOfType<Speaker>().size(), 4u);
}

}  // namespace
}  // namespace mma

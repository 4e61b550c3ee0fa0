// A scene load asked for from code that is walking an object's components (a button, SendMessage,
// an animation event), from an OnDestroy of the scene being left, or racing an asynchronous load.
// Run under ASan: freeing a component under the walk shows as a report, not as a wrong value.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/reflect/reflect.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/button.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Loads the scene it names; the name lives in the component the load frees.
class SceneLoader : public Component {
public:
    std::string scene;
    int calls = 0;
    void Load() {
        ++calls;
        world().LoadScene(scene);
    }
};
// Makes Load reachable by its name as text, which is how the button binding, SendMessage and the
// clip's event find it in the tests below.
MMA_COMPONENT(SceneLoader, "TeardownSceneLoader").Method("Load", &SceneLoader::Load);

// Asks for a load while its scene is being left.
class LeavingLoader : public Component {
public:
    std::string scene;
    // Runs whenever its scene is unloaded, so the request arrives while another load is already
    // being applied.
    void OnDestroy() override { world().LoadScene(scene); }
};

// Three routes to the same method by name, each of which goes through the target's components
// while one of them asks for a load.
enum class Caller { Button, SendMessage, AnimationEvent };

struct CallerCase {
    const char* name;
    Caller caller;
};

class TeardownTest : public test::WorldTest, public ::testing::WithParamInterface<CallerCase> {
protected:
    void SetUp() override {
        world().RegisterScene("Next", [this](World& w) {
            // Counts the builds because the active scene's name can't tell one load of Next from
            // two in a row.
            ++nextBuilds;
            w.CreateGameObject("NextTitle");
        });
        world().RegisterScene("Other", [](World& w) { w.CreateGameObject("OtherTitle"); });
    }
    // The object the event reaches: two receivers of "Load", each naming the scene it loads.
    GameObject* Target(World& w) {
        GameObject* target = w.CreateGameObject("Target");
        // With two receivers the walk has to go on after the first has asked for the load. Were
        // the load applied at that moment, the second receiver and its scene string would be gone
        // before their turn.
        for (int i = 0; i < 2; ++i) target->AddComponent<SceneLoader>()->scene = "Next";
        return target;
    }
    int nextBuilds = 0;
};

TEST_P(TeardownTest, AnEventWhoseReceiverLoadsASceneLoadsItOnceAfterTheWalk) {
    const Caller caller = GetParam().caller;
    Button* button = nullptr;
    Animator* animator = nullptr;
    GameObject* target = nullptr;
    // The builder hands the objects out through the captured locals. That works because it runs
    // inside ApplyPendingLoad below, while they are in scope.
    world().RegisterScene("Start", [&](World& w) {
        target = Target(w);
        if (caller == Caller::Button) {
            button = w.CreateGameObject("Play")->AddComponent<Button>();
            button->onClick.AddBinding(target, "Load");
        } else if (caller == Caller::AnimationEvent) {
            animator = target->AddComponent<Animator>();
            animator->SetController(AnimatorControllerData::FromJson(
                Json::parse(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [
                    {"time": 0.1, "method": "Load"}]}}]}]})"),
                "Loading"));
        }
    });
    world().LoadScene("Start");
    world().ApplyPendingLoad();
    ASSERT_NE(target, nullptr);
    // Taken before the event, so the same references can show that the receivers outlive the walk
    // and are gone once the load is applied.
    std::vector<Ref<SceneLoader>> receivers;
    for (SceneLoader* l : target->GetComponents<SceneLoader>()) receivers.emplace_back(l);

    // Outside a frame, as a test or a front end does it.
    switch (caller) {
        case Caller::Button: button->Press(); break;
        case Caller::SendMessage: target->SendMessage("Load"); break;
        // Moves from 0 to 0.5 s in a clip one second long, which passes the event at 0.1 s once.
        case Caller::AnimationEvent: animator->Advance(0.5f); break;
    }
    ASSERT_EQ(receivers.size(), 2u);
    for (auto& r : receivers) {
        ASSERT_TRUE(r) << "freed under the walk";
        EXPECT_EQ(r->calls, 1);
    }
    EXPECT_EQ(world().activeScene().name(), "Start") << "applied at a safe point, not under the walk";
    // Both receivers asked for Next, yet this one call settles both requests: it builds the scene
    // once, and the frames further down must not build it again.
    EXPECT_TRUE(world().ApplyPendingLoad());
    EXPECT_EQ(world().activeScene().name(), "Next");
    EXPECT_EQ(nextBuilds, 1);
    EXPECT_FALSE(receivers[0]);
    EXPECT_FALSE(receivers[1]);
    Frames(2);
    EXPECT_EQ(world().activeScene().name(), "Next");
    EXPECT_EQ(nextBuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(Callers, TeardownTest,
                         ::testing::Values(CallerCase{"Button", Caller::Button},
                                           CallerCase{"SendMessage", Caller::SendMessage},
                                           CallerCase{"AnimationEvent", Caller::AnimationEvent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TeardownTest, TheSameEventDuringAFrameLoadsAtTheFrameEnd) {
    const Caller caller = GetParam().caller;
    struct Presser : Component {
        std::function<void()> press;
        void Update() override {
            // Empties press before calling what it held, so the event fires in one frame only and
            // the running function is not stored in a component the load will free.
            if (press) std::exchange(press, nullptr)();
        }
    };
    GameObject* target = nullptr;
    Presser* presser = nullptr;
    world().RegisterScene("Start", [&](World& w) {
        target = Target(w);
        presser = w.CreateGameObject("Presser")->AddComponent<Presser>();
        if (caller == Caller::Button) {
            auto* button = w.CreateGameObject("Play")->AddComponent<Button>();
            button->onClick.AddBinding(target, "Load");
            presser->press = [button] { button->Press(); };
        } else if (caller == Caller::SendMessage) {
            presser->press = [target] { target->SendMessage("Load"); };
        } else {
            // Needs no press: the frames themselves advance the animator until it reaches the
            // event.
            auto* animator = target->AddComponent<Animator>();
            animator->SetController(AnimatorControllerData::FromJson(
                Json::parse(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [
                    {"time": 0.05, "method": "Load"}]}}]}]})"),
                "Loading"));
        }
    });
    // Only asks for the load; the first of the frames below applies it, and the others leave time
    // for the event and the second load.
    world().LoadScene("Start");
    Frames(6);  // the clip's event is due within these frames
    EXPECT_EQ(world().activeScene().name(), "Next");
    EXPECT_EQ(nextBuilds, 1);
}

class SceneLoadRuleTest : public test::WorldTest {
protected:
    void SetUp() override {
        // Each builder notes its name, so order lists the scenes that were really built, including
        // one that was replaced again straight away.
        for (const char* name : {"A", "B", "C"})
            world().RegisterScene(name, [this, name](World& w) {
                order.push_back(name);
                w.CreateGameObject(std::string(name) + "Title");
            });
    }
    std::vector<std::string> order;
};

TEST_F(SceneLoadRuleTest, ALoadAskedForDuringTheUnloadIsAppliedAfterIt) {
    world().RegisterScene("Leaving", [](World& w) {
        w.CreateGameObject("l")->AddComponent<LeavingLoader>()->scene = "C";
    });
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "during a frame" : "between frames");
        // Leaving's builder writes nothing to order, so after this only the loads under test show
        // up. The second round starts from scene C, where the first one ended.
        order.clear();
        world().LoadScene("Leaving");
        world().ApplyPendingLoad();
        if (inFrame) {
            struct Asker : Component {
                void Update() override {
                    if (!asked) world().LoadScene("B");
                    asked = true;
                }
                bool asked = false;
            };
            world().CreateGameObject("asker")->AddComponent<Asker>();
            Frames(1);
        } else {
            world().LoadScene("B");
            // One call has to apply both loads. B's load unloads Leaving, whose OnDestroy asks for
            // C; B is still built, and then C replaces it, which gives the order B, C.
            world().ApplyPendingLoad();
        }
        EXPECT_EQ(order, (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(world().activeScene().name(), "C");
        EXPECT_NE(world().Find("CTitle"), nullptr);
        Frames(2);
        EXPECT_EQ(world().activeScene().name(), "C");
    }
}

TEST_F(SceneLoadRuleTest, TheLatestLoadAskedForWins) {
    struct Case {
        const char* name;
        bool inFrame;
        bool asyncFirst;
    };
    for (const Case& c : {Case{"async then load, between frames", false, true},
                          Case{"async then load, in a frame", true, true},
                          Case{"load then async, between frames", false, false},
                          Case{"load then async, in a frame", true, false}}) {
        SCOPED_TRACE(c.name);
        world().LoadScene("A");
        world().ApplyPendingLoad();
        order.clear();
        std::shared_ptr<AsyncOperation> op;
        // Makes two requests with nothing in between, the one for C last in both orders. It
        // captures locals by reference and is called within this round, at once or in the frames
        // below.
        auto ask = [&] {
            if (c.asyncFirst) {
                op = world().LoadSceneAsync("B");
                world().LoadScene("C");
            } else {
                world().LoadScene("B");
                op = world().LoadSceneAsync("C");
            }
        };
        if (c.inFrame) {
            struct Once : Component {
                std::function<void()> fn;
                void Update() override {
                    if (fn) std::exchange(fn, nullptr)();
                }
            };
            world().CreateGameObject("once")->AddComponent<Once>()->fn = ask;
        } else {
            ask();
        }
        // More frames than a plain load needs, since an asynchronous one is not done in its first
        // frame; they would also give a dropped load the time to turn up late.
        Frames(6);
        EXPECT_EQ(world().activeScene().name(), "C");
        EXPECT_EQ(order, std::vector<std::string>{"C"}) << "the dropped load never applied";
        ASSERT_TRUE(op);
        // Holds for the dropped load too, so code that waits for isDone is not left waiting. With
        // the asynchronous request first, op stands for B and reads done and failed; otherwise it
        // stands for C and reads done alone.
        EXPECT_TRUE(op->isDone);
        EXPECT_EQ(op->failed, c.asyncFirst) << "a dropped asynchronous load reads failed";
    }
}

TEST_F(SceneLoadRuleTest, ALoadBetweenFramesIsAppliedAtTheStartOfTheNextStep) {
    struct Starter : Component {
        // Points to a counter in the test, so the count can be read without looking up the
        // component.
        int* starts = nullptr;
        void Start() override { ++*starts; }
    };
    int starts = 0;
    world().RegisterScene("Starting", [&starts](World& w) {
        w.CreateGameObject("s")->AddComponent<Starter>()->starts = &starts;
    });
    world().LoadScene("Starting");
    EXPECT_TRUE(world().loadPending());
    // The name the world's scene has before any load is applied; the request alone must not change
    // it.
    EXPECT_EQ(world().activeScene().name(), "Untitled");
    Frames(1);
    EXPECT_EQ(world().activeScene().name(), "Starting");
    EXPECT_EQ(starts, 1) << "the new scene runs in the frame that applied it";
    EXPECT_FALSE(world().ApplyPendingLoad()) << "nothing left to apply";
}

}  // namespace
}  // namespace mma

/*
 * Loads scenes by name in a test world and checks what is destroyed, what survives and when in a
 * frame the switch takes place. The fixture registers two builder functions, which run when their
 * scene is loaded and fill it with objects, and some tests register further ones. Small components
 * then ask for loads from awkward places, such as Update, Awake or a pause handler. The tests
 * compare the active scene's name and look for objects of the old and the new scene.
 */
#include "platform/sequence/sequence.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class Music : public Component {
public:
    std::vector<std::string> loaded;
    void OnSceneLoaded(const std::string& scene) override { loaded.push_back(scene); }
};

class SceneTest : public test::WorldTest {
protected:
    void SetUp() override {
        world().RegisterScene("Menu", [](World& w) {
            w.CreateGameObject("Title");
            auto* music = w.CreateGameObject("LoopSound(Clone)");
            music->AddComponent<Music>();
            // Kept from inside the builder, so the object is already exempt when the next load
            // clears this scene.
            w.DontDestroyOnLoad(music);
        });
        world().RegisterScene("Fight", [](World& w) { w.CreateGameObject("Arena"); });
    }
};

TEST_F(SceneTest, LoadingEndsTheOldSceneButNotTheSurvivors) {
    LoadSceneNow("Menu");
    EXPECT_EQ(world().activeScene().name(), "Menu");
    // Held as Ref because both are tested after the load: a Ref to a destroyed object reads false,
    // where a raw pointer would dangle.
    Ref<GameObject> title = world().Find("Title");
    Ref<Music> music = world().Find("LoopSound(Clone)")->GetComponent<Music>();
    LoadSceneNow("Fight");
    EXPECT_EQ(world().activeScene().name(), "Fight");
    EXPECT_FALSE(title);
    ASSERT_TRUE(music);
    // The whole list is compared, so a call for Menu, whose builder made the component, would fail
    // here just as a missing call for Fight would.
    EXPECT_EQ(music->loaded, std::vector<std::string>{"Fight"});
    EXPECT_NE(world().Find("Arena"), nullptr);
    EXPECT_NE(world().Find("LoopSound(Clone)"), nullptr);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    LoadSceneNow("Menu");
    struct Loader : Component {
        bool sawOldScene = false;
        void Update() override {
            world().LoadScene("Fight");
            // Read straight after the request, still inside Update: a load applied at once would
            // make this false.
            sawOldScene = world().activeScene().name() == "Menu";
        }
    };
    auto* l = world().CreateGameObject("loader")->AddComponent<Loader>();
    // The loader has to outlive the switch, since its flag is read after the frame that unloads
    // Menu.
    world().DontDestroyOnLoad(l->gameObject());
    Frames(1);
    EXPECT_TRUE(l->sawOldScene);
    EXPECT_EQ(world().activeScene().name(), "Fight");
}

TEST_F(SceneTest, AnAsyncLoadIsNotDoneInItsFirstFrameAndCanBeAwaited) {
    LoadSceneNow("Menu");
    struct Awaiter : Component {
        std::shared_ptr<AsyncOperation> op;
        // Starts true so that the check below also fails if the sequence never gets past its first
        // await.
        bool doneInFirstFrame = true;
        Sequence Go() {
            op = world().LoadSceneAsync("Fight");
            co_await NextFrame();
            doneInFirstFrame = op->isDone;
            co_await WaitFor(op);
        }
    };
    GameObject* keeper = world().CreateGameObject("keeper");
    world().DontDestroyOnLoad(keeper);
    auto* a = keeper->AddComponent<Awaiter>();
    a->StartCoroutine(a->Go());
    // StartCoroutine has already run Go up to its first co_await, so op is set before any frame
    // has passed.
    EXPECT_FALSE(a->op->isDone);
    Frames(1);
    EXPECT_EQ(world().activeScene().name(), "Menu");
    Frames(2);
    EXPECT_FALSE(a->doneInFirstFrame);
    EXPECT_TRUE(a->op->isDone);
    EXPECT_EQ(world().activeScene().name(), "Fight");
    // Leaves room for the sequence to resume from WaitFor and run off its end, which takes it out
    // of the running count.
    Frames(1);
    EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(), 0u);
}

TEST_F(SceneTest, ALoadAskedForWhileASceneIsMadeWaitsForIt) {
    struct Redirect : Component {
        // Runs from AddComponent, while the builder of this very scene is still at work; the
        // single LoadSceneNow below must therefore finish one scene and then go on to the other.
        void Awake() override { world().LoadScene("Fight"); }
    };
    world().RegisterScene("Redirect", [](World& w) { w.CreateGameObject("r")->AddComponent<Redirect>(); });
    LoadSceneNow("Redirect");
    EXPECT_EQ(world().activeScene().name(), "Fight");
    EXPECT_EQ(world().Find("r"), nullptr);
}

TEST_F(SceneTest, WhatALeavingObjectMakesAsItGoesEndsWithItsScene) {
    struct Spark : Component {};
    struct Burst : Component {
        // Makes a new object while the old scene is being cleared, so a clearing pass that listed
        // its objects beforehand would miss this one.
        void OnDestroy() override { world().CreateGameObject("Spark")->AddComponent<Spark>(); }
    };
    world().RegisterScene("Bursting", [](World& w) { w.CreateGameObject("b")->AddComponent<Burst>(); });
    LoadSceneNow("Bursting");
    LoadSceneNow("Fight");
    EXPECT_TRUE(world().FindObjectsOfType<Spark>(true).empty()) << "left behind in a scene that is gone";
    Frames(1);
}

TEST_F(SceneTest, ALoadAskedForByAPauseHandlerWaitsForEveryHandler) {
    struct Pauser : Component {
        bool loads = false;
        int* calls = nullptr;
        void OnApplicationPause(bool) override {
            ++*calls;
            if (loads) world().LoadScene("Fight");
        }
    };
    int calls = 0;
    world().RegisterScene("Pausing", [&calls](World& w) {
        for (int i = 0; i < 2; ++i) {
            auto* p = w.CreateGameObject("p")->AddComponent<Pauser>();
            // One handler asks for the load and the other only counts. If the load were applied
            // inside the first call, the second handler could be freed before its turn and the
            // count would stay at 1.
            p->loads = i == 0;
            p->calls = &calls;
        }
    });
    LoadSceneNow("Pausing");
    Frames(1);
    world().SetApplicationPaused(true);
    EXPECT_EQ(calls, 2);
    // The pause was signalled between frames, so the waiting load is applied by hand here instead
    // of by a frame's end.
    world().ApplyPendingLoad();
    EXPECT_EQ(world().activeScene().name(), "Fight");
}

TEST_F(SceneTest, ALoadAskedForByAnAwakeOutsideAFrameWaitsForTheFrameToEnd) {
    struct Leaver : Component {
        void Awake() override { world().LoadScene("Fight"); }
    };
    LoadSceneNow("Menu");
    Ref<Leaver> leaver = world().CreateGameObject("leaver")->AddComponent<Leaver>();
    EXPECT_TRUE(leaver) << "not freed under its own AddComponent";
    EXPECT_EQ(world().activeScene().name(), "Menu");
    Frames(1);
    EXPECT_EQ(world().activeScene().name(), "Fight");
    EXPECT_FALSE(leaver);
}

TEST_F(SceneTest, AnUnknownSceneLogsAndChangesNothing) {
    LoadSceneNow("Menu");
    LoadSceneNow("Nowhere");
    auto op = world().LoadSceneAsync("Nowhere");
    Frames(2);
    EXPECT_EQ(world().activeScene().name(), "Menu");
    EXPECT_TRUE(op->failed);
    // One line for each failed request: the first from LoadSceneNow, the second from
    // LoadSceneAsync.
    EXPECT_EQ(world().Debug().Count("Nowhere"), 2u);
    EXPECT_NE(world().Find("Title"), nullptr);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = world().CreateGameObject("c")->AddComponent<Counter>();
    world().RunFor(1.0f);
    // One second gives 50 fixed steps, 0.02 s each. At half scale the next second holds 0.5 s of
    // game time, so 25 more make 75, and at scale 0 none are added.
    EXPECT_EQ(c->fixed, 50);
    world().time().timeScale = 0.5f;
    world().RunFor(1.0f);
    EXPECT_EQ(c->fixed, 75);
    world().time().timeScale = 0;
    world().RunFor(1.0f);
    EXPECT_EQ(c->fixed, 75);
}

}  // namespace
}  // namespace mma

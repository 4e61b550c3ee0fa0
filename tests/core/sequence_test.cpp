/*
 * Starts coroutine sequences on components and steps the world to see when they resume, stop and
 * end. A started sequence runs at once to its first await, and later frames carry it on from
 * there. The tests follow progress through counters and logs kept in the components, and ask the
 * SequenceScheduler how many sequences still run. They cover scaled and real time, nested awaits,
 * stopping, destroyed or inactive owners, and a thrown exception.
 */
#include "platform/sequence/sequence.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Counts its progress in steps, so a test can tell how far a sequence got from a single number.
// The negative start values of endedAt and endedFrame mean that the wait has not ended.
class Waiter : public Component {
public:
    int steps = 0;
    float endedAt = -1;
    int endedFrame = -1;
    Sequence WaitThenMark(float seconds) {
        ++steps;
        co_await Wait(seconds);
        ++steps;
        endedAt = time().unscaledTime;
        endedFrame = time().frameCount;
    }
    // Adds one step at the start and one per frame after it, and never ends by itself, so whatever
    // ends it must come from outside.
    Sequence Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Sequence Child() {
        co_await Wait(0.1f);
        steps += 10;
    }
    // Adds 100 where Child adds 10, so the total shows which of the two have finished: 0 for
    // neither, 10 for Child alone, 110 for both.
    Sequence Parent() {
        co_await Child();
        steps += 100;
    }
    Sequence Realtime() {
        co_await WaitRealtime(0.5f);
        endedAt = time().unscaledTime;
    }
};

class SequenceTest : public test::WorldTest {
protected:
    Waiter* MakeWaiter() { return world().CreateGameObject("w")->AddComponent<Waiter>(); }
};

struct ScaleCase {
    float scale;
    float expectedRealSeconds;  // < 0: never
};

class WaitScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitScaleTest, AOneSecondWaitFollowsTheTimeScale) {
    world().time().timeScale = GetParam().scale;
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->WaitThenMark(1.0f));
    EXPECT_EQ(w->steps, 1) << "runs at once up to its first wait";
    // Long enough for the slowest finite case: at scale 0.5 a wait of one game second takes two
    // real ones. At scale 0 game time stands still and the wait is never over.
    world().RunFor(3.0f);
    if (GetParam().expectedRealSeconds < 0) {
        EXPECT_EQ(w->steps, 1);
    } else {
        EXPECT_EQ(w->steps, 2);
        // A sequence resumes only on a frame, so it may end up to one frame of 1/60 s late. The
        // next line is the stricter side: it may not end early beyond rounding.
        EXPECT_NEAR(w->endedAt, GetParam().expectedRealSeconds, 1.0f / 60 + 1e-4);
        EXPECT_GE(w->endedAt, GetParam().expectedRealSeconds - 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f}, ScaleCase{0.5f, 2.0f}, ScaleCase{0.0f, -1}));

TEST_F(SequenceTest, AWaitOfZeroOrLessResumesOnTheNextFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        Waiter* w = MakeWaiter();
        w->StartCoroutine(w->WaitThenMark(seconds));
        EXPECT_EQ(w->steps, 1) << seconds;
        // Read anew in each round, since both rounds share one world and its frame count goes on.
        int startFrame = world().time().frameCount;
        Frames(1);
        EXPECT_EQ(w->steps, 2) << seconds;
        EXPECT_EQ(w->endedFrame, startFrame + 1);
    }
}

TEST_F(SequenceTest, RealtimeWaitsIgnoreTheTimeScale) {
    world().time().timeScale = 0;
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Realtime());
    world().RunFor(1.0f);
    EXPECT_NEAR(w->endedAt, 0.5f, 1.0f / 60 + 1e-4);
}

TEST_F(SequenceTest, DisablingGoesOnButDeactivatingStopsForGood) {
    Waiter* disabled = MakeWaiter();
    Waiter* hidden = MakeWaiter();
    disabled->StartCoroutine(disabled->Forever());
    hidden->StartCoroutine(hidden->Forever());
    disabled->enabled = false;
    hidden->gameObject()->SetActive(false);
    Frames(3);
    // One step at the start plus one for each of three frames. The hidden one keeps its first step
    // only, since deactivating its object stopped it before a frame ran.
    EXPECT_EQ(disabled->steps, 4);
    EXPECT_EQ(hidden->steps, 1);
    hidden->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(hidden->steps, 1) << "a stopped sequence does not come back";
    EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(*hidden), 0u);
}

TEST_F(SequenceTest, SequencesEndWithTheirObjectAndCanBeStopped) {
    Waiter* w = MakeWaiter();
    SequenceHandle h = w->StartCoroutine(w->Forever());
    Frames(1);
    w->StopCoroutine(h);
    Frames(2);
    // One step at the start and one from the frame before the stop; the two frames after it add
    // nothing.
    EXPECT_EQ(w->steps, 2);
    w->StartCoroutine(w->Forever(), "Forever");
    // Stops by the name given at the start. That start alone brought the count from 2 to 3, so a
    // further step would show that the stop had missed.
    w->StopCoroutine("Forever");
    Frames(1);
    EXPECT_EQ(w->steps, 3);
    w->StartCoroutine(w->Forever());
    world().Destroy(w->gameObject());
    Frames(2);
    EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithALine) {
    Waiter* w = MakeWaiter();
    w->gameObject()->SetActive(false);
    // Forever() is called to make the argument even though the start is refused. The count stays 0
    // because calling a sequence runs none of its body; only starting or awaiting it does.
    EXPECT_FALSE(w->StartCoroutine(w->Forever()));
    EXPECT_EQ(w->steps, 0);
    EXPECT_TRUE(world().Debug().Contains("inactive"));
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Parent());
    world().RunFor(0.05f);
    EXPECT_EQ(w->steps, 0);
    // 0.15 s have now passed, more than Child's 0.1 s, so Child adds its 10 and Parent goes on to
    // add 100.
    world().RunFor(0.1f);
    EXPECT_EQ(w->steps, 110);
}

TEST_F(SequenceTest, StoppingASequenceStopsWhatItAwaitsAndRunsNoMoreOfIt) {
    struct Chain : Component {
        int after = 0;
        int grandchildSteps = 0;
        Sequence Grandchild() {
            for (;;) {
                ++grandchildSteps;
                co_await NextFrame();
            }
        }
        Sequence Child() {
            co_await Grandchild();
            ++after;
        }
        Sequence Top() {
            co_await Child();
            ++after;
            // Keeps Top alive for long should it wrongly get this far, so it would show in the
            // running count as well as in after.
            co_await Wait(100);
        }
    };
    auto* c = world().CreateGameObject("c")->AddComponent<Chain>();
    SequenceHandle h = c->StartCoroutine(c->Top());
    Frames(1);
    // The handle names only Top, which is two awaits above the sequence that is really suspended;
    // stopping it has to end the whole chain.
    c->StopCoroutine(h);
    int stepsAtStop = c->grandchildSteps;
    Frames(3);
    EXPECT_EQ(c->after, 0) << "a stopped sequence must not go on past its await";
    EXPECT_EQ(c->grandchildSteps, stepsAtStop);
    EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(*c), 0u);
}

TEST_F(SequenceTest, ASequenceOfADestroyedComponentNeverRunsAgainNorDoesItsCaller) {
    struct Intro : Component {
        int steps = 0;
        Sequence Play() {
            for (;;) {
                ++steps;
                // The condition reads a member through this, so checking it once more after the
                // component is destroyed would read freed memory.
                co_await WaitUntil([this] { return steps > 0; });
            }
        }
    };
    struct Director : Component {
        Intro* intro = nullptr;
        int after = 0;
        Sequence Run() {
            co_await intro->Play();
            ++after;
        }
    };
    for (bool awaited : {true, false}) {
        SCOPED_TRACE(awaited ? "awaited by another's sequence" : "started by another");
        auto* intro = world().CreateGameObject("intro")->AddComponent<Intro>();
        auto* d = world().CreateGameObject("director")->AddComponent<Director>();
        d->intro = intro;
        // Either way the sequence is started on the director, which lives on, while the code it
        // runs belongs to intro. Stopping only what was started on the destroyed component would
        // miss both cases.
        if (awaited) d->StartCoroutine(d->Run());
        else d->StartCoroutine(intro->Play());
        Frames(1);
        world().Destroy(intro->gameObject());
        Frames(3);
        EXPECT_EQ(d->after, 0);
        EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(*d), 0u);
    }
}

TEST_F(SequenceTest, WaitUntilAndEndOfFrame) {
    struct Probe : Component {
        bool flag = false;
        std::vector<std::string> log;
        void LateUpdate() override { log.push_back("late"); }
        Sequence UntilFlag() {
            co_await WaitUntil([this] { return flag; });
            log.push_back("flag");
        }
        Sequence AfterLate() {
            co_await EndOfFrame();
            log.push_back("end");
        }
    };
    auto* p = world().CreateGameObject("p")->AddComponent<Probe>();
    p->StartCoroutine(p->UntilFlag());
    Frames(3);
    EXPECT_TRUE(p->log.size() == 3 && p->log.back() == "late");
    p->flag = true;
    Frames(1);
    // Entry 3 is the first one of the fourth frame. Finding "flag" there shows that the condition
    // is checked before LateUpdate, which would otherwise have put "late" in this place.
    EXPECT_EQ(p->log[3], "flag");
    p->log.clear();
    p->StartCoroutine(p->AfterLate());
    Frames(1);
    EXPECT_EQ(p->log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
    struct Thrower : Component {
        Sequence Boom() {
            // Puts the throw into a later frame, so it comes out while the scheduler resumes the
            // sequence and not inside StartCoroutine.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto* t = world().CreateGameObject("t")->AddComponent<Thrower>();
    t->StartCoroutine(t->Boom());
    Frames(2);
    EXPECT_TRUE(world().Debug().Contains("boom"));
    EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(), 0u);
}

}  // namespace
}  // namespace mma

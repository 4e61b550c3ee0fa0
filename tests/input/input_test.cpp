/*
 * Drives the input service through whole world frames and checks what is read in each. A call that
 * injects a key, touch, joystick or axis change takes effect at the next frame, so the tests
 * inject first, step the world, and then read. For keys, small components record the answers from
 * inside their Update, which gives a frame-by-frame history to compare with the expected one.
 */
#include "platform/input/input.h"

#include <array>
#include <vector>

#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// One frame's answers for a key. The press frame gives down and held together; the release frame
// gives up alone, with held already false.
struct KeySeen {
    bool down, held, up;
    // Lets a test compare whole histories with one EXPECT_EQ.
    bool operator==(const KeySeen&) const = default;
};

// Records, in its Update, what a component of that frame sees of the back key.
class BackKeyWatcher : public Component {
public:
    std::vector<KeySeen> seen;
    // Adds one entry per frame, so the index in `seen` tells which step it came from.
    void Update() override {
        auto& in = world().Get<Input>();
        seen.push_back({in.GetKeyDown(KeyCode::Escape), in.GetKey(KeyCode::Escape), in.GetKeyUp(KeyCode::Escape)});
    }
};

// Runs first and presses a key from inside the frame.
class EarlyPresser : public Component {
public:
    bool press = false;
    // The flag is cleared after use, so one request gives one press however many frames follow.
    void Update() override {
        if (press) world().Get<Input>().PressKey(KeyCode::Space);
        press = false;
    }
};
// Records for each frame whether Space went down, as seen after EarlyPresser has run.
class LateReader : public Component {
public:
    std::vector<bool> down;
    void Update() override { down.push_back(world().Get<Input>().GetKeyDown(KeyCode::Space)); }
};
// The order of -100 puts this Update ahead of LateReader's, which sets no order here. Were the
// press to come after the read, the test would pass without showing that input waits.
MMA_COMPONENT(EarlyPresser, "EarlyPresser").ExecutionOrder(-100);

class InputTest : public test::WorldTest {
protected:
    Input& input() { return world().Get<Input>(); }
    void Step() { world().Step(1.0f / 60); }
};

// The press comes before frame 1 and the release before frame 4, so the key is down in 1, held in
// 1 to 3, up in 4 and idle in 5.
TEST_F(InputTest, BackKeyIsDownOnlyInItsFirstFrameHeldUntilReleasedAndUpForOneFrame) {
    auto* watcher = world().CreateGameObject("watcher")->AddComponent<BackKeyWatcher>();
    input().PressKey(KeyCode::Escape);
    Step();  // 1
    Step();  // 2
    Step();  // 3
    input().ReleaseKey(KeyCode::Escape);
    Step();  // 4
    Step();  // 5
    const std::vector<KeySeen> expected = {
        {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(watcher->seen, expected);
}

// A quick tap must not cancel itself out: the release waits for frame 2, so that frame 1 can still
// show the key down.
TEST_F(InputTest, APressAndReleaseBeforeOneFrameAreBothSeenInTurn) {
    auto* watcher = world().CreateGameObject("watcher")->AddComponent<BackKeyWatcher>();
    input().PressKey(KeyCode::Escape);
    input().ReleaseKey(KeyCode::Escape);
    Step();
    Step();
    Step();
    const std::vector<KeySeen> expected = {{true, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(watcher->seen, expected);
}

TEST_F(InputTest, FramesNobodyReadStillAdvanceTheState) {
    input().PressKey(KeyCode::A);
    world().RunFrames(3);
    EXPECT_TRUE(input().GetKey(KeyCode::A));
    EXPECT_FALSE(input().GetKeyDown(KeyCode::A)) << "the down frame was frame 1";
    // Both events are queued together but take a frame each: up in frame 4, down again in frame 5.
    input().ReleaseKey(KeyCode::A);
    input().PressKey(KeyCode::A);
    world().RunFrames(1);
    EXPECT_TRUE(input().GetKeyUp(KeyCode::A));
    world().RunFrames(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::A)) << "the second press is not lost";
}

// The request is made before frame 2. The reader runs later in that same frame and still sees
// false; frame 3 gives true and frame 4 false. This way the answer does not depend on the order of
// components within a frame.
TEST_F(InputTest, InputInjectedDuringAFrameWaitsForTheNextFrameForEveryone) {
    auto* presser = world().CreateGameObject("early")->AddComponent<EarlyPresser>();
    auto* reader = world().CreateGameObject("late")->AddComponent<LateReader>();
    Step();
    presser->press = true;
    Step();  // pressed inside this frame, before the reader's Update
    Step();
    Step();
    EXPECT_EQ(reader->down, (std::vector<bool>{false, false, true, false}));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameAtATime) {
    input().BeginTouch(3, {100, 200});
    input().BeginTouch(5, {900, 300});
    Step();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 3) << "in the order they began";
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);

    // Only finger 3 moves: from {100, 200} to {130, 180} gives a delta of {30, -20}, while finger
    // 5 turns Stationary.
    input().MoveTouch(3, {130, 180});
    Step();
    Touch moved = input().GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, (Vector2{130, 180}));
    EXPECT_EQ(moved.deltaPosition, (Vector2{30, -20}));
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Stationary);

    // A finished touch stays listed for one frame with its last phase, so it can be noticed, and
    // is gone in the next.
    input().EndTouch(3);
    input().CancelTouch(5);
    Step();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vector2{0, 0}));
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, ASwipeQueuedAtOnceTakesOneFramePerPhase) {
    input().Swipe(0, {10, 10}, {300, 10});
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 4; ++i) {
        Step();
        // Canceled stands in for "no touch" here, so the fourth entry means that the list was
        // empty after the swipe.
        phases.push_back(input().touchCount() ? input().GetTouch(0).phase : TouchPhase::Canceled);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                                TouchPhase::Canceled}));
    EXPECT_EQ(input().lastTouchBeganFrame(), 1);
}

TEST_F(InputTest, EventsForAFingerThatIsNotDownAreIgnored) {
    input().MoveTouch(7, {1, 1});
    input().EndTouch(7);
    Step();
    EXPECT_EQ(input().touchCount(), 0);
    // The value stays 0 because no touch has begun.
    EXPECT_EQ(input().lastTouchBeganFrame(), 0);
}

TEST_F(InputTest, JoystickAndAxesAreStatesSeenFromTheNextFrame) {
    // {3, 4} has length 5, so it is scaled down to {0.6, 0.8}, whose length is 1.
    input().SetJoystick("Movement", {3, 4}, true);
    input().SetAxis("Horizontal", 0.5f);
    EXPECT_FALSE(input().Joystick("Movement").touched) << "not before the next frame";
    Step();
    JoystickState j = input().Joystick("Movement");
    EXPECT_TRUE(j.touched);
    EXPECT_NEAR(j.horizontal(), 0.6f, 1e-6f) << "kept inside the unit circle";
    EXPECT_NEAR(j.vertical(), 0.8f, 1e-6f);
    EXPECT_NEAR(j.distance(), 1.0f, 1e-6f);
    EXPECT_EQ(input().GetAxis("Horizontal"), 0.5f);
    world().RunFrames(5);
    EXPECT_TRUE(input().Joystick("Movement").touched) << "a state lasts until changed";
    // A name that was never set reads as zero.
    EXPECT_EQ(input().Joystick("Other").distance(), 0.0f);
    EXPECT_EQ(input().GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace mma

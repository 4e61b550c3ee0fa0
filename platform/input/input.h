// Touches, keys, axes, the on-screen joysticks and the location service of one world
// (world.Get<Input>()).
//
// Frames: every read shows the state of the current frame (between frames, of the last one), the
// same for every component, FixedUpdate, sequence and animator of that frame. Injected input (tests,
// the front end) is never seen in the frame that is running: it is queued and becomes visible in
// the next frame, so a key pressed before Step() is "down" in every Update of that Step.
//   - Keys: Press/Release each queue one transition. Down and up last exactly one frame; held
//     (GetKey) is true from the down frame up to the frame before the up frame. Each key takes at
//     most one transition per frame, so a press and a release queued together give a down frame and
//     then an up frame, never a lost press. The back key is KeyCode::Escape.
//   - Touches: Begin/Move/End/Cancel each queue one phase per finger per frame, in order. A touch
//     that had no event in a frame is Stationary with a zero delta; an Ended or Canceled touch is
//     gone the frame after. Positions are screen pixels with the origin at the bottom left.
//   - Axes, the mouse position and joysticks are states: the last value set before a frame is the
//     value of that frame and of the following ones.
// Nothing here needs a frame hook: the state catches up with the world's frame count on every read
// and every injection, replaying the frames nobody looked at.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/location_service.h"

namespace mma {

class World;

enum class KeyCode {
    None,
    Escape,  // the back key of the device
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0,  // left button
    Mouse1,  // right button
    Mouse2,  // middle button
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    int tapCount = 1;
};

// An on-screen stick as a UI control reports it: the knob offset over the radius (each axis -1 to
// 1, the whole inside the unit circle), its length and whether a finger is on it.
struct JoystickState {
    Vector2 position;
    bool touched = false;
    float distance() const { return std::min(1.0f, position.magnitude()); }
    float horizontal() const { return position.x; }
    float vertical() const { return position.y; }
};

class Input {
public:
    explicit Input(World& world);
    Input(const Input&) = delete;

    // ---- reading ----
    bool GetKey(KeyCode key);
    bool GetKeyDown(KeyCode key);
    bool GetKeyUp(KeyCode key);
    bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
    Vector2 mousePosition();
    int touchCount();
    // The touches in the order they began; an index out of range gives a default touch.
    Touch GetTouch(int index);
    const std::vector<Touch>& touches();
    // A named axis ("Horizontal", "Mouse X", ...); 0 when never set.
    float GetAxis(const std::string& name);
    // The stick registered under `name` ("Movement"); at rest when never set.
    JoystickState Joystick(const std::string& name);
    LocationService& location() { return location_; }
    // The last frame in which some touch began (0: none yet). Full-screen video uses it.
    int lastTouchBeganFrame();

    // ---- injecting (tests, the front end) ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    // A finger down and up again: a Began frame, then an Ended frame.
    void Tap(int fingerId, Vector2 position);
    // Began at `from`, Moved to `to`, Ended there: three frames.
    void Swipe(int fingerId, Vector2 from, Vector2 to);
    void SetAxis(const std::string& name, float value);
    void SetMousePosition(Vector2 position);
    // The position is kept inside the unit circle; a non-finite value counts as 0.
    void SetJoystick(const std::string& name, Vector2 position, bool touched);

private:
    enum class EventKind { Press, Release, Begin, Move, End, Cancel };
    struct Event {
        EventKind kind;
        Vector2 position;
        bool hasPosition = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        std::deque<Event> queue;
    };

    static KeyCode MouseKey(int button);
    // Brings the state up to the world's current frame.
    void Sync();
    void Advance(int frame);
    bool Settled() const;
    template <class V>
    static void SetPending(std::vector<std::pair<std::string, V>>& pending, const std::string& name, V value);
    bool ApplyKeyEvent(KeyState& k, const Event& e);
    bool ApplyTouchEvent(int fingerId, const Event& e, int frame);
    void QueueTouch(int fingerId, Event e);
    KeyState* Key(KeyCode key);

    World& world_;
    int frame_ = 0;  // the frame the visible state belongs to
    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    bool keysStirring_ = false;  // some key is down or up this frame, or has events waiting
    std::vector<Touch> touches_;
    std::map<int, std::deque<Event>> touchQueues_;
    static constexpr std::size_t kKeptFingerQueues = 10;
    std::map<std::string, float> axes_;
    std::map<std::string, JoystickState> joysticks_;
    // Set for the next frame, the last of each name kept: few, in lists kept between frames.
    std::vector<std::pair<std::string, float>> pendingAxes_;
    std::vector<std::pair<std::string, JoystickState>> pendingJoysticks_;
    Vector2 mouse_;
    Vector2 pendingMouse_;
    bool mousePending_ = false;
    int lastBeganFrame_ = 0;
    LocationService location_;
};

}  // namespace mma

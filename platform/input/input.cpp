/*
 * Turns injected key, touch, axis, mouse and joystick changes into a state that belongs to one
 * frame. An injecting call queues its change or marks it pending; Sync then steps frame_ towards
 * the world's frame count, and Advance applies what is waiting as a frame is entered. Reads of
 * this state and injections go through Sync first, so a change made during a frame lands in the
 * next one, whichever component asks first. Once Settled finds nothing left to change, the
 * remaining frames are skipped in one jump.
 */
#include "platform/input/input.h"

#include <cmath>

#include "platform/core/world.h"

namespace mma {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// Starting at the world's current count keeps an Input created late from replaying frames that
// passed before it existed.
Input::Input(World& world) : world_(world), location_(world) { frame_ = world.time().frameCount; }

KeyCode Input::MouseKey(int button) {
    switch (button) {
        case 0: return KeyCode::Mouse0;
        case 1: return KeyCode::Mouse1;
        case 2: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

// Gives null for None and for values outside the array, Count included: reads then answer false
// and injections do nothing.
Input::KeyState* Input::Key(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= keys_.size()) return nullptr;
    return &keys_[i];
}

// ---- frames ----

bool Input::Settled() const {
    if (keysStirring_) return false;
    // A touch that just began, moved or ended needs one more Advance, to turn Stationary or to be
    // erased.
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Stationary || t.deltaPosition.x != 0 || t.deltaPosition.y != 0) return false;
    for (const auto& [id, q] : touchQueues_)
        if (!q.empty()) return false;
    return pendingAxes_.empty() && pendingJoysticks_.empty() && !mousePending_;
}

void Input::Sync() {
    const int now = world_.time().frameCount;
    while (frame_ < now) {
        // Frames that nobody read and in which nothing changes need no replay.
        if (Settled()) {
            frame_ = now;
            break;
        }
        // With frame_ at 5, a press and a release queued and the world at 9, frame 6 shows down, 7
        // shows up, 8 clears up, and the jump then goes to 9.
        Advance(++frame_);
    }
}

// The result tells Advance whether the event used up the key's one transition for the frame.
bool Input::ApplyKeyEvent(KeyState& k, const Event& e) {
    if (e.kind == EventKind::Press && !k.held) {
        k.held = true;
        k.down = true;
        return true;
    }
    if (e.kind == EventKind::Release && k.held) {
        k.held = false;
        k.up = true;
        return true;
    }
    return false;  // a press of a held key or a release of a free one changes nothing
}

bool Input::ApplyTouchEvent(int fingerId, const Event& e, int frame) {
    Touch* t = nullptr;
    for (Touch& each : touches_)
        if (each.fingerId == fingerId) t = &each;
    switch (e.kind) {
        case EventKind::Begin:
            // A Begin for a finger still in the list restarts that touch in place, so it keeps its
            // index; a new finger goes to the end.
            if (!t) {
                touches_.push_back({});
                t = &touches_.back();
            }
            *t = Touch{fingerId, TouchPhase::Began, e.position, {}, 1};
            // This is the frame being replayed, which may lie before the world's current one.
            lastBeganFrame_ = frame;
            return true;
        case EventKind::Move:
            if (!t) return false;
            t->deltaPosition = e.position - t->position;
            t->position = e.position;
            // A move to the same spot shows as Stationary, yet still uses up the finger's event
            // for this frame.
            t->phase = (t->deltaPosition.x != 0 || t->deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
            return true;
        case EventKind::End:
        case EventKind::Cancel:
            if (!t) return false;
            // Without a position the touch ends where it was, with the zero delta Advance has just
            // given it.
            if (e.hasPosition) {
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return false;
    }
}

void Input::Advance(int frame) {
    if (keysStirring_) {
        keysStirring_ = false;
        for (KeyState& k : keys_) {
            k.down = false;
            k.up = false;
            // Events without effect are dropped within the same frame: of a queued press, press
            // and release, the first press takes one frame, and the next frame discards the second
            // press and applies the release.
            while (!k.queue.empty()) {
                Event e = k.queue.front();
                k.queue.pop_front();
                if (ApplyKeyEvent(k, e)) break;
            }
            // A down or up flag has to be cleared in the next frame even when no event waits, so
            // it keeps the keys stirring too.
            if (k.down || k.up || !k.queue.empty()) keysStirring_ = true;
        }
    }

    // Finished touches leave before new events are applied, so a second tap of the same finger
    // gets a fresh entry instead of reviving the old one.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Fingers that begin in the same frame enter touches_ by ascending finger id, the order of the
    // map.
    for (auto it = touchQueues_.begin(); it != touchQueues_.end();) {
        auto& q = it->second;
        while (!q.empty()) {
            Event e = q.front();
            q.pop_front();
            if (ApplyTouchEvent(it->first, e, frame)) break;
        }
        // A finger's emptied queue is kept for its next touch, as fingers come back; only a crowd
        // of fingers seen once is let go.
        it = q.empty() && touchQueues_.size() > kKeptFingerQueues ? touchQueues_.erase(it) : std::next(it);
    }

    for (auto& [name, value] : pendingAxes_) axes_[name] = value;
    pendingAxes_.clear();
    for (auto& [name, state] : pendingJoysticks_) joysticks_[name] = state;
    pendingJoysticks_.clear();
    if (mousePending_) {
        mouse_ = pendingMouse_;
        mousePending_ = false;
    }
}

// ---- reading ----

bool Input::GetKey(KeyCode key) {
    Sync();
    KeyState* k = Key(key);
    return k && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    Sync();
    KeyState* k = Key(key);
    return k && k->down;
}

bool Input::GetKeyUp(KeyCode key) {
    Sync();
    KeyState* k = Key(key);
    return k && k->up;
}

Vector2 Input::mousePosition() {
    Sync();
    return mouse_;
}

int Input::touchCount() {
    Sync();
    return static_cast<int>(touches_.size());
}

Touch Input::GetTouch(int index) {
    Sync();
    if (index < 0 || index >= static_cast<int>(touches_.size())) return {};
    return touches_[index];
}

// The reference is to the live list: a later call that advances the frame changes it under the
// caller, so copy it to keep it.
const std::vector<Touch>& Input::touches() {
    Sync();
    return touches_;
}

float Input::GetAxis(const std::string& name) {
    Sync();
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

JoystickState Input::Joystick(const std::string& name) {
    Sync();
    auto it = joysticks_.find(name);
    return it == joysticks_.end() ? JoystickState{} : it->second;
}

int Input::lastTouchBeganFrame() {
    Sync();
    return lastBeganFrame_;
}

// ---- injecting ----

void Input::PressKey(KeyCode key) {
    // Catching up comes before queueing: on a stale frame_, the press would be replayed into a
    // frame already past, and its down flag could be gone before anyone read it.
    Sync();
    if (KeyState* k = Key(key)) {
        k->queue.push_back({EventKind::Press, {}, false});
        keysStirring_ = true;
    }
}

void Input::ReleaseKey(KeyCode key) {
    Sync();
    if (KeyState* k = Key(key)) {
        k->queue.push_back({EventKind::Release, {}, false});
        keysStirring_ = true;
    }
}

void Input::QueueTouch(int fingerId, Event e) {
    Sync();
    // One NaN position would spoil the deltas computed from it. A refused event is just missing
    // from the sequence: a Swipe with a bad end point still begins and ends, without the move.
    if (e.hasPosition && !Finite(e.position)) return;
    touchQueues_[fingerId].push_back(e);
}

void Input::BeginTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, {EventKind::Begin, position, true}); }
void Input::MoveTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, {EventKind::Move, position, true}); }
void Input::EndTouch(int fingerId) { QueueTouch(fingerId, {EventKind::End, {}, false}); }
void Input::EndTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, {EventKind::End, position, true}); }
void Input::CancelTouch(int fingerId) { QueueTouch(fingerId, {EventKind::Cancel, {}, false}); }

void Input::Tap(int fingerId, Vector2 position) {
    BeginTouch(fingerId, position);
    EndTouch(fingerId);
}

void Input::Swipe(int fingerId, Vector2 from, Vector2 to) {
    BeginTouch(fingerId, from);
    MoveTouch(fingerId, to);
    EndTouch(fingerId);
}

template <class V>
void Input::SetPending(std::vector<std::pair<std::string, V>>& pending, const std::string& name, V value) {
    for (auto& [n, v] : pending)
        if (n == name) {
            v = value;
            return;
        }
    pending.emplace_back(name, value);
}

void Input::SetAxis(const std::string& name, float value) {
    Sync();
    SetPending(pendingAxes_, name, std::isfinite(value) ? value : 0.0f);
}

void Input::SetMousePosition(Vector2 position) {
    Sync();
    // Unlike an axis, which falls back to 0, a bad mouse position is ignored and the previous one
    // stays.
    if (!Finite(position)) return;
    pendingMouse_ = position;
    mousePending_ = true;
}

void Input::SetJoystick(const std::string& name, Vector2 position, bool touched) {
    Sync();
    if (!Finite(position)) position = {};
    // Scaling to length 1 keeps the direction: (3, 4) becomes (0.6, 0.8). Shorter offsets stay as
    // they are.
    if (position.magnitude() > 1) position = position.normalized();
    SetPending(pendingJoysticks_, name, JoystickState{position, touched});
}

}  // namespace mma

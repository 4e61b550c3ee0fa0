/*
 * Translates SDL events into touches, keys, axes and a virtual joystick for the engine's Input.
 * Handle runs per event and sends presses and releases at once, but only records motion and wheel
 * turns; BeforeStep then sends those once per frame. The mouse, the arrow keys and the wheel
 * compete for the one stick, and UpdateStick picks the winner. ReleaseAll undoes what is held, so
 * the game is not left with a stuck finger or key.
 */
#include "platform/desktop/desktop_input.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace mma::desktop {

namespace {
// Serves both as the name of the scene object to search for and as the joystick name given to
// Input.
const std::string kStick = "Movement";
const std::string kMouseX = "Mouse X";
const std::string kMouseY = "Mouse Y";
const std::string kScroll = "Mouse ScrollWheel";
constexpr int kFinger = 0;
constexpr int kSecondFinger = 1;
constexpr float kKeyDeflection = 1.0f;    // a big step
constexpr float kShiftDeflection = 0.4f;  // small steps
constexpr float kWheelNudge = 0.25f;      // seconds a notch holds the stick over

// Walks each scene's tree with an explicit stack instead of recursion. An object with the right
// name but no RectTransform does not end the search; its children are still visited.
RectTransform* FindStick(World& world) {
    for (const auto& scene : world.scenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Hidden until the fight starts, so looked for among inactive objects too.
            std::vector<Transform*> todo{root->transform()};
            while (!todo.empty()) {
                Transform* t = todo.back();
                todo.pop_back();
                if (t->gameObject()->name == kStick)
                    if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
                for (Transform* c : t->children()) todo.push_back(c);
            }
        }
    return nullptr;
}
}  // namespace

// The letter, digit and function key branches add an offset, so those KeyCode values must be
// consecutive: SDLK_c becomes KeyCode::A + 2.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// The hook captures the shared counter rather than this object, so it stays valid even if the
// world outlives the input.
DesktopInput::DesktopInput(World& world)
    : world_(world), input_(world.Get<Input>()), loads_(std::make_shared<std::uint64_t>(0)) {
    world_.AddPhaseHook(Phase::SceneLoaded, [loads = loads_] { ++*loads; });
}

// Sizes below 1 become 1 because ToScreen divides by them.
void DesktopInput::SetWindowSize(int width, int height) {
    windowWidth_ = width > 0 ? width : 1;
    windowHeight_ = height > 0 ? height : 1;
}

// Maps the centre of the window pixel and flips y. With an 800x600 window and a 1600x1200 screen,
// pixel (0, 0) lands at (1, 1199).
Vector2 DesktopInput::ToScreen(int x, int y) const {
    const Screen& s = world_.screen();
    return {(static_cast<float>(x) + 0.5f) * static_cast<float>(s.width) / static_cast<float>(windowWidth_),
            (static_cast<float>(windowHeight_ - y) - 0.5f) * static_cast<float>(s.height) /
                static_cast<float>(windowHeight_)};
}

// The search is repeated after a scene load or while no stick is known, otherwise the cached one
// is used. An inactive stick never counts as hit, so the press becomes an ordinary touch.
bool DesktopInput::OnStick(Vector2 p) {
    if (*loads_ != seenLoads_ || !stick_) {
        seenLoads_ = *loads_;
        stick_ = Ref<RectTransform>(FindStick(world_));
    }
    RectTransform* r = stick_.get();
    return r && r->gameObject()->activeInHierarchy() && r->screenRect().Contains(p);
}

// Offset from the centre in units of half the shorter side. For a 200x100 rect at the origin the
// radius is 50, so (150, 50) gives (1, 0). The length is not limited here, and the minimum radius
// of 1 avoids dividing by zero on a collapsed rect.
Vector2 DesktopInput::StickFrom(Vector2 p) const {
    RectTransform* r = stick_.get();
    if (!r) return {};
    const Rect rect = r->screenRect();
    const float radius = std::max(1.0f, std::min(rect.width, rect.height) * 0.5f);
    const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    return (p - centre) / radius;
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            mouseX_ = e.motion.x, mouseY_ = e.motion.y;
            // SDL's y grows downwards, so it is subtracted to make upward motion positive.
            dx_ += e.motion.xrel, dy_ -= e.motion.yrel;
            input_.SetMousePosition(ToScreen(mouseX_, mouseY_));
            if (left_) leftMoved_ = true;
            if (right_) rightMoved_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            mouseX_ = e.button.x, mouseY_ = e.button.y;
            const Vector2 p = ToScreen(mouseX_, mouseY_);
            input_.SetMousePosition(p);
            if (e.button.button == SDL_BUTTON_LEFT && !left_) {
                left_ = true;
                input_.PressKey(KeyCode::Mouse0);
                // Whether the press drives the stick or a finger is decided here and holds until
                // release. Dragging off the stick keeps steering it, and since no touch was begun,
                // the release must not end one.
                if (OnStick(p)) {
                    mouseOnStick_ = true;
                    mouseStick_ = StickFrom(p);
                } else {
                    input_.BeginTouch(kFinger, p);
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT && !right_) {
                right_ = true;
                input_.PressKey(KeyCode::Mouse1);
                input_.BeginTouch(kSecondFinger, p);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input_.PressKey(KeyCode::Mouse2);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            mouseX_ = e.button.x, mouseY_ = e.button.y;
            const Vector2 p = ToScreen(mouseX_, mouseY_);
            if (e.button.button == SDL_BUTTON_LEFT && left_) {
                left_ = false;
                input_.ReleaseKey(KeyCode::Mouse0);
                if (mouseOnStick_) {
                    mouseOnStick_ = false;
                } else {
                    input_.EndTouch(kFinger, p);
                }
                // The touch ended at the release position, so a move still pending must not be
                // sent for a finger that is gone.
                leftMoved_ = false;
            } else if (e.button.button == SDL_BUTTON_RIGHT && right_) {
                right_ = false;
                input_.ReleaseKey(KeyCode::Mouse1);
                input_.EndTouch(kSecondFinger, p);
                rightMoved_ = false;
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input_.ReleaseKey(KeyCode::Mouse2);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // SDL reports negated values when the system flips the scroll direction; this undoes
            // that.
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (notches != 0) {
                // Up steps in, down steps back.
                wheel_ = notches > 0 ? kKeyDeflection : -kKeyDeflection;
                // Further notches restart the time rather than adding to it, while the scroll axis
                // does add up: two notches in a frame give 0.2.
                wheelLeft_ = kWheelNudge;
                scroll_ += static_cast<float>(notches) * 0.1f;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT) shift_ = down;
            const int arrow = sym == SDLK_RIGHT ? 0 : sym == SDLK_LEFT ? 1 : sym == SDLK_UP ? 2 : sym == SDLK_DOWN ? 3 : -1;
            if (arrow >= 0) arrows_[arrow] = down;
            // Auto-repeat is not a new press. The arrow and Shift states above are set before this
            // exit because they drive the stick as well as reaching the game as keys.
            if (e.key.repeat) break;
            const KeyCode key = KeyFromSdl(sym);
            if (key == KeyCode::None) break;
            // Press and release are sent only on a change. After ReleaseAll the flag is false, so
            // the late key-up of a key let go there sends nothing.
            bool& held = keysHeld_[static_cast<int>(key)];
            if (down && !held) input_.PressKey(key);
            if (!down && held) input_.ReleaseKey(key);
            held = down;
            break;
        }
        default: break;
    }
}

// The finger is ended before the flags are cleared, because mouseOnStick_ tells whether there is a
// touch to end. UpdateStick comes last, when no source is left, and so reports the stick as
// centred and untouched.
void DesktopInput::ReleaseAll() {
    const Vector2 p = ToScreen(mouseX_, mouseY_);
    if (left_ && !mouseOnStick_) input_.EndTouch(kFinger, p);
    if (left_) input_.ReleaseKey(KeyCode::Mouse0);
    if (right_) {
        input_.EndTouch(kSecondFinger, p);
        input_.ReleaseKey(KeyCode::Mouse1);
    }
    left_ = right_ = leftMoved_ = rightMoved_ = mouseOnStick_ = false;
    for (bool& a : arrows_) a = false;
    shift_ = false;
    wheelLeft_ = 0;
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        if (keysHeld_[k]) {
            input_.ReleaseKey(static_cast<KeyCode>(k));
            keysHeld_[k] = false;
        }
    UpdateStick();
}

// The mouse wins over the arrows, and the arrows over the wheel. Diagonals are normalized: Right
// and Up give about (0.71, 0.71), or (0.28, 0.28) with Shift. Touched is tracked apart from the
// vector because a stick can be held at its centre, and Input is told only when either one
// changes.
void DesktopInput::UpdateStick() {
    Vector2 v;
    bool touched = false;
    if (mouseOnStick_) {
        v = mouseStick_;
        touched = true;
    } else if (arrows_[0] || arrows_[1] || arrows_[2] || arrows_[3]) {
        v = Vector2{static_cast<float>(arrows_[0]) - static_cast<float>(arrows_[1]),
                    static_cast<float>(arrows_[2]) - static_cast<float>(arrows_[3])}
                .normalized() *
            (shift_ ? kShiftDeflection : kKeyDeflection);
        touched = true;
    } else if (wheelLeft_ > 0) {
        v = {wheel_, 0};
        touched = true;
    }
    if (v == stickSent_ && touched == stickTouchedSent_) return;
    stickSent_ = v;
    stickTouchedSent_ = touched;
    input_.SetJoystick(kStick, v, touched);
}

void DesktopInput::BeforeStep(float dt) {
    const Vector2 p = ToScreen(mouseX_, mouseY_);
    // However many motion events came, a finger moves once a frame.
    if (leftMoved_) {
        if (mouseOnStick_) mouseStick_ = StickFrom(p);
        else input_.MoveTouch(kFinger, p);
        leftMoved_ = false;
    }
    if (rightMoved_) {
        input_.MoveTouch(kSecondFinger, p);
        rightMoved_ = false;
    }
    // Counted down before the stick is updated, so the frame in which the time runs out already
    // lets go. At 0.1 s per frame, 0.25 leaves 0.15, 0.05, then -0.05, which releases the stick.
    if (wheelLeft_ > 0) wheelLeft_ -= dt;
    UpdateStick();
    // axesSet_ forces one more pass after the last motion, which writes zeros; without it the axes
    // would keep their last value. Later idle frames skip the calls.
    if (dx_ != 0 || dy_ != 0 || scroll_ != 0 || axesSet_) {
        input_.SetAxis(kMouseX, static_cast<float>(dx_) * 0.1f);
        input_.SetAxis(kMouseY, static_cast<float>(dy_) * 0.1f);
        input_.SetAxis(kScroll, scroll_);
        axesSet_ = dx_ != 0 || dy_ != 0 || scroll_ != 0;
        dx_ = dy_ = 0;
        scroll_ = 0;
    }
}

}  // namespace mma::desktop

// The window's mouse and keyboard as the engine's input: the left button is finger 0, a held right
// button adds finger 1 at the same place (the guard wants two fingers), a press on the on-screen
// joystick ("Movement") drives the stick instead of touching, the arrow keys (Shift for small steps)
// and the wheel drive the stick when the mouse is elsewhere, and every key reaches the game as its
// KeyCode (Escape is the back key). Positions are mapped from the window onto the game's screen.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace mma {
class RectTransform;
}

namespace mma::desktop {

// The engine's key for an SDL key; KeyCode::None for one the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);

class DesktopInput {
public:
    explicit DesktopInput(World& world);
    // The window's size in the units of its mouse events.
    void SetWindowSize(int width, int height);
    void Handle(const SDL_Event& event);
    // Once a frame, before the world steps: the moves of the frame as one, the wheel's nudge
    // wearing off, the mouse axes.
    void BeforeStep(float dt);
    // Lets go of every finger, key and the stick (the window lost the focus).
    void ReleaseAll();
    Vector2 mouseWindow() const { return {static_cast<float>(mouseX_), static_cast<float>(mouseY_)}; }
    // Where a window point lies on the game's screen (origin bottom left).
    Vector2 ToScreen(int x, int y) const;
    bool stickHeldByMouse() const { return mouseOnStick_; }

private:
    bool OnStick(Vector2 screen);
    Vector2 StickFrom(Vector2 screen) const;
    void UpdateStick();

    World& world_;
    Input& input_;
    std::shared_ptr<std::uint64_t> loads_;
    std::uint64_t seenLoads_ = ~0ull;
    Ref<RectTransform> stick_;
    int windowWidth_ = 1, windowHeight_ = 1;
    int mouseX_ = 0, mouseY_ = 0;
    bool left_ = false, right_ = false, leftMoved_ = false, rightMoved_ = false;
    bool mouseOnStick_ = false;
    Vector2 mouseStick_;
    bool arrows_[4] = {};  // right, left, up, down
    bool shift_ = false;
    float wheel_ = 0, wheelLeft_ = 0;
    int dx_ = 0, dy_ = 0;
    float scroll_ = 0;
    bool axesSet_ = false;
    Vector2 stickSent_;
    bool stickTouchedSent_ = false;
    bool keysHeld_[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace mma::desktop

// The window's mouse, wheel and keys as the engine's input, fed SDL events by hand (no display is
// needed to make or read them).
#include <SDL2/SDL.h>

#include "platform/desktop/desktop_input.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using desktop::DesktopInput;

// A window of half the game screen's size: window points map to screen pixels times two, y up.
constexpr int kWindowW = 960, kWindowH = 540;

class DesktopInputTest : public test::WorldTest {
protected:
    void SetUp() override {
        world().RegisterScene("Stick", [](World& w) {
            GameObject* canvas = w.CreateGameObject("Canvas");
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* stick = w.CreateGameObject("Movement", canvas->transform());
            auto* r = stick->AddComponent<RectTransform>();
            r->anchorMin = {0, 0};
            r->anchorMax = {0.25f, 0.4f};
            r->sizeDelta = {0, 0};
        });
        LoadSceneNow("Stick");
        bridge = std::make_unique<DesktopInput>(world());
        bridge->SetWindowSize(kWindowW, kWindowH);
    }
    Input& input() { return world().Get<Input>(); }
    void Button(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        bridge->Handle(e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        bridge->Handle(e);
    }
    void Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        bridge->Handle(e);
    }
    void Wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        bridge->Handle(e);
    }
    // One frame of the front end: the events are in, the world steps.
    void Frame() {
        bridge->BeforeStep(1.0f / 60);
        world().Step(1.0f / 60);
    }
    JoystickState Stick() { return input().Joystick("Movement"); }

    std::unique_ptr<DesktopInput> bridge;
};

TEST_F(DesktopInputTest, TheLeftButtonIsAFingerOnTheGameScreen) {
    Button(SDL_BUTTON_LEFT, true, 700, 100);
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    Touch t = input().GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Window points from the top left, screen pixels from the bottom left, twice as many.
    EXPECT_NEAR(t.position.x, 1401, 1);
    EXPECT_NEAR(t.position.y, 879, 1);
    // Many moves within a frame reach the finger as one.
    Motion(710, 100), Motion(720, 100), Motion(800, 100);
    Frame();
    t = input().GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_NEAR(t.position.x, 1601, 1);
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    Button(SDL_BUTTON_LEFT, false, 800, 100);
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(DesktopInputTest, AHeldRightButtonAddsASecondFingerAtTheSamePlace) {
    Button(SDL_BUTTON_LEFT, true, 700, 100);
    Button(SDL_BUTTON_RIGHT, true, 700, 100);
    Frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(1).fingerId, 1);
    EXPECT_EQ(input().GetTouch(1).position, input().GetTouch(0).position);
    EXPECT_TRUE(input().GetMouseButton(1));
    Button(SDL_BUTTON_RIGHT, false, 700, 100);
    Frame();
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
}

TEST_F(DesktopInputTest, APressOnTheStickDrivesItInsteadOfTouching) {
    // The stick covers the lower left quarter-ish: its centre at (120, 432) in window points.
    Button(SDL_BUTTON_LEFT, true, 120, 432);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_TRUE(Stick().touched);
    EXPECT_NEAR(Stick().position.x, 0, 0.02f);
    Motion(180, 432);  // to the right: forward
    Frame();
    EXPECT_GT(Stick().position.x, 0.5f);
    EXPECT_NEAR(Stick().position.y, 0, 0.02f);
    Button(SDL_BUTTON_LEFT, false, 180, 432);
    Frame();
    EXPECT_FALSE(Stick().touched);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(DesktopInputTest, ArrowsAndTheWheelDriveTheStickWhenTheMouseIsElsewhere) {
    struct Case {
        SDL_Keycode key;
        bool shift;
        Vector2 expected;
    } cases[] = {{SDLK_RIGHT, false, {1, 0}}, {SDLK_LEFT, false, {-1, 0}}, {SDLK_UP, false, {0, 1}},
                 {SDLK_DOWN, true, {0, -0.4f}}};
    for (const Case& c : cases) {
        if (c.shift) Key(SDLK_LSHIFT, true);
        Key(c.key, true);
        Frame();
        EXPECT_TRUE(Stick().touched) << c.key;
        EXPECT_NEAR(Stick().position.x, c.expected.x, 1e-4f) << c.key;
        EXPECT_NEAR(Stick().position.y, c.expected.y, 1e-4f) << c.key;
        Key(c.key, false);
        if (c.shift) Key(SDLK_LSHIFT, false);
        Frame();
        EXPECT_FALSE(Stick().touched) << c.key;
    }
    // A notch up steps in for a moment, then the stick is let go.
    Wheel(1);
    Frame();
    EXPECT_TRUE(Stick().touched);
    EXPECT_GT(Stick().position.x, 0.5f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(Stick().touched);
}

TEST_F(DesktopInputTest, KeysReachTheGameAsTheirKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_a, KeyCode::A}, {SDLK_z, KeyCode::Z},
                 {SDLK_1, KeyCode::Alpha1}, {SDLK_RETURN, KeyCode::Return}, {SDLK_F3, KeyCode::F3}};
    for (const Case& c : cases) {
        Key(c.sdl, true);
        Key(c.sdl, true, true);  // the system's repeat is no new press
        Frame();
        EXPECT_TRUE(input().GetKeyDown(c.key)) << c.sdl;
        Frame();
        EXPECT_FALSE(input().GetKeyDown(c.key)) << c.sdl;
        EXPECT_TRUE(input().GetKey(c.key)) << c.sdl;
        Key(c.sdl, false);
        Frame();
        EXPECT_TRUE(input().GetKeyUp(c.key)) << c.sdl;
    }
    EXPECT_EQ(desktop::KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(DesktopInputTest, LosingTheFocusLetsGoOfEverything) {
    Button(SDL_BUTTON_LEFT, true, 700, 100);
    Key(SDLK_w, true);
    Key(SDLK_RIGHT, true);
    Frame();
    bridge->ReleaseAll();
    Frame();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Stick().touched);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace mma

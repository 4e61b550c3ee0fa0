// The window under a display server (xvfb-run in the test run): screenshots of the main menu and of
// a fight show the scene and its UI, and a click on the menu's quick-fight button, sent as the
// window's own mouse events, starts the fight.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "platform/core/transform.h"
#include "foundation/game_mode_record.h"
#include "platform/store/prefs_store.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/png_file.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using desktop::DesktopWindow;

Transform* FindUnder(Transform* t, const std::string& name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* d = FindUnder(c, name)) return d;
    }
    return nullptr;
}

constexpr int kWidth = 960, kHeight = 540;
constexpr const char* kFightScene = "Zorvat_GameScene";

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    // Distinct colours in a region, at 5 bits a channel.
    int Colours(int x0, int y0, int x1, int y1) const {
        std::set<int> seen;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const std::uint8_t* p = At(x, y);
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return static_cast<int>(seen.size());
    }
    // Pixels of a region away from its most common colour: what is drawn on a plain ground.
    int Ink(int x0, int y0, int x1, int y1) const {
        std::map<int, int> counts;
        auto key = [](const std::uint8_t* p) { return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3); };
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) ++counts[key(At(x, y))];
        int ground = 0, most = 0;
        for (const auto& [k, n] : counts)
            if (n > most) most = n, ground = k;
        int ink = 0;
        for (const auto& [k, n] : counts) {
            const int dr = (k >> 10) - (ground >> 10), dg = ((k >> 5) & 31) - ((ground >> 5) & 31),
                      db = (k & 31) - (ground & 31);
            if (std::abs(dr) + std::abs(dg) + std::abs(db) > 6) ink += n;
        }
        return ink;
    }
    // Pixels of a region that differ from another image's.
    int Differing(const Image& o, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t *a = At(x, y), *b = o.At(x, y);
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
            }
        return n;
    }
};

class WindowTest : public test::WorldTest {
protected:
    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on (is xvfb-run installed?)";
        window = std::make_unique<DesktopWindow>(world());
        desktop::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        std::string error;
        ASSERT_TRUE(window->Open(options, error)) << error;
    }
    void TearDown() override {
        window.reset();
        WorldTest::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(1.0f / 60);
            world().Step(1.0f / 60);
        }
    }
    // Renders, writes the PNG and reads it back, as a player's screenshot would be.
    Image Shot(const std::string& name) {
        window->Render();
        const std::string path = (dataFolder() / name).string();
        std::string error;
        EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
        Image img;
        EXPECT_TRUE(desktop::ReadPng(path, img.width, img.height, img.rgba, error)) << error;
        return img;
    }
    Image Frame() {
        window->Render();
        Image img;
        img.width = kWidth, img.height = kHeight;
        window->ReadPixels(img.rgba);
        return img;
    }
    // A screen rectangle of the game (pixels from the bottom left) in the window's pixels.
    SDL_Rect InWindow(const Rect& r) const {
        const Screen& s = const_cast<WindowTest*>(this)->world().screen();
        const float sx = static_cast<float>(kWidth) / static_cast<float>(s.width);
        const float sy = static_cast<float>(kHeight) / static_cast<float>(s.height);
        return {static_cast<int>(r.x * sx), static_cast<int>(kHeight - (r.y + r.height) * sy),
                static_cast<int>(r.width * sx), static_cast<int>(r.height * sy)};
    }
    Button* ButtonNamed(const std::string& name) {
        for (Button* b : world().FindObjectsOfType<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // The left button pressed and let go in the middle of `button`, as the window's own mouse
    // events; the clicks the button heard.
    int Click(Button* button) {
        clicks = 0;
        button->onClick.AddListener([this] { ++clicks; });
        const SDL_Rect r = InWindow(button->GetComponent<RectTransform>()->screenRect());
        const Uint32 id = SDL_GetWindowID(window->sdlWindow());
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = r.x + r.w / 2, e.motion.y = r.y + r.h / 2;
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = r.x + r.w / 2, e.button.y = r.y + r.h / 2;
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        Step(2);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        Step(3);
        return clicks;
    }
    RectTransform* FindRect(const std::string& name) {
        for (RectTransform* r : world().FindObjectsOfType<RectTransform>(true))
            if (r->gameObject()->name == name) return r;
        return nullptr;
    }

    std::unique_ptr<DesktopWindow> window;
    int clicks = 0;
};

TEST_F(WindowTest, TheMainMenuScreenshotShowsItsScreen) {
    LoadSceneNow("MainMenu");
    Step(60);
    const Image img = Shot("menu.png");
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_GT(img.Colours(0, 0, kWidth, kHeight), 16);
    // The quick-fight button is drawn where it takes clicks.
    RectTransform* button = FindRect("QUICK FIGHT");
    ASSERT_NE(button, nullptr);
    const SDL_Rect r = InWindow(button->screenRect());
    EXPECT_GT(img.Ink(r.x, r.y, r.x + r.w, r.y + r.h), 40) << "the button's label is not drawn";
}

TEST_F(WindowTest, AFightAtTwentySecondsShowsBothFightersAndTheClock) {
    // A quick fight of two stock fighters close in strength, so that both still stand at 20 s; the
    // autopilot plays the player's side.
    world().CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    WriteGameMode(world(), "QuickFight");
    world().Get<PrefsStore>().SetString("Player1", "Niko");
    world().Get<PrefsStore>().SetString("Player2", "Tomas");
    LoadSceneNow(kFightScene);
    Step(20 * 60);
    ASSERT_EQ(world().activeScene().name(), kFightScene);
    // With the clips' poses shown a knocked-down fighter lies on the canvas, where the one standing
    // over him can hide him: the picture waits until both are on their feet.
    auto standing = [&](const char* name) {
        GameObject* fighter = world().Find(name);
        Transform* pelvis = fighter ? FindUnder(fighter->transform(), "Bip001 Pelvis") : nullptr;
        return !pelvis || pelvis->position().y > 0.6f;
    };
    for (int i = 0; i < 15 * 60 && !(standing("Player1") && standing("Player2")); ++i) Step(1);
    const Image img = Shot("fight.png");
    EXPECT_GT(img.Colours(0, 0, kWidth, kHeight), 32);
    // Each fighter accounts for pixels of the middle third: hidden, the picture there changes.
    const int x0 = kWidth / 3, x1 = 2 * kWidth / 3;
    for (const char* name : {"Player1", "Player2"}) {
        GameObject* fighter = world().Find(name);
        ASSERT_NE(fighter, nullptr) << name;
        fighter->SetActive(false);
        const Image without = Frame();
        fighter->SetActive(true);
        EXPECT_GT(img.Differing(without, x0, 0, x1, kHeight), 1500) << name;
    }
    // The clock's text: hidden, the pixels of its rectangle change.
    RectTransform* clock = FindRect("RoundTimerText");
    ASSERT_NE(clock, nullptr);
    Text* digits = clock->GetComponent<Text>();
    ASSERT_NE(digits, nullptr);
    const SDL_Rect r = InWindow(clock->screenRect());
    digits->enabled = false;
    const Image noClock = Frame();
    digits->enabled = true;
    EXPECT_GT(img.Differing(noClock, std::max(0, r.x), std::max(0, r.y), std::min(kWidth, r.x + r.w),
                            std::min(kHeight, r.y + r.h)),
              40)
        << "the clock's text is not drawn";
}

TEST_F(WindowTest, AClickOnQuickFightStartsTheFightAndAClickPressesOnce) {
    LoadSceneNow("MainMenu");
    Step(30);
    Button* quick = ButtonNamed("QUICK FIGHT");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(Click(quick), 1);
    for (int i = 0; i < 600 && world().activeScene().name() != kFightScene; ++i) Step(1);
    ASSERT_EQ(world().activeScene().name(), kFightScene);
    // The fight brings its own event system: the window's stands aside.
    Step(5);
    Button* settings = ButtonNamed("SettingsBtn");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Click(settings), 1);
}

}  // namespace
}  // namespace mma

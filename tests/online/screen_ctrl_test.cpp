/*
 * Checks how screen density picks a picture level and scale, how rectangles are placed with them,
 * and how the loading picture is drawn. The level is chosen when the component starts, so tests
 * set the screen's size and density first. ScreenCtrl1 also rebuilds a GUI matrix during a frame,
 * so its tests run a step before reading it. The indicator finds its ScreenCtrl through the
 * world-wide lookup, and its output is read back from the frame's GUI commands.
 */
#include <cmath>

#include "online/loading_indicator.h"
#include "online/screen_ctrl.h"
#include "platform/core/resources.h"
#include "platform/ui/gui.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Shared by the lookup and indicator tests, which both expect this exact text in the log.
constexpr const char* kNoScreenCtrl =
    "Could not locate an ScreenCtrl object. You have to have exactly one ScreenCtrl in the scene.";

class ScreenCtrlTest : public test::WorldTest {
protected:
    // The screen is set before the component is added, because the density is read as the
    // component starts.
    template <class T>
    T* Make(float dpi, int width = 1920, int height = 1080) {
        world().screen() = {width, height, dpi};
        return world().CreateGameObject("Screen")->AddComponent<T>();
    }
    // The angle about the view axis of a GUI matrix, in [0, 360).
    static float Angle(const Matrix4x4& m) {
        // The ratio of the two entries gives the turn, and an equal positive scale on both axes
        // cancels out. atan2 answers from -180 to 180, so -90 becomes 270.
        float deg = std::atan2(m.m[1][0], m.m[0][0]) * Mathf::Rad2Deg;
        return deg < 0 ? deg + 360 : deg;
    }
};

TEST_F(ScreenCtrlTest, TheDensityChoosesTheLevel) {
    struct Case {
        float dpi;
        int level;
        float scale;
        const char* prefix;
    };
    // The limit has to be exceeded: 210 stays at level 0 and 210.5 moves to level 1. Densities of
    // 0 and 1 stay at the first level.
    for (const Case& c : {Case{160, 0, 1, "100percent/"}, Case{320, 1, 2, "200percent/"},
                          Case{210, 0, 1, "100percent/"}, Case{210.5f, 1, 2, "200percent/"},
                          Case{0, 0, 1, "100percent/"}, Case{1, 0, 1, "100percent/"}}) {
        auto* screen = Make<ScreenCtrl>(c.dpi);
        EXPECT_EQ(screen->currentLevel, c.level) << c.dpi;
        EXPECT_EQ(screen->ScaleFactor(), c.scale) << c.dpi;
        EXPECT_EQ(screen->ResourcePath(), c.prefix) << c.dpi;
        // Destruction waits for the end of a frame, so the step removes this object before the
        // next case makes its own.
        world().Destroy(screen->gameObject());
        world().Step(1.0f / 60);
    }
    EXPECT_TRUE(world().Debug().Contains("ScreenCtrl: 1920x1080 @ 320 dpi"));
}

TEST_F(ScreenCtrlTest, AnUnknownDensityKeepsTheScenesLevel) {
    GameObject* go = world().CreateGameObject("Screen");
    go->SetActive(false);
    world().screen().dpi = 0;
    auto* screen = go->AddComponent<ScreenCtrl>();
    // Set while the object is inactive, as a value saved in a scene would be. A density of 0
    // chooses no level, so this one survives start-up.
    screen->currentLevel = 1;
    go->SetActive(true);
    EXPECT_EQ(screen->currentLevel, 1);
    EXPECT_EQ(screen->ResourcePath(), "200percent/");
}

TEST_F(ScreenCtrlTest, ListsOfUnequalLengthNeverIndexPastTheShortest) {
    GameObject* go = world().CreateGameObject("Screen");
    go->SetActive(false);
    world().screen().dpi = 500;
    auto* screen = go->AddComponent<ScreenCtrl>();
    // 500 dpi exceeds all three limits and would mean level 2, but two scale factors allow index 1
    // at most.
    screen->dpi = {0, 210, 400};
    screen->scaleFactor = {1, 2};
    go->SetActive(true);
    EXPECT_EQ(screen->currentLevel, 1);
    // A level set past the end is held to the last index the lists share, which is 1.
    screen->currentLevel = 7;
    EXPECT_EQ(screen->ScaleFactor(), 2);
    // With one list empty no index is valid, so the answers are the neutral ones: scale 1 and no
    // prefix.
    screen->resourcePath.clear();
    EXPECT_EQ(screen->ScaleFactor(), 1);
    EXPECT_EQ(screen->ResourcePath(), "");
}

TEST_F(ScreenCtrlTest, RectanglesAnchoredAtCornersAndCentre) {
    auto* screen = Make<ScreenCtrl>(320, 1080, 1920);
    ASSERT_EQ(screen->ScaleFactor(), 2);
    // From the right edge: 1080 - (5 + 200) x 2 = 670. The bottom case below works alike: 1920 -
    // (5 + 40) x 2 = 1830.
    EXPECT_EQ(screen->ScaledRectTopRight(5, 5, 200, 40), (Rect{670, 10, 400, 80}));
    EXPECT_EQ(screen->ScaledRect(5, 5, 200, 40), (Rect{10, 10, 400, 80}));
    EXPECT_EQ(screen->ScaledRectBottomRight(5, 5, 200, 40), (Rect{670, 1830, 400, 80}));
    // The matrix centre is taken off after scaling: 5 x 2 - 100 = -90 and 5 x 2 - 50 = -40.
    // ScaledVector2 leaves it out, as it scales a distance and not a place.
    screen->matrixCenter = {100, 50, 0};
    EXPECT_EQ(screen->ScaledRectTopLeft(5, 5, 200, 40), (Rect{-90, -40, 400, 80}));
    EXPECT_EQ(screen->ScaledRectBottomLeft(5, 5, 200, 40), (Rect{-90, 1780, 400, 80}));
    EXPECT_EQ(screen->FullScreenRect(), (Rect{-100, -50, 1080, 1920}));
    EXPECT_EQ(screen->ScaledVector2(3, -4), (Vector2{6, -8}));
    // Centred: halves of odd sizes go to the even neighbour.
    screen->matrixCenter = {0, 0, 0};
    // 33 / 2 = 16.5 goes to 16 and is then doubled to 32, while the full width stays 33 x 2 = 66.
    EXPECT_EQ(screen->ScaledRectCenter(0, 0, 33, 32), (Rect{540 - 32, 960 - 32, 66, 64}));
}

TEST_F(ScreenCtrlTest, ScreenCtrl1CentresItsMatrix) {
    auto* screen = Make<ScreenCtrl1>(160, 1081, 1921);
    world().Step(1.0f / 60);
    EXPECT_EQ(screen->matrixCenter, (Vector3{540, 960, 0})) << "540.5 and 960.5 go to the even neighbour";
    EXPECT_EQ(screen->ScaledRectCenter(0, 0, 32, 32), (Rect{-16, -16, 32, 32}));
    EXPECT_EQ(screen->matrix.MultiplyPoint({0, 0, 0}), (Vector3{540, 960, 0}));
    // A finger at the centre of the screen is at the GUI origin.
    Vector2 p = screen->AlignInput({540, 1921 - 960});
    // Input counts y from the bottom: 1921 - 961 = 960, the matrix centre, which the inverse
    // matrix takes to 0.
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);

    screen->matrixCenterOffset = {10, -20, 0};
    screen->matrixAngle = 90;
    screen->matrixScale = {2, 2, 1};
    world().Step(1.0f / 60);
    EXPECT_EQ(screen->matrixCenter, (Vector3{550, 940, 0}));
    // The point (1, 0) is doubled to (2, 0), turned to (0, 2) and then moved by the centre to
    // (550, 942).
    Vector3 moved = screen->matrix.MultiplyPoint({1, 0, 0});
    EXPECT_NEAR(moved.x, 550, 1e-3);
    EXPECT_NEAR(moved.y, 942, 1e-3) << "turned a quarter and doubled";
    p = screen->AlignInput({550, 1921 - 942});
    EXPECT_NEAR(p.x, 1, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);

    // With centring off, neither the new width nor the offset is applied again, so the centre
    // stays put.
    screen->centerMatrixOnScreen = false;
    world().screen().width = 2000;
    world().Step(1.0f / 60);
    EXPECT_EQ(screen->matrixCenter, (Vector3{550, 940, 0})) << "left where it was";
}

TEST_F(ScreenCtrlTest, ScreenCtrl1DrawsTheScreenLineOnlyWhenAsked) {
    auto* screen = Make<ScreenCtrl1>(326, 1920, 1080);
    world().Step(1.0f / 60);
    EXPECT_TRUE(world().Get<Gui>().commands().empty());
    EXPECT_FALSE(world().Debug().Contains("ScreenCtrl: ")) << "only ScreenCtrl reports the screen";
    screen->showDebugInfo = true;
    world().Step(1.0f / 60);
    const GuiCommand* line = world().Get<Gui>().Find("1920x1080px @ 326.00 dpi");
    ASSERT_NE(line, nullptr);
    // Anchored at the bottom right at scale 2 with the centre taken off: 410 is (5 + 200) x 2 and
    // 90 is (5 + 40) x 2.
    EXPECT_EQ(line->rect, (Rect{1920 - 960 - 410, 1080 - 540 - 90, 400, 80}));
    EXPECT_EQ(line->matrix, screen->matrix);
}

TEST_F(ScreenCtrlTest, TheInstanceIsLookedUpAgainOnceItsObjectIsGone) {
    EXPECT_EQ(ScreenCtrl::instance(world()), nullptr);
    EXPECT_EQ(ScreenCtrl::instance(world()), nullptr);
    EXPECT_EQ(world().Debug().Count(kNoScreenCtrl), 2u) << "warned every time";
    // Without an instance, the static forms answer as the first level would.
    EXPECT_EQ(ScreenCtrl::ResourcePath(world()), "100percent/");
    EXPECT_EQ(ScreenCtrl::ScaleFactor(world()), 1);

    Make<ScreenCtrl1>(320);
    EXPECT_EQ(ScreenCtrl::instance(world()), nullptr) << "a ScreenCtrl1 is not looked up";
    auto* first = Make<ScreenCtrl>(320);
    EXPECT_EQ(ScreenCtrl::instance(world()), first);
    EXPECT_EQ(ScreenCtrl::ResourcePath(world()), "200percent/");
    // The lookup must drop the destroyed object. The second one has another density, so a scale of
    // 1 shows that the answer is not the first one's.
    world().Destroy(first->gameObject());
    world().Step(1.0f / 60);
    auto* second = Make<ScreenCtrl>(160);
    EXPECT_EQ(ScreenCtrl::instance(world()), second);
    EXPECT_EQ(ScreenCtrl::ScaleFactor(world()), 1);
}

class LoadingIndicatorTest : public ScreenCtrlTest {
protected:
    // The texture is assigned before the first step because that step may swap it for the chosen
    // level's picture. A ScreenCtrl the test needs must exist by then.
    LoadingIndicator* MakeIndicator() {
        auto* spin = world().CreateGameObject("Loading")->AddComponent<LoadingIndicator>();
        spin->loadingIndicatorTex = world().Get<Resources>().Load<Texture>("100percent/loading");
        world().Step(1.0f / 60);
        return spin;
    }
    // Null when no texture was drawn. The pointer leads into the frame's command list, so ask
    // again after a step.
    const GuiCommand* Drawn() {
        for (const GuiCommand& c : world().Get<Gui>().commands())
            if (c.kind == GuiCommandKind::Texture) return &c;
        return nullptr;
    }
};

TEST_F(LoadingIndicatorTest, SpinsWithGameTimeWhileShown) {
    auto* screen = Make<ScreenCtrl>(160, 1080, 1920);
    screen->matrixCenter = {540, 960, 0};
    auto* spin = MakeIndicator();
    EXPECT_EQ(Drawn(), nullptr) << "off until shown";
    spin->Show();
    world().RunFor(1.0f, 0.05f);
    const GuiCommand* first = Drawn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->texture.get(), world().Get<Resources>().Load<Texture>("100percent/loading"));
    EXPECT_EQ(first->rect, (Rect{-16, -16, 32, 32})) << "centred on the GUI origin";
    const float before = Angle(first->matrix);
    world().RunFor(0.5f, 0.05f);
    // Half a second at 200 degrees gives 100. Adding 360 before fmod covers a wrap: from 300 to 40
    // is -260 + 360 = 100.
    EXPECT_NEAR(std::fmod(Angle(Drawn()->matrix) - before + 360, 360), 100, 0.1f) << "200 degrees a second";

    world().time().timeScale = 0;
    const float held = Angle(Drawn()->matrix);
    world().RunFor(0.5f, 0.05f);
    EXPECT_NEAR(Angle(Drawn()->matrix), held, 1e-3) << "still at time scale 0";

    spin->Show({10, 20});
    world().Step(0.05f);
    Vector3 origin = Drawn()->matrix.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 10, 1e-3);
    EXPECT_NEAR(origin.y, 20, 1e-3);
    spin->Hide();
    world().Step(0.05f);
    EXPECT_EQ(Drawn(), nullptr);
}

TEST_F(LoadingIndicatorTest, TakesThePictureOfTheChosenLevelAtTheScenesSize) {
    auto* screen = Make<ScreenCtrl>(320, 1080, 1920);
    screen->matrixCenter = {540, 960, 0};
    auto* spin = MakeIndicator();
    EXPECT_EQ(spin->loadingIndicatorTex.get(), world().Get<Resources>().Load<Texture>("200percent/loading"));
    spin->Show({5, 0});
    world().Step(0.05f);
    ASSERT_NE(Drawn(), nullptr);
    // The size comes from the picture the scene assigned, not from the one that replaced it: 32 x
    // 2 = 64, starting at minus half.
    EXPECT_EQ(Drawn()->rect, (Rect{-32, -32, 64, 64})) << "the scene's 32 x 32 at scale 2";
    Vector3 origin = Drawn()->matrix.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 10, 1e-3) << "the offset is scaled too";
}

TEST_F(LoadingIndicatorTest, WithoutAScreenCtrlItWarnsAndDrawsNothing) {
    auto* spin = MakeIndicator();
    spin->Show();
    // Drops what the first step logged, so the warning found below comes from the frame that
    // should have drawn.
    world().Debug().Clear();
    world().Step(0.05f);
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_TRUE(world().Debug().Contains(kNoScreenCtrl));
}

}  // namespace
}  // namespace mma

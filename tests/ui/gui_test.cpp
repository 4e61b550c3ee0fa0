#include "platform/ui/gui.h"

#include "platform/input/input.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// A small developer panel: a label, a box, a button and a window with a button inside.
class DevPanel : public Component {
public:
    int clears = 0, restarts = 0, holds = 0;
    void Start() override { world().Get<Gui>().Add(*this, [this](Gui& g) { Draw(g); }); }
    void Draw(Gui& g) {
        g.Label({10, 10, 200, 30}, "Coins: 4", {.fontSize = 65});
        g.Box({10, 540, 1900, 530}, "Debug Output");
        if (g.Button({10, 50, 150, 40}, "Clear Output")) ++clears;
        if (g.RepeatButton({0, 800, 180, 180}, "Up")) ++holds;
        g.Window(0, {288, 356, 1344, 356}, [&](int) {
            if (g.Button({200, 90, 940, 100}, "Restart Game")) ++restarts;
        }, "Game Over. Want to play again?");
    }
};

class GuiTest : public test::WorldTest {
protected:
    GuiTest() {
        panel = world().CreateGameObject("Panel")->AddComponent<DevPanel>();
        world().Step(1.0f / 60);
    }
    Gui& gui() { return world().Get<Gui>(); }
    void Step() { world().Step(1.0f / 60); }
    DevPanel* panel;
};

TEST_F(GuiTest, EachFrameRecordsWhatThePanelDrew) {
    ASSERT_EQ(gui().commands().size(), 6u);
    EXPECT_EQ(gui().commands()[0].kind, GuiCommandKind::Label);
    EXPECT_EQ(gui().commands()[0].style.fontSize, 65);
    const GuiCommand* restart = gui().Find("Restart Game");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->rect, (Rect{488, 446, 940, 100})) << "window contents are placed in the window";
    int passes = gui().passes();
    Step();
    EXPECT_EQ(gui().passes(), passes + 1);
    EXPECT_EQ(gui().commands().size(), 6u) << "a new pass replaces the last one";
}

TEST_F(GuiTest, AnInjectedClickPressesOneButtonInTheNextPassOnly) {
    gui().Click("Clear Output");
    gui().Click("Restart Game");
    EXPECT_EQ(panel->clears, 0);
    Step();
    EXPECT_EQ(panel->clears, 1);
    EXPECT_EQ(panel->restarts, 1);
    EXPECT_TRUE(gui().Find("Clear Output")->clicked);
    Step();
    EXPECT_EQ(panel->clears, 1);
    gui().ClickAt({20, 60});
    gui().ClickAt({5, 5});  // on no button
    Step();
    EXPECT_EQ(panel->clears, 2);
}

TEST_F(GuiTest, TouchesClickButtonsAndHoldRepeatButtons) {
    // The GUI counts from the top, touches from the bottom: y 1080 - 70 is on "Clear Output".
    world().Get<Input>().Tap(0, {30, 1080 - 70});
    world().Get<Input>().BeginTouch(1, {90, 1080 - 900});
    world().RunFrames(3);
    EXPECT_EQ(panel->clears, 1) << "on the frame the touch ends";
    EXPECT_EQ(panel->holds, 3) << "every frame while the finger rests";
    world().Get<Input>().EndTouch(1);
    world().RunFrames(2);
    EXPECT_EQ(panel->holds, 3);
}

// Turns its drawing a quarter and draws a picture; the panel after it draws untransformed.
class Turned : public Component {
public:
    Ref<Texture> picture;
    void Start() override {
        world().Get<Gui>().Add(*this, [this](Gui& g) {
            g.matrix = Matrix4x4::TRS({100, 50, 0}, Quaternion::Euler(0, 0, 90), Vector3::one());
            g.DrawTexture({-16, -16, 32, 32}, picture.get());
            g.DrawTexture({0, 0, 8, 8}, nullptr);
        });
    }
};

TEST_F(GuiTest, TheMatrixBelongsToOneDrawingFunction) {
    auto* turned = world().CreateGameObject("Turned")->AddComponent<Turned>();
    Texture* picture = world().Get<Resources>().Load<Texture>("100percent/loading");
    ASSERT_NE(picture, nullptr);
    turned->picture = picture;
    auto* after = world().CreateGameObject("After")->AddComponent<DevPanel>();
    Step();
    (void)after;
    const GuiCommand* drawn = gui().Find("loading");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->kind, GuiCommandKind::Texture);
    EXPECT_EQ(drawn->texture.get(), picture);
    Vector3 corner = drawn->matrix.MultiplyPoint({drawn->rect.x, drawn->rect.y, 0});
    EXPECT_NEAR(corner.x, 116, 1e-4);
    EXPECT_NEAR(corner.y, 34, 1e-4);
    int textures = 0;
    for (const GuiCommand& c : gui().commands()) textures += c.kind == GuiCommandKind::Texture;
    EXPECT_EQ(textures, 1) << "a missing picture draws nothing";
    EXPECT_EQ(gui().commands().back().matrix, Matrix4x4::identity()) << "the next function starts afresh";
}

TEST_F(GuiTest, AHiddenOrDestroyedOwnerDrawsNothing) {
    panel->enabled = false;
    gui().Click("Clear Output");
    Step();
    EXPECT_TRUE(gui().commands().empty());
    EXPECT_EQ(panel->clears, 0);
    panel->enabled = true;
    Step();
    EXPECT_EQ(panel->clears, 0) << "an injected click lasts one pass";
    world().Destroy(panel->gameObject());
    Step();
    Step();
    EXPECT_TRUE(gui().commands().empty());
}

}  // namespace
}  // namespace mma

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

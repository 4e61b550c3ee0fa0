/*
 * Runs immediate mode GUI code inside a world and inspects the commands each pass records.
 * Components register a drawing function in Start, the world calls it on every step, and a
 * button's return value in that call is how a click reaches the component. Clicks are therefore
 * queued first and seen after a step. The later tests measure text with a skin, load a skin from a
 * content folder, and check automatic layout, where positions come from margins, padding and
 * stretching instead of fixed rectangles.
 */
#include "platform/ui/gui.h"

#include <fstream>

#include "platform/core/resources.h"
#include "platform/input/input.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// A small developer panel: a label, a box, a button and a window with a button inside.
class DevPanel : public Component {
public:
    // Counters of how often each control returned true, which is how the tests see a click from
    // outside.
    int clears = 0, restarts = 0, holds = 0;
    // The component is passed as the owner, and its state decides whether the function is called:
    // a disabled or destroyed owner draws nothing.
    void Start() override { world().Get<Gui>().Add(*this, [this](Gui& g) { Draw(g); }); }
    void Draw(Gui& g) {
        g.Label({10, 10, 200, 30}, "Coins: 4", {.fontSize = 65});
        g.Box({10, 540, 1900, 530}, "Debug Output");
        if (g.Button({10, 50, 150, 40}, "Clear Output")) ++clears;
        if (g.RepeatButton({0, 800, 180, 180}, "Up")) ++holds;
        g.Window(0, {288, 356, 1344, 356}, [&](int) {
            // This rectangle is relative to the window's top left corner, not to the screen.
            if (g.Button({200, 90, 940, 100}, "Restart Game")) ++restarts;
        }, "Game Over. Want to play again?");
    }
};

class GuiTest : public test::WorldTest {
protected:
    GuiTest() {
        panel = world().CreateGameObject("Panel")->AddComponent<DevPanel>();
        // One frame starts the panel and records a first pass, so the tests begin with commands to
        // look at.
        world().Step(1.0f / 60);
    }
    Gui& gui() { return world().Get<Gui>(); }
    void Step() { world().Step(1.0f / 60); }
    DevPanel* panel;
};

TEST_F(GuiTest, EachFrameRecordsWhatThePanelDrew) {
    // Label, box, button, repeat button, the window itself and the button inside it.
    ASSERT_EQ(gui().commands().size(), 6u);
    EXPECT_EQ(gui().commands()[0].kind, GuiCommandKind::Label);
    EXPECT_EQ(gui().commands()[0].style.fontSize, 65);
    const GuiCommand* restart = gui().Find("Restart Game");
    ASSERT_NE(restart, nullptr);
    // Window origin plus local position: 288 + 200 = 488 and 356 + 90 = 446.
    EXPECT_EQ(restart->rect, (Rect{488, 446, 940, 100})) << "window contents are placed in the window";
    int passes = gui().passes();
    Step();
    EXPECT_EQ(gui().passes(), passes + 1);
    EXPECT_EQ(gui().commands().size(), 6u) << "a new pass replaces the last one";
}

TEST_F(GuiTest, AnInjectedClickPressesOneButtonInTheNextPassOnly) {
    // Click only queues the press. Nothing changes until the next pass draws a button with that
    // text, which is why clears is still 0 before the step.
    gui().Click("Clear Output");
    gui().Click("Restart Game");
    EXPECT_EQ(panel->clears, 0);
    Step();
    EXPECT_EQ(panel->clears, 1);
    EXPECT_EQ(panel->restarts, 1);
    EXPECT_TRUE(gui().Find("Clear Output")->clicked);
    Step();
    EXPECT_EQ(panel->clears, 1);
    // Inside "Clear Output", which covers x 10 to 160 and y 50 to 90.
    gui().ClickAt({20, 60});
    gui().ClickAt({5, 5});  // on no button
    Step();
    EXPECT_EQ(panel->clears, 2);
}

TEST_F(GuiTest, TouchesClickButtonsAndHoldRepeatButtons) {
    // The GUI counts from the top, touches from the bottom: y 1080 - 70 is on "Clear Output".
    world().Get<Input>().Tap(0, {30, 1080 - 70});
    // In GUI coordinates this is (90, 900), inside the "Up" button, which covers x 0 to 180 and y
    // 800 to 980.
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
            // A quarter turn around the origin followed by a move to (100, 50). It is set before
            // drawing because each command keeps the matrix in force when it was recorded.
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
    // Assigned before the step, since the first draw already reads it.
    turned->picture = picture;
    // Added last so that its commands come at the end of the pass, where a matrix left over from
    // Turned would show up.
    auto* after = world().CreateGameObject("After")->AddComponent<DevPanel>();
    Step();
    (void)after;
    const GuiCommand* drawn = gui().Find("loading");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->kind, GuiCommandKind::Texture);
    EXPECT_EQ(drawn->texture.get(), picture);
    // The corner (-16, -16) turns to (16, -16), and adding (100, 50) gives (116, 34). The
    // tolerance absorbs rounding in the rotation.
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
    // Queued while the owner is hidden. The pass that follows discards it although no button was
    // there to take it, so enabling the panel later does not replay it.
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


// ---- automatic layout and the skin ----

TEST(GuiSkinTest, TextIsMeasuredByGlyphsAndWrappedAtBlanks) {
    GuiSkin skin;  // 14 px: a glyph 7 px wide, a line 16.8 px high
    GuiStyle plain;
    // The widest line sets the width: 3 glyphs of 7 px are 21. The height counts both lines.
    EXPECT_FLOAT_EQ(skin.CalcSize("abc\nde", plain).x, 21);
    EXPECT_FLOAT_EQ(skin.CalcSize("abc\nde", plain).y, 2 * 16.8f);
    EXPECT_FLOAT_EQ(skin.LineWidth("<color=red>Error</color>", plain), 35) << "tags take no room";
    // With rich text off the tag is ordinary text, 3 glyphs of 7 px.
    plain.richText = false;
    EXPECT_FLOAT_EQ(skin.LineWidth("<b>", plain), 21);
    EXPECT_FLOAT_EQ(skin.LineWidth("▲◀", plain), 14) << "a character, not a byte";
    GuiStyle wrap{.wordWrap = true, .padding = {1, 1, 2, 2}};
    // 10 glyphs a line (72 - 2 = 70 px): "aaaa bbbb" fits, "cccc" goes below, the long word breaks.
    struct Case {
        const char* text;
        int lines;
    };
    // Empty text still takes one line, and a line break in the text counts even where the words
    // would fit together. The 25 letters without a blank are cut into 10, 10 and 5. The expected
    // height adds 4 for the top and bottom padding of 2 each.
    const Case cases[] = {{"", 1},          {"aaaa bbbb", 1},        {"aaaa bbbb cccc", 2},
                          {"aaaa\nbbbb", 2}, {"aaaaaaaaaaaaaaaaaaaaaaaaa", 3}, {"aaaa bbbbbbbbbbbbbbbb", 3}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(skin.CalcHeight(c.text, wrap, 72), c.lines * 16.8f + 4) << c.text;
    GuiStyle noWrap;
    EXPECT_FLOAT_EQ(skin.CalcHeight("aaaa bbbb cccc dddd eeee", noWrap, 30), 16.8f) << "no wrap: one line";
}

TEST(GuiSkinTest, ASkinAssetKeepsTheDefaultsItDoesNotName) {
    test::TempFolder content, data;
    // The stream is a temporary that closes at the end of this statement, so the index is
    // completely written before the World below reads it.
    std::ofstream(content.path() / "index.json")
        << R"([{"name": "Skin", "kind": "guiskin", "fontSize": 20, "advance": 0.6,
               "styles": {"box": {"wordWrap": true, "padding": [6, 6, 4, 4], "alignment": "LowerRight",
                                  "textColor": [1, 0, 0]}, "button": "bad"}}])";
    Settings settings = test::TestSettings(data.path());
    settings.contentFolder = content.path();
    World world(settings);
    auto* asset = world.Get<Resources>().Load<GuiSkinAsset>("Skin");
    ASSERT_NE(asset, nullptr);
    const GuiSkin& skin = asset->skin;
    EXPECT_EQ(skin.fontSize, 20);
    EXPECT_FLOAT_EQ(skin.advance, 0.6f);
    // The file gives no line height, so the default remains.
    EXPECT_FLOAT_EQ(skin.lineHeight, GuiSkin::Default().lineHeight);
    EXPECT_TRUE(skin.GetStyle("box").wordWrap);
    EXPECT_EQ(skin.box.padding, (GuiOffset{6, 6, 4, 4}));
    EXPECT_EQ(skin.box.alignment, TextAnchor::LowerRight);
    EXPECT_EQ(skin.box.textColor.r, 1);
    EXPECT_EQ(skin.box.textColor.g, 0);
    EXPECT_EQ(skin.box.textColor.a, 1) << "a missing channel keeps its value";
    // The file has a string where an object is expected for this style. That costs the one style
    // its settings, while the box style from the same file is still read.
    EXPECT_EQ(skin.button.padding, GuiSkin::Default().button.padding) << "a damaged style keeps the default";
}

// An area with two buttons stacked at the top left, then a window whose two buttons share its
// height, then a scroll view of a long label.
class LayoutPanel : public Component {
public:
    // Kept between passes, because BeginScrollView takes the old position and returns the
    // corrected one.
    Vector2 scroll;
    int restarts = 0;
    std::string text;
    void Start() override { world().Get<Gui>().Add(*this, [this](Gui& g) { Draw(g); }); }
    void Draw(Gui& g) {
        g.LayoutButton("One");
        g.LayoutButton("Two");
        // A copy, so that stretching applies to the two window buttons and the skin's own style
        // stays as it is for "One" and "Two".
        GuiStyle tall = g.currentSkin().button;
        tall.stretchHeight = true;
        g.Window(0, {100, 100, 400, 300}, [&](int) {
            // Relative to the window, which starts at y 100, so the area covers 200 to 400 on the
            // screen.
            g.BeginArea({0, 100, 400, 200});
            g.BeginVertical();
            if (g.LayoutButton("Restart", tall)) ++restarts;
            g.LayoutButton("Dismiss", tall);
            g.EndVertical();
            g.EndArea();
        }, "Window");
        g.BeginArea({600, 0, 300, 100}, "Log", g.currentSkin().box);
        scroll = g.BeginScrollView(scroll);
        g.LayoutLabel(text);
        g.EndScrollView();
        g.EndArea();
    }
};

class GuiLayoutTest : public test::WorldTest {
protected:
    GuiLayoutTest() {
        panel = world().CreateGameObject("Panel")->AddComponent<LayoutPanel>();
        // 40 lines of 16.8 px are 672 px, far more than the 100 px area, so there is something to
        // scroll.
        for (int i = 0; i < 40; ++i) panel->text += "line\n";
        world().RunFrames(2);
    }
    Gui& gui() { return world().Get<Gui>(); }
    LayoutPanel* panel;
};

TEST_F(GuiLayoutTest, ElementsStackDownwardsAndStretchIntoWhatIsLeft) {
    const GuiStyle& button = GuiSkin::Default().button;
    // These pointers lead into the recorded commands of the last pass. The next pass replaces
    // those commands, so positions are read before more frames run.
    const GuiCommand* one = gui().Find("One");
    const GuiCommand* two = gui().Find("Two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->rect.x, button.margin.left);
    EXPECT_EQ(one->rect.y, button.margin.top);
    EXPECT_EQ(one->rect.width, 3 * 7 + button.padding.left + button.padding.right) << "as wide as its text";
    // Neighbouring margins add up here: the bottom margin of the first and the top margin of the
    // second both count.
    EXPECT_EQ(two->rect.y, one->rect.y + one->rect.height + button.margin.bottom + button.margin.top);

    const GuiCommand* restart = gui().Find("Restart");
    const GuiCommand* dismiss = gui().Find("Dismiss");
    ASSERT_TRUE(restart && dismiss);
    EXPECT_EQ(restart->rect.y, 200 + button.margin.top) << "inside the window's area";
    // The two buttons split the area's 200 px into 100 each, and the margins come out of that
    // share.
    EXPECT_FLOAT_EQ(restart->rect.height, 100 - button.margin.top - button.margin.bottom) << "half of 200 each";
    EXPECT_FLOAT_EQ(dismiss->rect.y + dismiss->rect.height + button.margin.bottom, 400);
    gui().ClickAt({restart->rect.x + 5, restart->rect.y + 5});
    world().RunFrames(1);
    EXPECT_EQ(panel->restarts, 1);
}

TEST_F(GuiLayoutTest, AScrollViewKeepsItsPositionWithinItsContents) {
    const GuiCommand* label = gui().Find(panel->text);
    const GuiCommand* view = nullptr;
    for (const GuiCommand& c : gui().commands())
        if (c.kind == GuiCommandKind::ScrollView) view = &c;
    ASSERT_TRUE(label && view);
    // The area is drawn with the box style, whose padding moves its contents in from x 600.
    EXPECT_EQ(view->rect.x, 600 + GuiSkin::Default().box.padding.left);
    // Far beyond the contents on both axes. The next pass limits y to the furthest useful position
    // and returns x to 0.
    panel->scroll = {50, 100000};
    world().RunFrames(1);
    const float reach = panel->scroll.y;
    EXPECT_GT(reach, 0);
    EXPECT_LT(reach, 100000);
    EXPECT_EQ(panel->scroll.x, 0);
    // Looked up again, as is the view below, because the frame just run has recorded new commands.
    label = gui().Find(panel->text);
    for (const GuiCommand& c : gui().commands())
        if (c.kind == GuiCommandKind::ScrollView) view = &c;
    EXPECT_NEAR(label->rect.y + label->rect.height + GuiSkin::Default().label.margin.bottom +
                    GuiSkin::Default().scrollView.padding.bottom,
                view->rect.y + view->rect.height, 0.01f)
        << "scrolled to the end, the last line sits at the bottom";
    // A position above the start is limited to 0.
    panel->scroll = {0, -5};
    world().RunFrames(1);
    EXPECT_EQ(panel->scroll.y, 0);
}

}  // namespace
}  // namespace mma

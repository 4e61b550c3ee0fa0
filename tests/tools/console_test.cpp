/*
 * Exercises the debug console: how a logged line becomes coloured text, how long text is cut, how
 * the box and its buttons behave, and how one console is kept through scene loads. Lines arrive
 * through the world's debug log, through Log or straight through CaptureLog, and end up in
 * messageString, which the box draws as one piece. A test gets its console from console() or lets
 * a scene place one, then logs or clicks and steps the world.
 */
#include <string>

#include "platform/core/resources.h"
#include "platform/ui/gui.h"
#include "tests/support/world_fixture.h"
#include "tools/quenmira_debug_console.h"

namespace mma {
namespace {

class ConsoleTest : public test::WorldTest {
protected:
    // Creates the console if there is none yet, so a test that needs to see whether one exists
    // asks s_Instance instead.
    QuenmiraDebugConsole& console() { return QuenmiraDebugConsole::instance(world()); }
    Gui& gui() { return world().Get<Gui>(); }
    void Step() { world().Step(1.0f / 60); }
};

TEST_F(ConsoleTest, EachKindOfLineGetsItsPrefixAndWarningsAreLeftOut) {
    struct Case {
        LogLevel level;
        std::string expected;  // what the output gains
    };
    const Case cases[] = {
        {LogLevel::Warning, ""},
        {LogLevel::Error, "<color=red>Error: </color>boom\nat Fight.Update\n\n"},
        {LogLevel::Assert, "<color=red>Assert: </color>boom\nat Fight.Update\n\n"},
        {LogLevel::Info, "<color=#58FA58>Output: </color>boom\nat Fight.Update\n\n"},
        {LogLevel::Exception, "<color=red>Exception: </color>boom\nat Fight.Update\n\n"},
    };
    for (const Case& c : cases) {
        // Clear leaves a single line break, which is why the expected text starts with one. After
        // the prefix come the message, a line break, the stack trace and another line break; the
        // trace here ends in its own, which gives the blank line.
        QuenmiraDebugConsole::Clear(world());
        console().CaptureLog("boom", "at Fight.Update\n", c.level);
        EXPECT_EQ(console().messageString, "\n" + c.expected) << static_cast<int>(c.level);
    }
}

TEST_F(ConsoleTest, TheLogReachesTheConsoleWhileItIsEnabled) {
    QuenmiraDebugConsole& c = console();
    world().Debug().LogError("Reward System Save File not Found!");
    world().Debug().LogWarning("a warning");
    world().Debug().Log("Start2");
    EXPECT_EQ(c.messageString,
              "\n<color=red>Error: </color>Reward System Save File not Found!\n\n"
              "<color=#58FA58>Output: </color>Start2\n\n");
    EXPECT_TRUE(c.NewLineAdded);
    c.enabled = false;
    world().Debug().Log("while disabled");
    EXPECT_EQ(c.messageString.find("while disabled"), std::string::npos);
    c.enabled = true;
    world().Debug().Log("again");
    EXPECT_NE(c.messageString.find("again"), std::string::npos);
}

TEST(ConsoleTruncation, AMessageIsCutAtItsLastBlankWithinTheLimit) {
    // One character over the limit: the first 12,000 end inside the b's, so the cut goes back to
    // the blank at index 11,990 and drops it too. The dots are added after the cut, so a result
    // may exceed the limit, as the 12,003 characters of the next case do.
    const std::string words = std::string(11990, 'a') + " " + std::string(10, 'b');  // 12,001 characters
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage(words, 12000), std::string(11990, 'a') + "...");
    const std::string blankCut = std::string(12000, 'a') + " tail";
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage(blankCut, 12000), std::string(12000, 'a') + "...")
        << "the first character cut off is a blank: nothing more goes";
    // With no blank to go back to, the cut falls at the limit itself. A text of exactly the limit
    // is left alone, and a limit of 0 turns the cutting off.
    const std::string oneWord(12001, 'c');
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage(oneWord, 12000), std::string(12000, 'c') + "...");
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage(std::string(12000, 'd'), 12000), std::string(12000, 'd'));
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage("short", 0), "short");
    // A cut never splits a character of several bytes ("é" is two).
    EXPECT_EQ(QuenmiraDebugConsole::TruncateMessage("abcé", 4), "abc...");
}

TEST_F(ConsoleTest, AFullOutputDropsTheOldestCharactersAndTheRestOfTheirLine) {
    QuenmiraDebugConsole& c = console();
    // The first line has 151 characters, then lines of 100 follow up to 16,051, cut back to
    // 15,990. The text therefore ends inside a line, and the new message joins that line without a
    // break before it.
    std::string output = std::string(150, 'x') + "\n";
    while (output.size() < 15990) output += std::string(99, 'y') + "\n";
    output.resize(15990);
    c.messageString = output;
    const std::string message(100, 'm');
    QuenmiraDebugConsole::Log(world(), message);
    // The message and its line break are 101 characters. Dropping 101 from the front lands inside
    // the x's; the rest of them go as well, up to the break at index 150, where the kept text
    // begins.
    EXPECT_EQ(c.messageString, output.substr(150) + message + "\n")
        << "101 characters go, then the rest of that first line; its line break stays";
    // The arguments are the text, its limit and how many characters to drop. A limit of 0 means
    // none, and a text exactly at its limit stays. The last case keeps four characters although
    // the limit is three.
    EXPECT_EQ(QuenmiraDebugConsole::TruncateOutput("abc", 0, 2), "abc");
    EXPECT_EQ(QuenmiraDebugConsole::TruncateOutput("abc", 3, 2), "abc");
    EXPECT_EQ(QuenmiraDebugConsole::TruncateOutput("abcdef", 3, 2), "cdef") << "no line break left: one cut only";
}

TEST_F(ConsoleTest, TheButtonsToggleAndClearAndTheBoxCoversTheLowerHalf) {
    QuenmiraDebugConsole& c = console();
    QuenmiraDebugConsole::Log(world(), "hello");
    Step();
    const GuiCommand* box = gui().Find("Quenmira Debug Output");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect, (Rect{10, 540, 1900, 530}));
    for (const char* name : {"Toggle Debug", "Toggle AutoScroll", "Clear Output"}) {
        const GuiCommand* b = gui().Find(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_LT(b->rect.y + b->rect.height, 540) << name << " sits above the box";
    }

    gui().Click("Toggle Debug");
    Step();
    EXPECT_FALSE(QuenmiraDebugConsole::isVisible(world()));
    Step();
    EXPECT_EQ(gui().Find("Quenmira Debug Output"), nullptr);
    EXPECT_NE(gui().Find("Clear Output"), nullptr) << "the buttons stay";
    world().Debug().Log("while hidden");
    EXPECT_NE(c.messageString.find("while hidden"), std::string::npos) << "a hidden console keeps collecting";
    QuenmiraDebugConsole::SetIsVisible(world(), true);

    gui().Click("Toggle AutoScroll");
    Step();
    EXPECT_FALSE(c.AutoScroll);

    gui().Click("Clear Output");
    Step();
    // The button empties the text completely, while the static Clear leaves one line break.
    EXPECT_EQ(c.messageString, "");
    QuenmiraDebugConsole::Clear(world());
    EXPECT_EQ(c.messageString, "\n");
}

TEST_F(ConsoleTest, NewLinesScrollToTheEndOfTheOutput) {
    QuenmiraDebugConsole& c = console();
    c.ConsoleSkin = world().Get<Resources>().Load<GuiSkinAsset>("Tools/ConsoleSkin");
    ASSERT_TRUE(c.ConsoleSkin);
    for (int i = 0; i < 60; ++i) QuenmiraDebugConsole::Log(world(), "line " + std::to_string(i));
    Step();
    ASSERT_TRUE(c.ConsoleStyle);
    // The height depends on the wrapping width, here 1920 - 360 - 30 = 1530. The scroll position
    // is first set to this whole height, beyond what can be shown, and the next frame pulls it
    // back.
    const float measured = c.ConsoleSkin->skin.CalcHeight(c.messageString, *c.ConsoleStyle, 1920 - 1080 / 3 - 30);
    EXPECT_FLOAT_EQ(c.scrollPosition.y, measured);
    EXPECT_FALSE(c.NewLineAdded);
    // The view keeps the position within its contents: the end of the output, not past it.
    Step();
    EXPECT_GT(c.scrollPosition.y, 0);
    EXPECT_LT(c.scrollPosition.y, measured);
    const GuiCommand* last = gui().Find(c.messageString);
    ASSERT_NE(last, nullptr);
    const GuiCommand* view = nullptr;
    for (const GuiCommand& cmd : gui().commands())
        if (cmd.kind == GuiCommandKind::ScrollView) view = &cmd;
    ASSERT_NE(view, nullptr);
    const GuiSkin& skin = c.ConsoleSkin->skin;
    EXPECT_NEAR(last->rect.y + last->rect.height + skin.box.margin.bottom + skin.scrollView.padding.bottom,
                view->rect.y + view->rect.height, 1.0f)
        << "the output's last line sits at the bottom of the view";

    c.AutoScroll = false;
    const float kept = c.scrollPosition.y;
    QuenmiraDebugConsole::Log(world(), "one more");
    Step();
    EXPECT_FLOAT_EQ(c.scrollPosition.y, kept);
}

TEST_F(ConsoleTest, OneConsoleLivesThroughSceneLoads) {
    EXPECT_EQ(QuenmiraDebugConsole::s_Instance(world()), nullptr);
    QuenmiraDebugConsole& made = console();
    EXPECT_EQ(made.gameObject()->name, "DebugConsoleController");
    EXPECT_EQ(&console(), &made);

    // A scene that carries its own console keeps the first one.
    world().RegisterScene("WithConsole", [](World& w) {
        w.CreateGameObject("SceneConsole")->AddComponent<QuenmiraDebugConsole>();
    });
    world().LoadScene("WithConsole");
    Step();
    EXPECT_EQ(&console(), &made);
    EXPECT_EQ(world().FindObjectsOfType<QuenmiraDebugConsole>().size(), 1u);
    // Wipes what was logged so far, so that the search for the load message at the end of this
    // test can find the second load's alone.
    QuenmiraDebugConsole::Clear(world());
    world().Debug().Log("once");
    EXPECT_EQ(made.messageString, "\n<color=#58FA58>Output: </color>once\n\n") << "heard once, not twice";

    world().LoadScene("WithConsole");
    Step();
    EXPECT_EQ(&console(), &made);
    EXPECT_NE(made.messageString.find("Loaded the scene WithConsole"), std::string::npos);
}

TEST_F(ConsoleTest, AConsoleAScenePlacesFirstBecomesTheOne) {
    world().RegisterScene("WithConsole", [](World& w) {
        w.CreateGameObject("SceneConsole")->AddComponent<QuenmiraDebugConsole>();
    });
    world().LoadScene("WithConsole");
    Step();
    // s_Instance is asked before console(), which would create a console itself and so hide that
    // the scene's own was not taken.
    QuenmiraDebugConsole* placed = QuenmiraDebugConsole::s_Instance(world());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name, "SceneConsole");
    EXPECT_EQ(&console(), placed);
    world().Destroy(placed->gameObject());
    Step();
    EXPECT_EQ(QuenmiraDebugConsole::s_Instance(world()), nullptr);
    world().Debug().Log("after");  // no listener is left behind
    EXPECT_EQ(console().gameObject()->name, "DebugConsoleController");
}

}  // namespace
}  // namespace mma

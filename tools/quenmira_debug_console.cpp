/*
 * Turns log entries into text on the screen. While the component is enabled, its listener hands
 * each entry to CaptureLog, which puts a coloured prefix before it and passes it through Log to
 * AddMessage; that shortens it and appends it to messageString, which Draw shows. The world's slot
 * names the one console in charge: Awake fills it and OnDestroy empties it. Awake has to come
 * before OnEnable, because it decides whether this component is a duplicate that must not listen.
 */
#include "tools/quenmira_debug_console.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(QuenmiraDebugConsole, "QuenmiraDebugConsole");

namespace {

// The world's console, kept per world so that two worlds (two tests) never share one.
struct ConsoleSlot {
    explicit ConsoleSlot(World&) {}
    Ref<QuenmiraDebugConsole> console;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// In UTF-8 the later bytes of a character have the top bits 10. For the two bytes C3 A9, A9 & C0
// gives 80, a continuation, while C3 & C0 gives C0, a start.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

QuenmiraDebugConsole* QuenmiraDebugConsole::s_Instance(World& world) {
    return world.Get<ConsoleSlot>().console.get();
}

QuenmiraDebugConsole& QuenmiraDebugConsole::instance(World& world) {
    // A reference to the slot itself, so whatever is found or made below is remembered for the
    // next call.
    Ref<QuenmiraDebugConsole>& stored = world.Get<ConsoleSlot>().console;
    if (!stored) stored = world.FindObjectOfType<QuenmiraDebugConsole>();
    if (!stored) {
        world.CreateGameObject("DebugConsoleController")->AddComponent<QuenmiraDebugConsole>();
        stored = world.FindObjectOfType<QuenmiraDebugConsole>();
    }
    return *stored;
}

void QuenmiraDebugConsole::Awake() {
    Ref<QuenmiraDebugConsole>& stored = world().Get<ConsoleSlot>().console;
    // A scene that carries a console would otherwise add one more on every visit, each showing
    // the log again: the one already there stays and the newcomer goes.
    if (stored && stored.get() != this) {
        // Set so that an OnEnable still to come adds no listener for the newcomer; the early
        // return also keeps it from being drawn.
        duplicate_ = true;
        world().Destroy(this);
        return;
    }
    stored = this;
    world().DontDestroyOnLoad(gameObject());
    world().Get<Gui>().Add(*this, [this](Gui& gui) { Draw(gui); });
}

void QuenmiraDebugConsole::OnEnable() {
    // A listener_ of 0 means not listening, so enabling twice still registers once.
    if (duplicate_ || listener_ != 0) return;
    listener_ = Debug().AddListener(
        [this](std::string_view text, std::string_view stack, LogLevel level) { CaptureLog(text, stack, level); });
}

void QuenmiraDebugConsole::OnDisable() {
    if (listener_ != 0) Debug().RemoveListener(listener_);
    listener_ = 0;
}

void QuenmiraDebugConsole::OnDestroy() {
    // Harmless after an earlier OnDisable, which has already set listener_ to 0.
    OnDisable();
    Ref<QuenmiraDebugConsole>& stored = world().Get<ConsoleSlot>().console;
    // Only the console in the slot may empty it; a duplicate that goes must leave the other one's
    // entry alone.
    if (stored.get() == this) stored = nullptr;
}

void QuenmiraDebugConsole::CaptureLog(std::string_view condition, std::string_view stackTrace, LogLevel type) {
    std::string_view prefix;
    switch (type) {
        case LogLevel::Error: prefix = "<color=red>Error: </color>"; break;
        case LogLevel::Assert: prefix = "<color=red>Assert: </color>"; break;
        case LogLevel::Info: prefix = "<color=#58FA58>Output: </color>"; break;
        case LogLevel::Exception: prefix = "<color=red>Exception: </color>"; break;
        case LogLevel::Warning: return;
    }
    std::string message;
    message.reserve(prefix.size() + condition.size() + 1 + stackTrace.size());
    message.append(prefix).append(condition).append("\n").append(stackTrace);
    Log(world(), message);
}

void QuenmiraDebugConsole::AddMessage(std::string_view message) {
    std::string m = TruncateMessage(message, MaxMessageLength);
    // Added after the cut, so even a shortened message ends its line; TruncateOutput looks for
    // these breaks.
    m += '\n';
    messageString += m;
    messageString = TruncateOutput(messageString, MaxOutputLength, m.size());
    NewLineAdded = true;
}

// Cuts at a blank where it can, and a max of 0 or less means no limit. "hello big world" with max
// 11 would end inside "world", so it goes back to the blank at 9 and gives "hello big...". The
// dots come on top of max, so the result can be up to three bytes longer.
std::string QuenmiraDebugConsole::TruncateMessage(std::string_view text, int max) {
    if (max <= 0 || static_cast<std::size_t>(max) >= text.size()) return std::string(text);
    std::size_t cut = static_cast<std::size_t>(max);
    // Never inside a character of several bytes.
    while (cut > 0 && IsContinuation(text[cut])) --cut;
    std::string_view kept = text.substr(0, cut);
    if (!IsBlank(text[cut])) {
        std::size_t blank = kept.find_last_of(" \t\n\r");
        if (blank != std::string_view::npos) kept = kept.substr(0, blank);
    }
    std::string out(kept);
    out += "...";
    return out;
}

// Drops as many bytes from the front as were just added, then goes on to the next line break so
// that no half line leads the text. With "\naa\nbb\ncc\n", max 8 and lastLength 3, the result is
// "\nbb\ncc\n". If the text was within max before the addition, it is within max again afterwards.
std::string QuenmiraDebugConsole::TruncateOutput(std::string_view output, int max, std::size_t lastLength) {
    if (max <= 0 || static_cast<std::size_t>(max) >= output.size()) return std::string(output);
    std::string_view rest = output.substr(std::min(lastLength, output.size()));
    std::size_t lineBreak = rest.find('\n');
    if (lineBreak != std::string_view::npos) {
        rest = rest.substr(lineBreak);
    } else {
        while (!rest.empty() && IsContinuation(rest.front())) rest.remove_prefix(1);
    }
    return std::string(rest);
}

void QuenmiraDebugConsole::Draw(Gui& gui) {
    if (ConsoleSkin) gui.skin = &ConsoleSkin->skin;
    const GuiSkin& skin = gui.currentSkin();
    if (gui.LayoutButton("Toggle Debug")) visible = !visible;
    if (gui.LayoutButton("Toggle AutoScroll")) AutoScroll = !AutoScroll;
    if (gui.LayoutButton("Clear Output")) messageString.clear();
    // NewLineAdded keeps its value while the box is hidden, so the first draw after showing it
    // again can scroll to lines that came in meanwhile.
    if (!visible) return;
    if (!ConsoleStyle) ConsoleStyle = skin.box;
    const int width = world().screen().width;
    const int height = world().screen().height;
    // On a 1000 by 600 screen with an offset of 10 the box starts at (10, 300) and is 980 by 290,
    // leaving 10 free at the bottom.
    const Rect box{static_cast<float>(borderOffset), static_cast<float>(height - height / 2),
                   static_cast<float>(width - 2 * borderOffset), static_cast<float>(height / 2 - borderOffset)};
    gui.BeginArea(box, "Quenmira Debug Output", skin.box);
    scrollPosition = gui.BeginScrollView(scrollPosition);
    gui.LayoutLabel(messageString, skin.box);
    gui.EndScrollView();
    gui.EndArea();
    // Measured at a width narrower than the box, so the position lands past the end; the view
    // keeps it at the end, which is where it is meant to go.
    if (AutoScroll && NewLineAdded) {
        scrollPosition.y = skin.CalcHeight(messageString, *ConsoleStyle,
                                           static_cast<float>(width - height / 3 - 3 * borderOffset));
        // Without this every draw would force the position again and nobody could scroll back
        // between two messages.
        NewLineAdded = false;
    }
}

}  // namespace mma

// The on-screen log console for testing on a device: every line the log gets (warnings left out)
// shows in a scrolling box over the lower half of the screen, with buttons to hide the box, switch
// the automatic scrolling and clear the text. One console per world; it survives scene loads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/ui/gui.h"

namespace mma {

class QuenmiraDebugConsole : public Component {
public:
    int borderOffset = 10;
    Vector2 scrollPosition;
    std::string messageString = "\n";
    int MaxMessageLength = 12000;
    int MaxOutputLength = 16000;
    Ref<GuiSkinAsset> ConsoleSkin;
    std::optional<GuiStyle> ConsoleStyle;  // made once from the skin's box style
    bool visible = true;
    bool AutoScroll = true;
    bool NewLineAdded = false;

    // The world's single console, or null.
    static QuenmiraDebugConsole* s_Instance(World& world);
    // The console: the stored one, else the first loaded one, else a new "DebugConsoleController".
    static QuenmiraDebugConsole& instance(World& world);
    static bool isVisible(World& world) { return instance(world).visible; }
    static void SetIsVisible(World& world, bool value) { instance(world).visible = value; }
    static void Log(World& world, std::string_view message) { instance(world).AddMessage(message); }
    static void Clear(World& world) { instance(world).messageString = "\n"; }

    void CaptureLog(std::string_view condition, std::string_view stackTrace, LogLevel type);
    void AddMessage(std::string_view message);
    static std::string TruncateMessage(std::string_view text, int max);
    static std::string TruncateOutput(std::string_view output, int max, std::size_t lastLength);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw(Gui& gui);
    int listener_ = 0;
    bool duplicate_ = false;
};

}  // namespace mma

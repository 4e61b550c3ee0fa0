// The immediate-mode GUI of the developer tools (world.Get<Gui>()).
//
// A component registers a drawing function with Add (usually in Start); once a frame, after
// LateUpdate, the world's GUI pass calls the functions of the components that are active and
// enabled, in the order they were added. Drawing calls record commands; the last pass's commands
// stay readable until the next pass. Coordinates are screen pixels from the top left, as the
// engine's GUI has them; a Window's contents are drawn relative to the window.
//
// Buttons are clicked by a touch that ends over them in that frame, or by a click a test injects
// before the frame (Click by label or ClickAt a point): the first button of the next pass that
// matches takes it. A repeat button is true in every pass while a touch rests on it, and in the
// pass of an injected click.
//
// Gui::matrix transforms what is drawn, as the engine's GUI matrix does; each drawing function
// starts with the identity, and every command keeps the matrix it was drawn with. Rectangles are
// recorded as given, before the matrix.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/ui/text.h"

namespace mma {

struct GuiStyle {
    int fontSize = 0;  // 0: the skin's size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool stretchWidth = false;
    bool stretchHeight = false;
    Color textColor = Color::white();
};

enum class GuiCommandKind { Label, Box, Button, RepeatButton, Window, Texture };

struct GuiCommand {
    GuiCommandKind kind;
    Rect rect;  // on the screen, from the top left
    std::string text;
    GuiStyle style;
    Color color;  // Gui::color when drawn
    int windowId = -1;
    bool clicked = false;
    Matrix4x4 matrix;       // Gui::matrix when drawn
    Ref<Texture> texture;   // DrawTexture's picture
};

class Gui {
public:
    explicit Gui(World& world);
    Gui(const Gui&) = delete;

    void Add(Component& owner, std::function<void(Gui&)> draw);

    // ---- drawing, inside a pass ----
    Color color = Color::white();
    Matrix4x4 matrix;
    void Label(Rect rect, const std::string& text, const GuiStyle& style = {});
    void Box(Rect rect, const std::string& text, const GuiStyle& style = {});
    bool Button(Rect rect, const std::string& text, const GuiStyle& style = {});
    bool RepeatButton(Rect rect, const std::string& text, const GuiStyle& style = {});
    // A null texture draws nothing and records nothing.
    void DrawTexture(Rect rect, Texture* texture);
    // Draws a window and its contents (called with the id); returns the window's rectangle.
    Rect Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title,
                const GuiStyle& style = {});

    // ---- reading the last pass ----
    const std::vector<GuiCommand>& commands() const { return commands_; }
    // The first command of the last pass with this text, or null.
    const GuiCommand* Find(const std::string& text) const;
    int passes() const { return passes_; }

    // ---- injecting ----
    void Click(const std::string& text);
    void ClickAt(Vector2 guiPoint);

private:
    struct Drawer {
        Ref<Component> owner;
        std::function<void(Gui&)> draw;
    };
    struct Click_ {
        bool byText;
        std::string text;
        Vector2 point;
        bool injected = true;  // else a touch that ended this frame
    };
    void Pass();
    Rect Place(Rect r) const { return {r.x + origin_.x, r.y + origin_.y, r.width, r.height}; }
    bool TakeClick(const Rect& screenRect, const std::string& text, bool injectedOnly);
    bool TouchResting(const Rect& screenRect);
    void Record(GuiCommandKind kind, Rect rect, const std::string& text, const GuiStyle& style, bool clicked,
                int windowId = -1);

    World& world_;
    std::vector<Drawer> drawers_;
    std::vector<GuiCommand> commands_;
    std::vector<Click_> pending_;  // injected for the next pass
    std::vector<Click_> current_;  // this pass's clicks: injected ones and ended touches
    Vector2 origin_;
    bool inPass_ = false;
    int passes_ = 0;
};

}  // namespace mma

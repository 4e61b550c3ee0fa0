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
//
// The automatic layout (the Layout* calls, areas, vertical groups and scroll views) places each
// element below the previous one in its group, the screen's top left being the outermost group of
// every drawing function. An element takes its measured size (gui_skin.h), the group's width when
// its style stretches in width, and a share of what its group has left when it stretches in height;
// that share is worked out from the previous pass, as are a scroll view's limits.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/ui/gui_skin.h"
#include "platform/ui/text.h"

namespace mma {

enum class GuiCommandKind { Label, Box, Button, RepeatButton, Window, Texture, ScrollView };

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
    // The skin of the drawing function; null is the built-in one. Reset for every function.
    const GuiSkin* skin = nullptr;
    const GuiSkin& currentSkin() const { return skin ? *skin : GuiSkin::Default(); }
    void Label(Rect rect, const std::string& text, const GuiStyle& style = {});
    void Box(Rect rect, const std::string& text, const GuiStyle& style = {});
    bool Button(Rect rect, const std::string& text, const GuiStyle& style = {});
    bool RepeatButton(Rect rect, const std::string& text, const GuiStyle& style = {});
    // A null texture draws nothing and records nothing.
    void DrawTexture(Rect rect, Texture* texture);
    // Draws a window and its contents (called with the id); returns the window's rectangle.
    Rect Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title,
                const GuiStyle& style = {});

    // ---- automatic layout ----
    bool LayoutButton(const std::string& text);
    bool LayoutButton(const std::string& text, const GuiStyle& style);
    void LayoutLabel(const std::string& text);
    void LayoutLabel(const std::string& text, const GuiStyle& style);
    // An area at a fixed rectangle (inside a window: relative to it); with a title or a style its
    // box is drawn, and its elements sit inside the style's padding.
    void BeginArea(Rect rect);
    void BeginArea(Rect rect, const std::string& title, const GuiStyle& style);
    void EndArea();
    // A group that takes what its parent group has left and stacks its elements downwards.
    void BeginVertical();
    void EndVertical();
    // A view of what is drawn up to EndScrollView, shifted by the scroll position; returns that
    // position, kept between 0 and how far the last pass's contents reached past the view.
    Vector2 BeginScrollView(Vector2 scrollPosition);
    void EndScrollView();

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
    struct Group {
        Rect rect;  // on the screen
        float cursor = 0;  // the top of the next element
        int key = 0;
        float fixed = 0;  // heights of this pass's elements that do not stretch, margins included
        int stretchy = 0;
        bool area = false;
        bool scroll = false;
        float scrollTop = 0;  // the view's top for a scroll view's contents
        float viewTop = 0;
        float viewHeight = 0;
    };
    struct Memo {
        float fixed = 0;
        int stretchy = 0;
        float contentHeight = 0;
    };
    void Pass();
    // Places the next element of the current group; its size is measured when it needs to be.
    Rect LayoutRect(const GuiStyle& style, Vector2 natural, bool wraps, const std::string& text);
    void PushGroup(Rect rect, bool area, bool scroll);
    void PopGroup(bool area, bool scroll);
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
    std::vector<Group> groups_;
    std::map<std::pair<std::uint64_t, int>, Memo> memos_;  // by owner and group, from the last pass
    std::uint64_t drawer_ = 0;
    int nextGroup_ = 0;
    bool inPass_ = false;
    int passes_ = 0;
};

}  // namespace mma

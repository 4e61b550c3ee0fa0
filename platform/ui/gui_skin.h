// The styles of the immediate-mode GUI, the skins that group them, and how text is measured.
//
// Headless there is no font: a glyph is `advance` x the font size wide and a line `lineHeight` x
// the font size high, the same on every run, so a layout measured in a test is the one the window
// gets from the same skin (the window's font only has to keep those proportions). Rich-text tags
// ("<color=red>", "</color>", "<b>", "<i>", "<size=n>") take no room in a style with rich text.
//
// A skin asset in content/ (kind "guiskin"):
//   {"name": "ConsoleSkin", "kind": "guiskin", "fontSize": 22, "advance": 0.5, "lineHeight": 1.2,
//    "styles": {"box": {"fontSize": 22, "wordWrap": true, "alignment": "UpperLeft",
//                       "padding": [4, 4, 4, 4], "margin": [4, 4, 4, 4], "textColor": [1, 1, 1, 1]},
//               "button": {...}, "label": {...}, "window": {...}}}
// Offsets are [left, right, top, bottom]; a style or field left out keeps the default skin's.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/ui/text.h"

namespace mma {

struct GuiOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const GuiOffset&) const = default;
};

struct GuiStyle {
    int fontSize = 0;  // 0: the skin's size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool stretchWidth = false;
    bool stretchHeight = false;
    Color textColor = Color::white();
    bool richText = true;
    GuiOffset padding{};  // between the rectangle's edge and its text
    GuiOffset margin{};   // kept free around it by the automatic layout
};

struct GuiSkin {
    int fontSize = 14;
    float advance = 0.5f;     // a glyph's width, in font sizes
    float lineHeight = 1.2f;  // a line's height, in font sizes
    GuiStyle box, button, label, window, scrollView;

    // The engine's built-in look.
    static const GuiSkin& Default();
    // "box", "button", "label", "window", "scrollview"; the label style for any other name.
    const GuiStyle& GetStyle(std::string_view name) const;

    int FontSize(const GuiStyle& style) const { return style.fontSize > 0 ? style.fontSize : fontSize; }
    // The width of one line of text (no wrapping), without padding.
    float LineWidth(std::string_view line, const GuiStyle& style) const;
    // The size the text needs unwrapped, padding included.
    Vector2 CalcSize(std::string_view text, const GuiStyle& style) const;
    // The height the text needs at `width` (padding included), wrapped at blanks when the style
    // wraps; a word longer than the line is broken where it runs out of room.
    float CalcHeight(std::string_view text, const GuiStyle& style, float width) const;
};

class GuiSkinAsset : public Asset {
public:
    GuiSkin skin;
};

}  // namespace mma

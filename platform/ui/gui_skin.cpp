/*
 * Measures GUI text by counting glyphs instead of consulting a font, and builds skins from JSON.
 * The measuring methods all walk the text through NextGlyph, so they agree on what takes room,
 * then scale their counts by the font size through Metric. A loaded skin begins as a copy of the
 * default one, and ReadStyle uses the values already in a style as fallbacks, so a missing or
 * mistyped field leaves the default in place.
 */
#include "platform/ui/gui_skin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_fields.h"

namespace mma {

namespace {

// No style sets a font size, so each follows the skin's. With the defaults a button reading "OK"
// measures 2 * 7 + 12 = 26 wide and 16.8 + 6 = 22.8 high.
GuiSkin MakeDefault() {
    GuiSkin s;
    s.box = {.alignment = TextAnchor::UpperCenter, .padding = {4, 4, 4, 4}, .margin = {4, 4, 4, 4}};
    s.button = {.alignment = TextAnchor::MiddleCenter, .padding = {6, 6, 3, 3}, .margin = {4, 4, 4, 4}};
    s.label = {.wordWrap = true, .stretchWidth = true, .padding = {2, 2, 3, 3}, .margin = {4, 4, 4, 4}};
    s.window = {.alignment = TextAnchor::UpperCenter, .padding = {8, 8, 20, 8}, .margin = {}};
    s.scrollView = {.stretchWidth = true, .stretchHeight = true, .padding = {1, 1, 1, 1}, .margin = {}};
    return s;
}

// One step over the text: 'n' for a line break, ' ' for a blank, 'g' for any other glyph, 0 at the
// end. Rich-text tags and the continuation bytes of UTF-8 take no room.
char NextGlyph(std::string_view t, std::size_t& i, bool rich) {
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '<' && rich) {
            std::size_t close = t.find('>', i + 1);
            // Only a known tag closed within 40 bytes is skipped; any other '<' falls through and
            // counts as a glyph, so "a < b" keeps its full width.
            if (close != std::string_view::npos && close - i <= 40) {
                std::string_view tag = t.substr(i + 1, close - i - 1);
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" || tag == "/size" ||
                    tag.starts_with("color=") || tag.starts_with("size=")) {
                    i = close + 1;
                    continue;
                }
            }
        }
        ++i;
        // A multi-byte character is counted once, at its lead byte.
        if ((c & 0xC0) == 0x80) continue;
        if (c == '\n') return 'n';
        if (c == ' ' || c == '\t') return ' ';
        return 'g';
    }
    return 0;
}

// Turns a factor in font sizes into pixels: 0.5 at size 14 gives 7.
float Metric(const GuiSkin& skin, const GuiStyle& style, float factor) {
    return factor * static_cast<float>(skin.FontSize(style));
}

// Names match exactly, case included; anything else yields the fallback.
TextAnchor ParseAnchor(const std::string& name, TextAnchor fallback) {
    static const std::pair<const char*, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    for (auto& [n, a] : kNames)
        if (name == n) return a;
    return fallback;
}

// Each entry falls back on its own, so a short array such as [8] changes the first value and keeps
// the rest.
float Item(const Json& a, std::size_t i, float fallback) {
    if (!a.is_array() || i >= a.size() || !a[i].is_number()) return fallback;
    double d = a[i].get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

void ReadStyle(const Json& e, GuiStyle& s) {
    if (!e.is_object()) return;
    // 0 stays allowed here because it means the skin's size.
    s.fontSize = std::clamp(IntField(e, "fontSize", s.fontSize), 0, 1000);
    s.alignment = ParseAnchor(TextField(e, "alignment"), s.alignment);
    if (auto it = e.find("wordWrap"); it != e.end() && it->is_boolean()) s.wordWrap = it->get<bool>();
    if (auto it = e.find("stretchWidth"); it != e.end() && it->is_boolean()) s.stretchWidth = it->get<bool>();
    if (auto it = e.find("stretchHeight"); it != e.end() && it->is_boolean()) s.stretchHeight = it->get<bool>();
    if (auto it = e.find("richText"); it != e.end() && it->is_boolean()) s.richText = it->get<bool>();
    if (auto it = e.find("textColor"); it != e.end())
        s.textColor = {Item(*it, 0, s.textColor.r), Item(*it, 1, s.textColor.g), Item(*it, 2, s.textColor.b),
                       Item(*it, 3, s.textColor.a)};
    auto offset = [&](const char* key, GuiOffset& o) {
        auto it = e.find(key);
        if (it == e.end()) return;
        // Negative offsets become 0: [-5, 2] gives left 0 and right 2, with top and bottom
        // unchanged.
        o = {std::max(0.0f, Item(*it, 0, o.left)), std::max(0.0f, Item(*it, 1, o.right)),
             std::max(0.0f, Item(*it, 2, o.top)), std::max(0.0f, Item(*it, 3, o.bottom))};
    };
    offset("padding", s.padding);
    offset("margin", s.margin);
}

std::unique_ptr<Asset> MakeSkin(const Json& e) {
    auto a = std::make_unique<GuiSkinAsset>();
    GuiSkin& s = a->skin;
    s = GuiSkin::Default();
    // The lower bound is 1, not 0 as in a style, since there is no further size to fall back on.
    s.fontSize = std::clamp(IntField(e, "fontSize", s.fontSize), 1, 1000);
    float advance = FloatField(e, "advance", s.advance);
    float lineHeight = FloatField(e, "lineHeight", s.lineHeight);
    // Zero, negative and NaN factors fail this test and keep the default, so glyphs and lines
    // always have a positive size.
    if (advance > 0) s.advance = advance;
    if (lineHeight > 0) s.lineHeight = lineHeight;
    if (auto it = e.find("styles"); it != e.end() && it->is_object()) {
        if (it->contains("box")) ReadStyle((*it)["box"], s.box);
        if (it->contains("button")) ReadStyle((*it)["button"], s.button);
        if (it->contains("label")) ReadStyle((*it)["label"], s.label);
        if (it->contains("window")) ReadStyle((*it)["window"], s.window);
        if (it->contains("scrollview")) ReadStyle((*it)["scrollview"], s.scrollView);
    }
    return a;
}

}  // namespace

MMA_ASSET_KIND("guiskin", MakeSkin);

const GuiSkin& GuiSkin::Default() {
    // Built on the first call, so it is ready even for callers that run during static
    // initialization; the reference stays valid afterwards.
    static const GuiSkin kDefault = MakeDefault();
    return kDefault;
}

const GuiStyle& GuiSkin::GetStyle(std::string_view name) const {
    if (name == "box") return box;
    if (name == "button") return button;
    if (name == "window") return window;
    if (name == "scrollview") return scrollView;
    return label;
}

// Stops at the first line break and ignores whatever follows it.
float GuiSkin::LineWidth(std::string_view line, const GuiStyle& style) const {
    std::size_t i = 0;
    int glyphs = 0;
    for (char g; (g = NextGlyph(line, i, style.richText)) != 0 && g != 'n';) ++glyphs;
    return static_cast<float>(glyphs) * Metric(*this, style, advance);
}

Vector2 GuiSkin::CalcSize(std::string_view text, const GuiStyle& style) const {
    std::size_t i = 0;
    // Empty text still counts as one line. "ab\nabcd" gives 2 lines and a widest of 4, which at
    // the default size is 28 by 33.6 before padding.
    int lines = 1, glyphs = 0, widest = 0;
    for (char g; (g = NextGlyph(text, i, style.richText)) != 0;) {
        if (g == 'n') {
            ++lines;
            glyphs = 0;
        } else {
            widest = std::max(widest, ++glyphs);
        }
    }
    return {static_cast<float>(widest) * Metric(*this, style, advance) + style.padding.left + style.padding.right,
            static_cast<float>(lines) * Metric(*this, style, lineHeight) + style.padding.top + style.padding.bottom};
}

float GuiSkin::CalcHeight(std::string_view text, const GuiStyle& style, float width) const {
    const float glyphWidth = Metric(*this, style, advance);
    const float room = width - style.padding.left - style.padding.right;
    // Glyphs a line holds; a width that is not a number or beyond reason holds one or a billion.
    const float fit = glyphWidth > 0 ? std::floor(room / glyphWidth) : 1.0f;
    // The bounds are tested before the cast because converting an out-of-range float to an integer
    // is undefined. A width of 74 with 4 of padding and 7-pixel glyphs holds 10.
    const long perLine = fit >= 1e9f ? 1000000000L : fit >= 1 ? static_cast<long>(fit) : 1L;
    // col counts the glyphs already on the current line; blanks and word are the run read since
    // then and not yet placed.
    long lines = 1, col = 0, blanks = 0, word = 0;
    // A word is placed once it ends: on the line when it fits, else on the next, broken when it is
    // longer than a line. Blanks where a line breaks take no room.
    auto place = [&] {
        if (!style.wordWrap) {
            // Without wrapping only explicit breaks add lines, so col has no effect on the height.
            col += blanks + word;
        } else if (word == 0) {
            // Blanks with no word after them stop at the line's end and never open a new line.
            col = std::min(perLine, col + blanks);
        } else if (col + blanks + word <= perLine) {
            col += blanks + word;
        } else {
            // Blanks at the start of a line are kept and count with the word; those at a break are
            // dropped. With 10 per line, col 7, one blank and a 12-glyph word, the word moves down
            // and breaks once, adding 2 lines and leaving col at 2.
            long w = col == 0 ? blanks + word : word;
            if (col > 0) ++lines;
            while (w > perLine) {
                ++lines;
                w -= perLine;
            }
            col = w;
        }
        blanks = word = 0;
    };
    std::size_t i = 0;
    for (char g; (g = NextGlyph(text, i, style.richText)) != 0;) {
        if (g == 'n') {
            place();
            ++lines;
            col = 0;
        } else if (g == ' ') {
            // A blank ends the pending word; further blanks pile up in front of the next one.
            if (word > 0) place();
            ++blanks;
        } else {
            ++word;
        }
    }
    // The last word has no blank or break after it to place it, and it may still add lines.
    place();
    return static_cast<float>(lines) * Metric(*this, style, lineHeight) + style.padding.top + style.padding.bottom;
}

}  // namespace mma

/*
 * Turns a world's UI canvases into a flat list of textured, coloured triangles for one window
 * frame. Paint is the entry point: it gives the engine's screen the window's size, refreshes the
 * sorted canvas list, finds the hovered and pressed controls, then walks each canvas tree depth
 * first so that later quads cover earlier ones. Everything drawn, pictures, panels and glyphs
 * alike, ends in Quad, which appends to the list Paint was given and reads state that is set only
 * while Paint runs. Pictures and glyph atlases live in one growing array, and the caches and draw
 * commands refer to them by index. Engine rectangles have y pointing up and the window has y
 * pointing down, so rectangles pass through ToWindow before they are drawn.
 */
#include "platform/desktop/canvas/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/desktop/canvas/font.h"
#include "platform/input/input.h"
#include "platform/io/image_decoder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/text.h"

namespace mma::desktop {

namespace {
constexpr int kDiscSide = 64;
constexpr Rect kFullUv{0, 0, 1, 1};

// Maps a colour component to a byte with rounding: 0.5 gives 127.5 + 0.5, so 128. The negated test
// also sends NaN to 0, which a plain comparison with zero would let through to the cast.
std::uint8_t Channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Drawing order of two transforms as EventSystem ranks them: the root's creation, then the sibling
// index at each level (a parent before its children).
bool DrawsBefore(const Transform* a, const Transform* b) {
    constexpr int kDepth = 64;
    std::uint64_t ka[kDepth], kb[kDepth];
    auto path = [](const Transform* t, std::uint64_t* key) {
        int n = 0;
        const Transform* chain[kDepth];
        // The chain is gathered from the leaf upwards, so the key is then filled by reading it
        // backwards.
        for (; t && n < kDepth; t = t->parent()) chain[n++] = t;
        for (int i = 0; i < n; ++i) {
            const Transform* level = chain[n - 1 - i];
            key[i] = i == 0 ? level->gameObject()->GetInstanceID() : static_cast<std::uint64_t>(level->GetSiblingIndex());
        }
        return n;
    };
    const int na = path(a, ka), nb = path(b, kb);
    return std::lexicographical_compare(ka, ka + na, kb, kb + nb);
}

// Decodes one UTF-8 character at `i` (advancing it); a bad byte reads as U+FFFD.
std::uint32_t NextCodepoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // The test for three-byte leads above also accepts bytes from 0xF5 up, so they are put back to
    // invalid here.
    if (c >= 0xF5) len = 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 gives U+00E9.
    std::uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte overlong forms need no test here, since leads C0 and C1 were already refused.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// Takes the digits without the '#'. Six digits leave alpha at 1, eight set it too: "ff8000" reads
// as 1, 128/255, 0 and alpha 1. `out` is written only when every digit is valid.
bool ParseHex(std::string_view h, Color& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (h.size() != 6 && h.size() != 8) return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < h.size() / 2; ++k) {
        const int hi = nibble(h[2 * k]), lo = nibble(h[2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The match is exact and case-sensitive, and `out` stays untouched when the name is not in the
// table.
bool NamedColor(std::string_view n, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},  {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},    {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},  {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"lime", {0, 1, 0, 1}},
    };
    for (const Named& c : kNames)
        if (c.name == n) {
            out = c.color;
            return true;
        }
    return false;
}

// A rich-text tag at `i` ("<b>", "</color>", "<color=#ff0000>", "<size=20>"): its length, and the
// colour it opens (`opens`) or whether it closes a colour; 0 when the text there is no tag.
struct Tag {
    std::size_t length = 0;
    bool opensColor = false, closesColor = false;
    Color color;
};
// The length is set last, on success, so each early return reports no tag and the caller handles
// the '<' as ordinary text. PaintLabel calls this in both its measuring and its drawing pass, and
// both must skip the same bytes for the line widths to fit what is drawn.
Tag ReadTag(const std::string& s, std::size_t i) {
    Tag tag;
    if (s[i] != '<') return tag;
    const std::size_t close = s.find('>', i + 1);
    // Limits how far apart the brackets may be, so a stray '<' in a long text does not swallow
    // everything up to some distant '>'.
    if (close == std::string::npos || close - i > 40) return tag;
    std::string_view body(s.data() + i + 1, close - i - 1);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    // These tags are consumed without changing how the text is drawn. An opening size tag with no
    // '=' is left as visible text.
    if (name == "b" || name == "i" || name == "size") {
        if (!closing && name == "size" && eq == std::string_view::npos) return tag;
        tag.length = close - i + 1;
        return tag;
    }
    if (name != "color") return tag;
    if (closing) {
        tag.closesColor = true;
    } else {
        // An opening colour tag needs a value that parses, with or without double quotes around
        // it; otherwise the whole tag stays in the text as written.
        if (eq == std::string_view::npos) return tag;
        std::string_view value = body.substr(eq + 1);
        if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
            value = value.substr(1, value.size() - 2);
        Color c;
        const bool ok = !value.empty() && value.front() == '#' ? ParseHex(value.substr(1), c) : NamedColor(value, c);
        if (!ok) return tag;
        tag.opensColor = true;
        tag.color = c;
    }
    tag.length = close - i + 1;
    return tag;
}
}  // namespace

CanvasPainter::CanvasPainter(std::string fontPath) : font_(std::make_unique<Font>()), boldFont_(std::make_unique<Font>()) {
    std::string error;
    // There is no world to log to yet, so the message is kept and Paint logs it once.
    if (!font_->Load(fontPath, error)) fontError_ = "CanvasPainter: no font, texts are not drawn (" + error + ")";
    // The bold face sits beside the regular one; without it bold texts use the regular face.
    if (font_->loaded()) {
        std::string bold = fontPath;
        // Puts the suffix before the extension, so "fonts/Main.ttf" looks for
        // "fonts/Main-Bold.ttf". A path without ".ttf" gets no bold face.
        if (auto dot = bold.rfind(".ttf"); dot != std::string::npos) {
            bold.insert(dot, "-Bold");
            std::string ignored;
            // The error is dropped because PaintLabel checks whether the bold face is loaded
            // before using it.
            boldFont_->Load(bold, ignored);
        }
    }

    // A soft-edged disc for the stick.
    std::vector<std::uint8_t> disc(static_cast<std::size_t>(kDiscSide) * kDiscSide * 4, 255);
    const float r = kDiscSide / 2.0f;
    for (int y = 0; y < kDiscSide; ++y)
        for (int x = 0; x < kDiscSide; ++x) {
            // Distances are taken from pixel centres, hence the half.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha is the distance left to the rim, clamped to one pixel: 31 or less from the
            // centre is opaque, 31.5 gives 128, and 32 or more is clear. The colour bytes stay
            // white so the quad's colour tints the disc.
            disc[(static_cast<std::size_t>(y) * kDiscSide + x) * 4 + 3] = Channel(r - d);
        }
    discTexture_ = AddTexture(kDiscSide, kDiscSide, disc.data());
}

// Destroying a unique_ptr<Font> needs the complete Font type, which font.h provides here.
CanvasPainter::~CanvasPainter() = default;

const std::vector<TextureImage>& CanvasPainter::Textures() const { return textures_; }
bool CanvasPainter::fontLoaded() const { return font_->loaded(); }

// Copies width * height * 4 bytes, so the caller's buffer may go away afterwards but must be at
// least that long. The returned index stays valid because textures are only appended here;
// removing one would shift the indices held by the caches, the atlases and the disc.
int CanvasPainter::AddTexture(int width, int height, const std::uint8_t* rgba) {
    TextureImage t;
    t.width = width;
    t.height = height;
    t.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    // Each texture gets its own rising number.
    t.version = nextVersion_++;
    textures_.push_back(std::move(t));
    return static_cast<int>(textures_.size()) - 1;
}

void CanvasPainter::RefreshCanvases(World& world) {
    // Found again when the loaded scenes change (or one of them is gone), as per-frame code finds its
    // objects at load: a steady frame makes no list.
    const auto& scenes = world.scenes();
    bool changed = sceneKey_.size() != scenes.size();
    // The name is compared as well as the pointer, because a new scene may be allocated at the
    // address of one that was freed.
    for (std::size_t i = 0; !changed && i < scenes.size(); ++i)
        changed = sceneKey_[i].scene != scenes[i].get() || sceneKey_[i].name != scenes[i]->name();
    for (std::size_t i = 0; !changed && i < canvases_.size(); ++i) changed = !canvases_[i];
    if (changed) {
        sceneKey_.clear();
        for (const auto& s : scenes) sceneKey_.push_back({s.get(), s->name()});
        canvases_.clear();
        // Only root canvases are listed. Nested ones are reached by walking down from their root,
        // and listing them too would draw them twice.
        for (Canvas* c : world.FindObjectsOfType<Canvas>(true))
            if (c->rootCanvas() == c) canvases_.emplace_back(c);
    }
    // Sorting order, then the order EventSystem ranks them in (it may change with sibling moves).
    std::sort(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        // The comparator dereferences both refs, which relies on the rebuild above having replaced
        // a list that held a dead canvas.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return DrawsBefore(a->transform(), b->transform());
    });
}

// What a touch at the mouse (and at the finger that is down) would reach: the last raycast target
// in drawing order whose rectangle holds the point, as EventSystem ranks them.
void CanvasPainter::FindHovered(World&, Vector2 mouse, Vector2 touch, bool touching) {
    hitMouse_ = nullptr;
    hitTouch_ = nullptr;
    for (const Ref<Canvas>& c : canvases_) {
        if (!c->gameObject()->activeInHierarchy() || c->renderMode == RenderMode::WorldSpace) continue;
        HitTest(c->transform(), mouse, touch, touching, c->enabled);
    }
    Graphic* m = hitMouse_.get();
    Graphic* t = hitTouch_.get();
    // The control is looked up from the topmost graphic alone. A raycast target with no control
    // above it in the hierarchy therefore hides a control lying beneath it, and the result is
    // null.
    hovered_ = m ? m->GetComponentInParent<Selectable>() : nullptr;
    pressed_ = t ? t->GetComponentInParent<Selectable>() : nullptr;
}

// Visits a node before its children and the children in order, the same order PaintTree draws in,
// so the last hit is the one seen on top.
void CanvasPainter::HitTest(Transform* t, Vector2 mouse, Vector2 touch, bool touching, bool canvasEnabled) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (const auto& c : go->components()) {
        // A canvas on this object overrides the state inherited from above, and this has to be
        // settled before the object's graphics are tested below.
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) canvasEnabled = canvas->enabled;
    }
    if (canvasEnabled) {
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->enabled) continue;
            RectTransform* rt = go->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = rt->screenRect();
            if (r.Contains(mouse)) hitMouse_ = g;
            if (touching && r.Contains(touch)) hitTouch_ = g;
        }
    }
    for (Transform* child : t->children()) HitTest(child, mouse, touch, touching, canvasEnabled);
}

// The list is cleared before any early return, so a window with no area yields an empty list and
// not the previous frame's.
void CanvasPainter::Paint(World& world, int width, int height, float mouseX, float mouseY, DrawList& out) {
    out.Clear();
    if (!fontError_.empty() && !fontErrorLogged_) {
        world.Debug().LogWarning(fontError_);
        fontErrorLogged_ = true;
    }
    if (width <= 0 || height <= 0) return;
    out_ = &out;
    width_ = width;
    height_ = height;
    const Screen reference{};  // the screen the scenes are laid out on
    // The smaller ratio wins: a window twice as wide as the reference but equally high gives 1, so
    // text does not outgrow the height. Font sizes are multiplied by this; rectangles come from
    // the layout already in window pixels.
    uiScale_ = std::min(static_cast<float>(width) / static_cast<float>(reference.width),
                        static_cast<float>(height) / static_cast<float>(reference.height));

    // The layout (and so the hit test) is the engine's for a screen of the window's size.
    Screen& screen = world.screen();
    // The world's own screen size is put back after painting. A return added between here and that
    // point would leave the world with the window's size.
    const Screen saved = screen;
    screen.width = width;
    screen.height = height;

    RefreshCanvases(world);
    Input& input = world.Get<Input>();
    bool touching = false;
    Vector2 touch;
    // Only the first touch still down counts; ended and cancelled ones would otherwise keep a
    // control looking pressed.
    for (const Touch& t : input.touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            touching = true;
            touch = t.position;
            break;
        }
    // Mouse coordinates arrive with y down and are flipped for the hit test: in a window 720 high,
    // a y of 100 becomes 620.
    FindHovered(world, {mouseX, static_cast<float>(height) - mouseY}, touch, touching);

    for (const Ref<Canvas>& c : canvases_) {
        if (!c->gameObject()->activeInHierarchy() || !c->enabled || c->renderMode == RenderMode::WorldSpace) continue;
        PaintTree(world, c->transform());
    }

    screen = saved;
    out_ = nullptr;
}

// Only a control on the same object tints a graphic, so children of a button keep their own
// colour. Disabled takes precedence over pressed, and pressed over hovered.
Color CanvasPainter::ControlColor(const GameObject& go, Color color) const {
    auto* control = go.GetComponent<Selectable>();
    if (!control) return color;
    if (!control->IsInteractable()) return Multiply(color, tints.disabled);
    if (control == pressed_.get()) return Multiply(color, tints.pressed);
    if (control == hovered_.get()) {
        // Moves each channel part of the way to white and leaves alpha alone: with a factor of
        // 0.2, a channel of 0.5 becomes 0.6.
        const float k = tints.highlighted;
        return {color.r + (1 - color.r) * k, color.g + (1 - color.g) * k, color.b + (1 - color.b) * k, color.a};
    }
    return color;
}

// Draws the object's own graphics, then the parts derived from slider or input field state, then
// the children, so each later step lies over the earlier ones.
void CanvasPainter::PaintTree(World& world, Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (const auto& c : go->components()) {
        // A disabled nested canvas drops its whole subtree, before anything on this object is
        // drawn.
        if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && !nested->enabled) return;
    }
    bool hasText = false;
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            PaintImage(world, *image, ControlColor(*go, image->color));
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            PaintRawImage(world, *raw, ControlColor(*go, raw->color));
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (RectTransform* rt = text->rectTransform(); rt && !text->text.empty()) {
                const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
                PaintLabel(text->text,
                           {static_cast<float>(text->fontSize) * uiScale_, bold, text->alignment, text->color,
                            text->supportRichText, text->lineSpacing},
                           ToWindow(rt->screenRect()));
            }
            // Set even when the text is empty, since an object with its own enabled text component
            // must not get the input field's fallback line as well.
            hasText = true;
        }
    }
    // Controls whose parts the engine draws from their state.
    if (auto* rt = go->GetComponent<RectTransform>()) {
        if (auto* slider = go->GetComponent<Slider>(); slider && slider->enabled) {
            Rect r = ToWindow(rt->screenRect());
            // The slider is shown as a bar growing from the left: a value of 0.25 on a 200-pixel
            // rectangle gives 50 pixels.
            r.width *= slider->normalizedValue();
            Quad(kWhiteTexture, r, kFullUv, ControlColor(*go, {0.9f, 0.9f, 0.9f, 0.8f}));
        }
        if (auto* field = go->GetComponent<InputField>(); field && field->enabled && !hasText && !field->text().empty()) {
            // The field keeps its text itself: a left-aligned line over most of its height.
            const Rect box = ToWindow(rt->screenRect());
            // Sizes follow the box, which is already in window pixels, so the UI scale is not
            // applied again. A box 40 high gets 4 pixels of inset on each side and text 24 pixels
            // high.
            const float inset = box.height * 0.1f;
            PaintLabel(field->text(), {box.height * 0.6f, false, TextAnchor::MiddleLeft, Color::black(), false, 1},
                       {box.x + inset, box.y, box.width - 2 * inset, box.height});
        }
    }
    for (Transform* child : t->children()) PaintTree(world, child);
    // Drawn after the children so that the stick lies over whatever the pad contains.
    if (go->name == joystickName)
        if (auto* rt = go->GetComponent<RectTransform>()) PaintJoystick(world, rt->screenRect());
}

// Moves the origin from the bottom left to the top left: in a window 720 high, y 100 with height
// 50 becomes 570. It relies on the height Paint stored for this frame.
Rect CanvasPainter::ToWindow(const Rect& r) const {
    return {r.x, static_cast<float>(height_) - (r.y + r.height), r.width, r.height};
}

// Works only during Paint, while the output list is set. Quads with no area or no visible alpha
// are dropped here, so callers need not check.
void CanvasPainter::Quad(int texture, Rect at, Rect uv, Color color) {
    if (at.width <= 0 || at.height <= 0 || !(color.a > 0)) return;
    DrawList& out = *out_;
    const std::uint8_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
    // A tiny positive alpha, such as 0.001, passes the first test but rounds to 0 as a byte.
    if (a == 0) return;
    const float x0 = at.x, y0 = at.y, x1 = at.x + at.width, y1 = at.y + at.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // A new command starts only when the texture changes, so neighbouring quads with the same
    // texture share one. Merging across other commands would break the drawing order.
    if (out.commands.empty() || out.commands.back().texture != texture)
        out.commands.push_back({texture, static_cast<std::uint32_t>(out.vertices.size()), 0});
    const Vertex2D tl{x0, y0, u0, v0, r, g, b, a}, tr{x1, y0, u1, v0, r, g, b, a};
    const Vertex2D bl{x0, y1, u0, v1, r, g, b, a}, br{x1, y1, u1, v1, r, g, b, a};
    // Two triangles sharing the diagonal from top left to bottom right, written as six full
    // vertices without an index buffer.
    for (const Vertex2D& v : {tl, tr, br, tl, br, bl}) out.vertices.push_back(v);
    out.commands.back().count += 6;
}

// Copies a texture's pixels on first sight and returns the same index for that object afterwards.
// Textures that are not in memory, or have no area, fall back to the white one.
int CanvasPainter::TextureOf(World&, const Texture& texture) {
    auto* pixels = dynamic_cast<const ImageTexture*>(&texture);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->pixels.size() != static_cast<std::size_t>(pixels->width) * pixels->height * 4)
        return kWhiteTexture;
    if (auto it = byObject_.find(texture.GetInstanceID()); it != byObject_.end()) return it->second;
    const int index = AddTexture(pixels->width, pixels->height, pixels->pixels.data());
    byObject_.emplace(texture.GetInstanceID(), index);
    return index;
}

// Returns the texture index and writes to `uv` the part of it to show. The white texture stands
// for a sprite with no usable picture, and PaintImage tests for it.
int CanvasPainter::SpriteTexture(World& world, const Sprite& sprite, Rect& uv) {
    uv = kFullUv;
    // A sprite cut from a texture in memory (a downloaded picture, a flipbook frame).
    if (auto* cut = dynamic_cast<const TextureSprite*>(&sprite)) {
        Texture* tex = cut->texture.get();
        if (!tex) return kWhiteTexture;
        const int index = TextureOf(world, *tex);
        if (index != kWhiteTexture && tex->width > 0 && tex->height > 0) {
            const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
            // Sprite rectangles count rows from the bottom; the texture's rows run from the top.
            uv = {sprite.rect.x / w, 1 - (sprite.rect.y + sprite.rect.height) / h, sprite.rect.width / w,
                  sprite.rect.height / h};
        }
        return index;
    }
    // A sprite of the content: its picture, when the content has one, beside its index.
    if (auto it = byObject_.find(sprite.GetInstanceID()); it != byObject_.end()) return it->second;
    int index = kWhiteTexture;
    if (!sprite.path.empty() && Resources::IsSafePath(sprite.path)) {
        std::string file = sprite.path + ".png";
        const Json& meta = sprite.meta();
        // The metadata may name another file, but only in the sprite's own folder: "ui/star" with
        // "gold.png" gives "ui/gold.png". A name containing a slash is ignored and the default
        // name stands.
        if (meta.is_object() && meta.contains("file") && meta["file"].is_string()) {
            const std::string named = meta["file"].get<std::string>();
            const auto slash = sprite.path.rfind('/');
            if (Resources::IsSafePath(named) && named.find('/') == std::string::npos)
                file = (slash == std::string::npos ? std::string() : sprite.path.substr(0, slash + 1)) + named;
        }
        // Sprites that resolve to the same file share one texture, even though each has its own
        // instance ID.
        if (auto found = byPath_.find(file); found != byPath_.end()) {
            index = found->second;
        } else {
            std::ifstream in(world.settings().contentFolder / file, std::ios::binary);
            if (in) {
                std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                DecodedImage image;
                std::string error;
                if (DecodeImage(bytes, image, error))
                    index = AddTexture(image.width, image.height, image.rgba.data());
                else
                    world.Debug().LogWarning("CanvasPainter: the picture " + file + " is drawn as a panel (" + error +
                                             ")");
            }
            // Failures are stored too, as the white texture, so a missing or undecodable file is
            // opened once and its warning is not repeated every frame.
            byPath_.emplace(file, index);
        }
    }
    byObject_.emplace(sprite.GetInstanceID(), index);
    return index;
}

void CanvasPainter::PaintImage(World& world, const Image& image, Color color) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Rect at = ToWindow(rt->screenRect());
    Rect uv = kFullUv;
    int texture = kWhiteTexture;
    if (Sprite* sprite = image.sprite.get()) texture = SpriteTexture(world, *sprite, uv);
    // Tests the image's own colour and not the tinted one passed in, so a pressed or disabled tint
    // does not change whether the image counts as plain.
    if (texture == kWhiteTexture && image.color.r == 1 && image.color.g == 1 && image.color.b == 1) {
        // A plain white image with no picture says nothing by itself. Under an animator it is a wipe
        // or a flash whose look lives in curves the content lacks: as a block it would hide the
        // game. The stick's pad is drawn as the stick. Anything else is a panel.
        if (image.GetComponent<Animator>() || image.gameObject()->name == joystickName) return;
        // The alpha passed in still scales the panel, so a faded image gives a faded panel.
        color = {untintedPanel.r, untintedPanel.g, untintedPanel.b, untintedPanel.a * color.a};
    }
    if (image.preserveAspect && texture != kWhiteTexture) {
        const TextureImage& t = textures_[static_cast<std::size_t>(texture)];
        // The proportions are those of the part shown, not of the whole texture, so a sprite cut
        // from a sheet keeps its own shape.
        const float aspect = (uv.width * static_cast<float>(t.width)) / (uv.height * static_cast<float>(t.height));
        if (aspect > 0 && at.height > 0) {
            if (at.width / at.height > aspect) {
                const float w = at.height * aspect;
                // The spare room is shared out by the pivot. A square picture in a 200 by 100 box
                // becomes 100 wide and, with a pivot of 0.5, moves 50 to the right. The vertical
                // case uses 1 minus the pivot because window y points down.
                at.x += (at.width - w) * rt->pivot.x;
                at.width = w;
            } else {
                const float h = at.width / aspect;
                at.y += (at.height - h) * (1 - rt->pivot.y);
                at.height = h;
            }
        }
    }
    // Bars fill from the left.
    if (image.type == ImageType::Filled) {
        // Rectangle and texture width shrink together, so the picture is cropped and not squeezed.
        // Doing this after the aspect fit makes the fill a share of the fitted picture.
        const float fill = image.fillAmount;
        at.width *= fill;
        uv.width *= fill;
    }
    Quad(texture, at, uv, color);
}

void CanvasPainter::PaintRawImage(World& world, const RawImage& image, Color color) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    int texture = kWhiteTexture;
    Rect uv = kFullUv;
    if (Texture* tex = image.texture.get()) texture = TextureOf(world, *tex);
    // The UV rectangle counts from the bottom like a sprite's, so v is flipped. It applies only
    // when there is a real texture to sample.
    if (texture != kWhiteTexture)
        uv = {image.uvRect.x, 1 - (image.uvRect.y + image.uvRect.height), image.uvRect.width, image.uvRect.height};
    else if (color.r == 1 && color.g == 1 && color.b == 1)
        color = {untintedPanel.r, untintedPanel.g, untintedPanel.b, untintedPanel.a * color.a};
    Quad(texture, ToWindow(rt->screenRect()), uv, color);
}

void CanvasPainter::PaintJoystick(World& world, const Rect& screenRect) {
    const Rect at = ToWindow(screenRect);
    const float side = std::min(at.width, at.height);
    if (side <= 0) return;
    const JoystickState stick = world.Get<Input>().Joystick(joystickName);
    const float cx = at.x + at.width / 2, cy = at.y + at.height / 2;
    const float base = side / 2, knob = side * 0.18f;
    // Leaves room for the knob, so at full deflection its edge touches the rim: a side of 100
    // gives a base radius of 50, a knob radius of 18 and a travel of 32.
    const float travel = base - knob;
    Quad(discTexture_, {cx - base, cy - base, 2 * base, 2 * base}, kFullUv, {1, 1, 1, 0.18f});
    // The stick's y points up, the window's down.
    const float kx = cx + stick.position.x * travel, ky = cy - stick.position.y * travel;
    Quad(discTexture_, {kx - knob, ky - knob, 2 * knob, 2 * knob}, kFullUv, {1, 1, 1, stick.touched ? 0.9f : 0.6f});
}

// Works in two passes over the string: the first splits it into lines and measures them, the
// second places the glyphs. The widths must be known first because centred and right-aligned lines
// start from them.
void CanvasPainter::PaintLabel(const std::string& s, const LabelStyle& style, Rect box) {
    if (s.empty() || !(style.color.a > 0)) return;
    Font* face = style.bold && boldFont_->loaded() ? boldFont_.get() : font_.get();
    if (!face->loaded()) return;
    const float pixels = style.pixels;
    // Written as a negation so that a NaN size is refused too.
    if (!(pixels >= 0.5f)) return;
    // Sizes are baked exactly while small and in steps above, so that a window dragged through many
    // sizes keeps a handful of atlases; the glyphs are scaled the last few percent.
    int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, Font::kMaxBakedSize);
    // Above 48 sizes snap to multiples of 4, and from 25 to 48 to multiples of 2: 50 bakes at 52
    // and 25 at 26. The scale below makes up the difference, 50/52 in the first case.
    if (size > 48) size = (size + 2) / 4 * 4;
    else if (size > 24) size = (size + 1) / 2 * 2;
    size = std::min(size, Font::kMaxBakedSize);
    bool baked = false;
    FontAtlas* atlas = face->Atlas(size, baked);
    if (!atlas) return;
    // The atlas has just been baked for this size, so its coverage is uploaded once as the alpha
    // of white pixels. The index is kept in the atlas for later labels, and the quad's colour
    // tints the glyphs.
    if (baked) {
        std::vector<std::uint8_t> rgba(atlas->coverage.size() * 4, 255);
        for (std::size_t i = 0; i < atlas->coverage.size(); ++i) rgba[i * 4 + 3] = atlas->coverage[i];
        atlas->texture = AddTexture(atlas->width, atlas->height, rgba.data());
    }
    const float k = pixels / static_cast<float>(size);  // above the largest baked size the glyphs scale
    const bool rich = style.richText;

    // Lines: explicit breaks, and words wrapped within the rectangle's width.
    lines_.clear();
    {
        TextLine line;
        // A negative value means the line has no space to break at yet.
        float lastBreakWidth = -1;
        std::uint32_t lastBreak = 0;  // byte of the last space in the line
        std::size_t i = 0;
        while (i < s.size()) {
            if (rich) {
                const Tag tag = ReadTag(s, i);
                if (tag.length) {
                    i += tag.length;
                    continue;
                }
            }
            // The byte where the character starts is kept, because decoding moves `i` past it and
            // line ends must exclude the break itself.
            const std::size_t at = i;
            const std::uint32_t cp = NextCodepoint(s, i);
            if (cp == '\n') {
                line.end = static_cast<std::uint32_t>(at);
                lines_.push_back(line);
                line = {static_cast<std::uint32_t>(i), 0, 0};
                lastBreakWidth = -1;
                continue;
            }
            if (cp == '\r') continue;
            const float advance = atlas->Find(cp).advance * k;
            if (cp == ' ') {
                // A space does not trigger a wrap even when it passes the edge; it only marks a
                // place where a later character can break the line.
                lastBreak = static_cast<std::uint32_t>(at);
                lastBreakWidth = line.width;
            } else if (line.width + advance > box.width && lastBreakWidth >= 0) {
                // Back to the last space: the words after it start the next line. A word longer
                // than the line stays whole and runs over, as a cut word would not read.
                TextLine done{line.begin, lastBreak, lastBreakWidth};
                const float spaceAdvance = atlas->Find(' ').advance * k;
                // The new line begins with the part of the word already measured. With advances of
                // 10 and a box of 55, "abc def" overflows at 'e' with a width of 50: the finished
                // line is 30 wide and the new one starts at 50 - 30 - 10 = 10, the 'd'.
                line = {lastBreak + 1, 0, line.width - lastBreakWidth - spaceAdvance};
                lines_.push_back(done);
                lastBreakWidth = -1;
            }
            line.width += advance;
        }
        // The last line is added even when it is empty, so there is at least one line and the
        // count minus one below cannot wrap around.
        line.end = static_cast<std::uint32_t>(s.size());
        lines_.push_back(line);
    }

    const float lineHeight = (atlas->ascent - atlas->descent + atlas->lineGap) * k * style.lineSpacing;
    // The last line adds no gap after it. With an ascent of 20, a descent of -5, a gap of 3 and a
    // scale and spacing of 1, three lines take 25 + 2 * 28 = 81.
    const float blockHeight = (atlas->ascent - atlas->descent) * k + lineHeight * static_cast<float>(lines_.size() - 1);
    // The alignment is read as a three by three grid in row order: 5 gives column 2 and row 1,
    // which is middle right.
    const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    float top = box.y;
    if (row == 1) top = box.y + (box.height - blockHeight) / 2;
    if (row == 2) top = box.y + box.height - blockHeight;

    // A stack of open colours with the label's own at the bottom. It lives outside the line loop,
    // so a colour opened on one line carries on after a wrap.
    Color colors[8];
    int depth = 0;
    colors[0] = style.color;
    float baseline = top + atlas->ascent * k;
    for (const TextLine& line : lines_) {
        float pen = box.x;
        if (column == 1) pen = box.x + (box.width - line.width) / 2;
        if (column == 2) pen = box.x + box.width - line.width;
        std::size_t i = line.begin;
        while (i < line.end) {
            if (rich) {
                const Tag tag = ReadTag(s, i);
                if (tag.length) {
                    // The tag's alpha is multiplied by the label's, so fading a label fades its
                    // coloured words as well.
                    if (tag.opensColor && depth + 1 < 8) colors[++depth] = {tag.color.r, tag.color.g, tag.color.b,
                                                                            tag.color.a * style.color.a};
                    if (tag.closesColor && depth > 0) --depth;
                    i += tag.length;
                    continue;
                }
            }
            const std::uint32_t cp = NextCodepoint(s, i);
            if (cp == '\r' || cp == '\n') continue;
            const Glyph& g = atlas->Find(cp);
            // Glyphs without an area, such as a space, draw nothing but still move the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                Quad(atlas->texture, {pen + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k},
                     {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, colors[depth]);
            pen += g.advance * k;
        }
        baseline += lineHeight;
    }
}

}  // namespace mma::desktop

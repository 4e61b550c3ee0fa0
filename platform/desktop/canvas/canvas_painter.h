// Lays out the UI canvases of a world for a window and turns them into a DrawList: images as their
// sprite's picture (or a plain panel), texts in a TrueType font, controls tinted by the mouse, the
// on-screen stick's knob. Everything happens on the CPU, so it runs and is checked without a display.
//
// The rectangles are the ones the engine's touches are hit-tested against: during Paint the
// world's screen is the window's size, and the control under the mouse is found by the same rules
// as EventSystem's (topmost raycast target of the highest sorting order). Mouse coordinates are
// window pixels from the top left, as the draw list's are.
//
// Pictures are decoded once and fonts baked once per pixel size; a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/desktop/canvas/draw_list.h"
#include "platform/ui/text.h"

namespace mma {
class World;
class Canvas;
class GameObject;
class Graphic;
class Image;
class RawImage;
class Transform;
class Selectable;
class Sprite;
class Texture;
}  // namespace mma

namespace mma::desktop {

class Font;

// How a control's own graphic is tinted in each state (multiplied into its colour; `highlighted`
// is mixed towards white by its amount so that dark panels light up too).
struct ControlTints {
    float highlighted = 0.3f;             // share of white mixed in under the mouse
    Color pressed{0.7f, 0.7f, 0.7f, 1};   // while a finger is down on it
    Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

class CanvasPainter {
public:
    explicit CanvasPainter(std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Every active canvas of the world's loaded scene(s), in sorting order, laid out for a window of width x height pixels.
    void Paint(World& world, int width, int height, float mouseX, float mouseY, DrawList& out);
    const std::vector<TextureImage>& Textures() const;  // index = DrawCommand::texture

    // Whether the font file could be read; without it texts draw nothing.
    bool fontLoaded() const;
    // The control the mouse was over in the last Paint (null: none), as a tap there would reach.
    Selectable* hovered() const { return hovered_.get(); }

    ControlTints tints;
    // An image with no picture of its own and an untinted (white) colour is drawn in this shade,
    // so that the white labels the scenes put on such panels stay readable.
    Color untintedPanel{0.18f, 0.22f, 0.3f, 1};
    // The name the on-screen stick is registered under in Input and the object that shows it.
    std::string joystickName = "Movement";

private:
    struct TextLine {
        std::uint32_t begin = 0, end = 0;  // bytes of the text
        float width = 0;
    };

    void RefreshCanvases(World& world);
    void FindHovered(World& world, Vector2 mouse, Vector2 touch, bool touching);
    void HitTest(Transform* t, Vector2 mouse, Vector2 touch, bool touching, bool canvasEnabled);
    void PaintTree(World& world, Transform* t);
    void PaintImage(World& world, const Image& image, Color color);
    void PaintRawImage(World& world, const RawImage& image, Color color);
    struct LabelStyle {
        float pixels = 14;  // font size in window pixels
        bool bold = false;
        TextAnchor alignment{};
        Color color;
        bool richText = false;
        float lineSpacing = 1;
    };
    void PaintLabel(const std::string& text, const LabelStyle& style, Rect box);
    void PaintJoystick(World& world, const Rect& screenRect);
    Color ControlColor(const GameObject& go, Color color) const;

    // Texture of a sprite or texture (decoded once); kWhiteTexture when it has no picture.
    int SpriteTexture(World& world, const Sprite& sprite, Rect& uv);
    int TextureOf(World& world, const Texture& texture);
    int AddTexture(int width, int height, const std::uint8_t* rgba);

    Rect ToWindow(const Rect& screenRect) const;
    void Quad(int texture, Rect at, Rect uv, Color color);

    std::unique_ptr<Font> font_;
    std::unique_ptr<Font> boldFont_;
    std::string fontError_;
    bool fontErrorLogged_ = false;
    std::vector<TextureImage> textures_;
    std::uint64_t nextVersion_ = 1;
    int discTexture_ = kWhiteTexture;

    // Sprites and textures by instance id, and content pictures by path: texture index or kWhiteTexture.
    std::unordered_map<std::uint64_t, int> byObject_;
    std::unordered_map<std::string, int> byPath_;

    std::vector<Ref<Canvas>> canvases_;  // root canvases, refreshed when the loaded scenes change
    struct SceneKey {
        const void* scene = nullptr;
        std::string name;
    };
    std::vector<SceneKey> sceneKey_;

    Ref<Selectable> hovered_, pressed_;
    Ref<Graphic> hitMouse_, hitTouch_;

    std::vector<TextLine> lines_;
    DrawList* out_ = nullptr;
    int width_ = 0, height_ = 0;
    float uiScale_ = 1;
};

}  // namespace mma::desktop

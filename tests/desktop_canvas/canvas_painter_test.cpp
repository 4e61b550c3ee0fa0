// The UI canvas painter of the desktop front end, checked on its draw list alone (no display).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/anim/animator.h"
#include "platform/desktop/canvas/canvas_painter.h"
#include "platform/input/input.h"
#include "platform/io/image_decoder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace mma::desktop {
namespace {

// Lays out UI elements in window pixels, lets a CanvasPainter turn them into a DrawList and checks
// the vertices, textures and hovered control that come out. The fixture supplies a canvas, helpers
// that flip window coordinates (y down) into UI ones (y up), and one painter and list per test, so
// textures and font atlases kept from earlier paints can be tested too. Small helpers read the
// list back by colour or texture. A quad is six vertices, so the tests step through the list in
// sixes. After a change, Paint has to run again before the list shows it.
constexpr float kOutside = -100;  // a mouse position over nothing

// Grows around the points given to Add. It starts inside out, so the first point sets all four
// sides; with no points the bounds mean nothing, and the vertex count tells the two cases apart.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int vertices = 0;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
        ++vertices;
    }
    Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// The texture each vertex is drawn with.
std::vector<int> TexturesOf(const DrawList& list) {
    // Starts at a value other than kWhiteTexture, so a vertex that no command covers is not taken
    // for one drawn plain white.
    std::vector<int> t(list.vertices.size(), kWhiteTexture - 1);
    for (const DrawCommand& c : list.commands)
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) t[i] = c.texture;
    return t;
}

// The bounds of every vertex of one colour (0..255 channels).
Box Colored(const DrawList& list, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Box box;
    // The match is exact and alpha is left out, so a test has to give the elements it looks for
    // distinct colours.
    for (const Vertex2D& v : list.vertices)
        if (v.r == r && v.g == g && v.b == b) box.Add(v.x, v.y);
    return box;
}

// Rounds a 0..1 channel to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Values outside 0..1 do
// not fit the byte.
std::uint8_t C(float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); }

class CanvasPainterTest : public test::WorldTest {
protected:
    CanvasPainterTest() {
        canvasObject = world().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>()->Stretch();
    }
    // An element anchored at `anchor` (both corners), pivot at its top left.
    GameObject* Element(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                        Vector2 size) {
        GameObject* go = world().CreateGameObject(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = {0, 1};
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }
    // The element is tied to its parent's top left corner, and y changes sign because anchored
    // positions count upwards: a window position of {100, 50} becomes {100, -50}. With a parent
    // given, the position counts from that parent's corner and not from the window's.
    Image* Panel(const char* name, Vector2 windowTopLeft, Vector2 size, Color color, Transform* parent = nullptr) {
        auto* image = Element(name, parent, {0, 1}, {0, 1}, {windowTopLeft.x, -windowTopLeft.y}, size)
                          ->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // The mouse is in window pixels from the top left, and by default outside the window, so
    // nothing lights up. The returned list is the fixture's own, and the next call overwrites it.
    const DrawList& Paint(int w = 1920, int h = 1080, float mx = kOutside, float my = kOutside) {
        painter.Paint(world(), w, h, mx, my, list);
        return list;
    }

    GameObject* canvasObject;
    Canvas* canvas;
    CanvasPainter painter;
    DrawList list;
};

TEST_F(CanvasPainterTest, AnImageIsAQuadAtItsRectangleForEachWindowSize) {
    struct Case {
        Vector2 anchorMin, anchorMax, position, size;
        int width, height;
        Rect expected;  // window pixels, top left
    };
    // Expected rectangles follow from the anchors: 0.25 to 0.75 of 1920 is x 480 and width 960,
    // and 0.5 to 1 in y is the upper half, so y is 0 and the height 540. In the last case x is
    // 1280 - 300 = 980 and y is 720 - 150 = 570.
    const Case cases[] = {
        // Fixed size at the top left: the same pixels in any window.
        {{0, 1}, {0, 1}, {10, -20}, {200, 100}, 1920, 1080, {10, 20, 200, 100}},
        {{0, 1}, {0, 1}, {10, -20}, {200, 100}, 800, 600, {10, 20, 200, 100}},
        // Stretched between anchors: follows the window.
        {{0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, 1920, 1080, {480, 0, 960, 540}},
        {{0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, 800, 600, {200, 0, 400, 300}},
        // Anchored at the bottom right with an offset up and left.
        {{1, 0}, {1, 0}, {-300, 150}, {100, 50}, 1280, 720, {980, 570, 100, 50}},
    };
    auto* image = Element("Panel", nullptr, {0, 0}, {0, 0}, {}, {})->AddComponent<Image>();
    image->color = {1, 0, 0, 1};
    auto* rt = image->GetComponent<RectTransform>();
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        Paint(c.width, c.height);
        const Box box = Colored(list, 255, 0, 0);
        EXPECT_EQ(box.vertices, 6) << c.width;
        EXPECT_EQ(box.rect(), c.expected) << c.width << " x " << c.height;
    }
    EXPECT_EQ(world().screen().width, 1920) << "the world's screen is left as it was";
}

TEST_F(CanvasPainterTest, HigherSortingOrdersAndLaterSiblingsDrawLater) {
    Panel("Back", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Panel("Front", {0, 0}, {100, 100}, {0, 1, 0, 1});
    GameObject* top = world().CreateGameObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    top->AddComponent<RectTransform>()->Stretch();
    Panel("Over", {0, 0}, {100, 100}, {0, 0, 1, 1}, top->transform());
    // Made after the top canvas, but below it.
    GameObject* low = world().CreateGameObject("LowCanvas");
    low->AddComponent<Canvas>()->sortingOrder = -1;
    low->AddComponent<RectTransform>()->Stretch();
    Panel("Under", {0, 0}, {100, 100}, {1, 1, 0, 1}, low->transform());
    Paint();
    std::vector<std::uint32_t> colors;
    // The first vertex of a quad stands for it, its colour packed as 0xRRGGBB, so the resulting
    // colours are the draw order.
    for (std::size_t i = 0; i < list.vertices.size(); i += 6)
        colors.push_back(list.vertices[i].r << 16 | list.vertices[i].g << 8 | list.vertices[i].b);
    // Sorting order decides first, with the fixture's canvas between -1 and 5, then the order
    // among siblings: yellow, red, green, blue.
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{0xFFFF00, 0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST_F(CanvasPainterTest, InactiveOrDisabledPartsDrawNothing) {
    Image* panel = Panel("Panel", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Image* child = Panel("Child", {0, 0}, {50, 50}, {0, 1, 0, 1}, panel->transform());
    Paint();
    ASSERT_EQ(Colored(list, 255, 0, 0).vertices, 6);
    ASSERT_EQ(Colored(list, 0, 255, 0).vertices, 6);

    panel->enabled = false;  // its own image only
    Paint();
    EXPECT_EQ(Colored(list, 255, 0, 0).vertices, 0);
    EXPECT_EQ(Colored(list, 0, 255, 0).vertices, 6);
    panel->enabled = true;

    panel->gameObject()->SetActive(false);  // its children with it
    Paint();
    EXPECT_TRUE(list.vertices.empty());
    panel->gameObject()->SetActive(true);

    child->color.a = 0;  // fully transparent: nothing to draw
    Paint();
    EXPECT_EQ(Colored(list, 0, 255, 0).vertices, 0);

    // The panel itself is still active and opaque here, so an empty list can only come from the
    // canvas.
    canvas->enabled = false;
    Paint();
    EXPECT_TRUE(list.vertices.empty());
    canvas->enabled = true;
    canvas->renderMode = RenderMode::WorldSpace;  // the 3D view's business, not the overlay's
    Paint();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(CanvasPainterTest, AButtonLightsUpUnderTheMouseDarkensWhilePressedAndGreysOutWhenDisabled) {
    const Color base{0.2f, 0.4f, 0.6f, 1};
    Image* image = Panel("Button", {100, 100}, {200, 80}, base);
    auto* button = image->gameObject()->AddComponent<Button>();
    // Reads the first vertex within the button's rectangle, x 100 to 300 and y 100 to 180, or
    // gives clear if there is none. It looks at the latest Paint, so a look has to be read before
    // the next one is painted.
    auto colorOf = [&]() {
        for (const Vertex2D& v : list.vertices)
            if (v.x >= 100 && v.x <= 300 && v.y >= 100 && v.y <= 180) return Color{v.r / 255.f, v.g / 255.f, v.b / 255.f, v.a / 255.f};
        return Color::clear();
    };
    Paint(1920, 1080, kOutside, kOutside);
    const Color normal = colorOf();
    EXPECT_EQ(painter.hovered(), nullptr);
    EXPECT_NEAR(normal.r, base.r, 0.01f);
    EXPECT_NEAR(normal.b, base.b, 0.01f);

    Paint(1920, 1080, 150, 120);
    const Color over = colorOf();
    EXPECT_EQ(painter.hovered(), button);
    EXPECT_GT(over.r, normal.r + 0.1f);
    EXPECT_GT(over.g, normal.g + 0.1f);

    // A finger (the mouse button) down on it.
    world().Get<Input>().BeginTouch(0, {150, 1080 - 120});
    // Input counts y from the bottom, so window y 120 went in as 1080 - 120 = 960. The step lets
    // the world take in the touch before the button is painted.
    world().Step(1.0f / 60);
    Paint(1920, 1080, 150, 120);
    const Color down = colorOf();
    EXPECT_LT(down.r, normal.r);
    EXPECT_LT(down.b, normal.b);
    world().Get<Input>().EndTouch(0);
    world().Step(1.0f / 60);
    world().Step(1.0f / 60);

    button->interactable = false;
    Paint(1920, 1080, 150, 120);
    const Color off = colorOf();
    EXPECT_LT(off.a, 0.75f);
    EXPECT_LT(off.b, normal.b);
}

// The painter's own idea of the hovered control has to agree with the event system's raycast at
// two window sizes; otherwise a button could light up that a tap misses. The panels overlap on
// purpose: A covers 100 to 400 both ways, and the others lie over parts of it.
TEST_F(CanvasPainterTest, WhatTheMouseIsOverIsWhatATapThereReaches) {
    world().CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto* a = Panel("A", {100, 100}, {300, 300}, {1, 0, 0, 1})->gameObject()->AddComponent<Button>();
    // A child control over part of A, and a plain image (no control) over another part.
    Image* inner = Panel("Inner", {0, 0}, {100, 100}, {0, 1, 0, 1}, a->transform());
    auto* innerButton = inner->gameObject()->AddComponent<Button>();
    Panel("Blocker", {250, 250}, {100, 100}, {0, 0, 1, 1});
    Image* ghost = Panel("Ghost", {100, 300}, {100, 100}, {1, 1, 0, 1});
    ghost->raycastTarget = false;
    GameObject* top = world().CreateGameObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 3;
    top->AddComponent<RectTransform>()->Stretch();
    auto* popup = Panel("Popup", {350, 100}, {100, 100}, {1, 0, 1, 1}, top->transform())
                      ->gameObject()->AddComponent<Button>();
    // An earlier sibling over which later siblings draw.
    const Vector2 points[] = {{150, 150}, {210, 210}, {300, 300}, {150, 350}, {380, 150}, {50, 50}, {330, 380}};
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        // The raycast reads the window size from the world's screen, while Paint is given it, so
        // the two have to be set alike before their answers can be compared.
        world().screen().width = w;
        world().screen().height = h;
        for (Vector2 p : points) {
            Paint(w, h, p.x, p.y);
            const Vector2 screen{p.x, static_cast<float>(h) - p.y};
            EXPECT_EQ(painter.hovered(), EventSystem::RaycastSelectable(world(), screen)) << p.x << "," << p.y;
        }
    }
    // These name the expected control outright, because the loop above would also pass if both
    // sides agreed on a wrong one.
    Paint(1920, 1080, 150, 150);
    EXPECT_EQ(painter.hovered(), innerButton);
    Paint(1920, 1080, 380, 150);
    EXPECT_EQ(painter.hovered(), popup);
    Paint(1920, 1080, 300, 300);
    EXPECT_EQ(painter.hovered(), nullptr) << "the blocker holds the mouse";
    Paint(1920, 1080, 150, 350);
    EXPECT_EQ(painter.hovered(), a) << "the ghost lets it through";
}

TEST_F(CanvasPainterTest, AFilledBarShrinksWithItsFillAmount) {
    Image* bar = Panel("Bar", {100, 50}, {400, 20}, {0, 1, 0, 1});
    bar->type = ImageType::Filled;
    // At 0.5 the bar is 200 of its 400 wide and u ends at 0.5, so the picture is cut off and not
    // squeezed. At 0 there is no quad, so the bounds are not looked at.
    for (float fill : {1.0f, 0.5f, 0.25f, 0.0f}) {
        bar->fillAmount = fill;
        Paint();
        const Box box = Colored(list, 0, 255, 0);
        if (fill == 0) {
            EXPECT_EQ(box.vertices, 0);
            continue;
        }
        EXPECT_EQ(box.rect(), (Rect{100, 50, 400 * fill, 20})) << fill;
        float maxU = 0;
        for (const Vertex2D& v : list.vertices) maxU = std::max(maxU, v.u);
        EXPECT_FLOAT_EQ(maxU, fill);
    }
    bar->type = ImageType::Simple;  // the fill only counts for a filled image
    bar->fillAmount = 0.5f;
    Paint();
    EXPECT_EQ(Colored(list, 0, 255, 0).rect(), (Rect{100, 50, 400, 20}));
}

TEST_F(CanvasPainterTest, AnImageWithoutAPictureIsAPanelInItsColour) {
    Panel("Tinted", {0, 0}, {100, 100}, {0.5f, 0.25f, 1, 0.5f});
    Image* plain = Panel("Plain", {200, 0}, {100, 100}, Color::white());
    // A sprite of the content whose picture is not there.
    plain->sprite = world().Get<Resources>().Load<Sprite>("MoveSprites/Clinch");
    // The sprite has to exist even though its picture does not; with a null sprite this would only
    // test a panel without any sprite.
    ASSERT_TRUE(plain->sprite);
    // Under an animator a plain white image is a wipe or flash whose look the content lacks: not a
    // block over the game. A tinted one keeps its colour.
    Panel("Wipe", {0, 0}, {1920, 1080}, Color::white())->gameObject()->AddComponent<Animator>();
    Panel("Tint", {400, 0}, {100, 100}, {0, 1, 0, 1})->gameObject()->AddComponent<Animator>();
    Paint();
    const std::vector<int> textures = TexturesOf(list);
    // Three quads: Tinted at vertex 0, Plain at 6 and Tint at 12. The full-window Wipe adds none,
    // which is why Tint follows Plain directly.
    ASSERT_EQ(list.vertices.size(), 18u);
    EXPECT_EQ(list.vertices[12].g, 255);
    EXPECT_EQ(textures[0], kWhiteTexture);
    EXPECT_EQ(list.vertices[0].r, C(0.5f));
    EXPECT_EQ(list.vertices[0].b, 255);
    EXPECT_EQ(list.vertices[0].a, C(0.5f));
    // White has nothing to say about the colour: the neutral panel shade, so white labels show on it.
    EXPECT_EQ(textures[6], kWhiteTexture);
    EXPECT_EQ(list.vertices[6].r, C(painter.untintedPanel.r));
    EXPECT_EQ(list.vertices[6].b, C(painter.untintedPanel.b));
    EXPECT_TRUE(world().Debug().Lines().empty() || std::none_of(world().Debug().Lines().begin(),
                                                                world().Debug().Lines().end(), [](const LogLine& l) {
                                                                    return l.text.find("CanvasPainter") != std::string::npos;
                                                                }))
        << "a picture the content does not have is not a fault";
}

TEST_F(CanvasPainterTest, ADecodedPictureIsItsSpritesTextureCutToTheSpriteAndKeptOnce) {
    // A 4 x 2 picture: the left half red, the right half blue.
    std::vector<std::uint8_t> rgba(4 * 2 * 4, 255);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &rgba[(y * 4 + x) * 4];
            p[0] = x < 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 2 ? 0 : 255;
        }
    int length = 0;
    // 16 is the length of a row in bytes, 4 pixels of 4. The encoder hands back a buffer of its
    // own, which has to be released with STBIW_FREE, here after the texture is loaded.
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), 16, 4, 2, 4, &length);
    ASSERT_TRUE(png);
    // The sprite covers columns 2 and 3 of 4, so its quad should run from u 2/4 = 0.5 to 4/4 = 1,
    // while the texture itself stays whole at 4 x 2.
    Sprite* right = world().Get<SpriteFactory>().Create(
        world().Get<Images>().LoadTexture({png, static_cast<std::size_t>(length)}, "Picture"), {2, 0, 2, 2});
    STBIW_FREE(png);
    ASSERT_TRUE(right);
    Image* a = Panel("A", {0, 0}, {100, 100}, Color::white());
    Image* b = Panel("B", {200, 0}, {100, 100}, {1, 1, 1, 0.5f});
    a->sprite = right;
    b->sprite = right;
    Paint();
    const std::vector<int> textures = TexturesOf(list);
    ASSERT_EQ(textures.size(), 12u);
    ASSERT_NE(textures[0], kWhiteTexture);
    EXPECT_EQ(textures[0], textures[6]) << "one texture for one picture";
    const TextureImage& t = painter.Textures()[static_cast<std::size_t>(textures[0])];
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 2);
    EXPECT_EQ(t.rgba[0], 255);
    EXPECT_EQ(t.rgba[3 * 4 + 2], 255);
    EXPECT_EQ(list.vertices[0].r, 255) << "untinted: the picture as it is";
    float u0 = 1, u1 = 0;
    for (int i = 0; i < 6; ++i) {
        u0 = std::min(u0, list.vertices[i].u);
        u1 = std::max(u1, list.vertices[i].u);
    }
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    const std::size_t count = painter.Textures().size();
    // Copied as a number, because t refers into the painter's own list, which the next Paint may
    // change.
    const std::uint64_t version = t.version;
    Paint();
    EXPECT_EQ(painter.Textures().size(), count);
    EXPECT_EQ(painter.Textures()[static_cast<std::size_t>(textures[0])].version, version) << "not uploaded again";
}

// Runs the painter against a content folder written on the spot. The base constructor has already
// made a world and a canvas, so the settings and files are prepared first, then Reopen starts a
// world that uses them, and the canvas is made anew because the old pointers belonged to the
// former world.
class ContentPictureTest : public CanvasPainterTest {
protected:
    ContentPictureTest() {
        nextSettings().contentFolder = content.path();
        std::filesystem::create_directories(content.path() / "Art");
        // The entries differ in how they lead to a picture: by the sprite's own name, by a file
        // name, or to none at all. Escaping goes out of the folder and back to a file that exists,
        // so what keeps it undrawn is its path and not a missing file.
        std::ofstream(content.path() / "Art" / "index.json")
            << R"([{"name": "Good", "kind": "sprite"}, {"name": "Damaged", "kind": "sprite"},
                  {"name": "Absent", "kind": "sprite"}, {"name": "Named", "kind": "sprite", "file": "good.png"},
                  {"name": "Escaping", "kind": "sprite", "file": "../Art/Good.png"}])";
        const std::uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 255};
        int length = 0;
        unsigned char* png = stbi_write_png_to_mem(pixels, 8, 2, 1, 4, &length);
        std::ofstream(content.path() / "Art" / "Good.png", std::ios::binary).write(reinterpret_cast<char*>(png), length);
        std::ofstream(content.path() / "Art" / "good.png", std::ios::binary).write(reinterpret_cast<char*>(png), length);
        STBIW_FREE(png);
        // Begins like a PNG but holds no image, so the file is found and then fails to decode.
        std::ofstream(content.path() / "Art" / "Damaged.png", std::ios::binary) << "\x89PNG not really";
        Reopen();
        canvasObject = world().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>()->Stretch();
    }
    test::TempFolder content;
};

TEST_F(ContentPictureTest, ASpriteOfTheContentDrawsItsPngAndFallsBackQuietlyWithoutOne) {
    struct Case {
        const char* sprite;
        bool textured;
        bool logged;
    };
    const Case cases[] = {
        {"Good", true, false}, {"Named", true, false}, {"Absent", false, false}, {"Damaged", false, true},
        {"Escaping", false, false},
    };
    for (const Case& c : cases) {
        Image* image = Panel(c.sprite, {0, 0}, {50, 50}, {1, 1, 1, 1});
        image->sprite = world().Get<Resources>().Load<Sprite>(std::string("Art/") + c.sprite);
        ASSERT_TRUE(image->sprite) << c.sprite;
        // Cleared after loading, so that the lines counted below come from the two paints.
        world().Debug().Clear();
        Paint();
        Paint();
        const std::vector<int> textures = TexturesOf(list);
        ASSERT_EQ(textures.size(), 6u) << c.sprite;
        EXPECT_EQ(textures[0] != kWhiteTexture, c.textured) << c.sprite;
        if (c.textured) {
            const TextureImage& t = painter.Textures()[static_cast<std::size_t>(textures[0])];
            EXPECT_EQ(t.width, 2);
            EXPECT_EQ(t.rgba[4], 40);
        }
        const auto& lines = world().Debug().Lines();
        const auto mentions = std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(c.sprite) != std::string::npos;
        });
        EXPECT_EQ(mentions, c.logged ? 1 : 0) << c.sprite << ": one line for a damaged picture, however often drawn";
        // Removed before the next case, which expects exactly six vertices in the list.
        world().Destroy(image->gameObject());
        world().Step(1.0f / 60);
    }
}

// The glyph quads of the list (vertices drawn with a font atlas).
Box Glyphs(const DrawList& list, const std::vector<TextureImage>& textures, int* atlas = nullptr) {
    // White quads are skipped, and so are textures up to 64 wide; what is left is taken for a font
    // atlas. If several are used, the last one ends up in atlas. With none it stays untouched, so
    // a caller can preset it to -1 and see the difference.
    Box box;
    for (const DrawCommand& c : list.commands) {
        if (c.texture == kWhiteTexture) continue;
        const TextureImage& t = textures[static_cast<std::size_t>(c.texture)];
        if (t.width <= 64) continue;  // the stick's disc
        if (atlas) *atlas = c.texture;
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) box.Add(list.vertices[i].x, list.vertices[i].y);
    }
    return box;
}

// Takes its rectangle in window pixels, y down, and flips y as Panel does. The rectangle keeps its
// pixels in a window of another size, unlike the font size, which scales.
Text* Label(World& world, Transform* parent, const char* name, const std::string& s, Rect windowRect, int size,
            TextAnchor anchor) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {windowRect.x, -windowRect.y};
    rt->sizeDelta = {windowRect.width, windowRect.height};
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = anchor;
    return t;
}

// The slack allows for glyph edges reaching slightly over the rectangle. An empty box counts as
// inside, so a count or a height has to be checked as well.
bool Inside(const Box& b, Rect r, float slack = 1) {
    return b.x0 >= r.x - slack && b.y0 >= r.y - slack && b.x1 <= r.x + r.width + slack &&
           b.y1 <= r.y + r.height + slack;
}

TEST_F(CanvasPainterTest, ATextIsGlyphQuadsInsideItsRectangleFromANonEmptyAtlas) {
    ASSERT_TRUE(painter.fontLoaded());
    const Rect at{100, 100, 600, 100};
    Text* text = Label(world(), canvasObject->transform(), "Label", "QUICK FIGHT", at, 40, TextAnchor::MiddleCenter);
    text->color = {1, 0.5f, 0, 1};
    Paint();
    int atlas = -1;
    const Box glyphs = Glyphs(list, painter.Textures(), &atlas);
    ASSERT_GE(atlas, 0);
    EXPECT_EQ(glyphs.vertices, 10 * 6) << "a quad for each letter, none for the space";
    EXPECT_TRUE(Inside(glyphs, at));
    // Centred: the glyphs' middle near the rectangle's.
    EXPECT_NEAR((glyphs.x0 + glyphs.x1) / 2, at.x + at.width / 2, 4);
    // The rectangle's middle is (400, 150). Capitals have no descenders, so their middle may sit
    // off the line's middle, hence the wider margin in y than in x.
    EXPECT_NEAR((glyphs.y0 + glyphs.y1) / 2, at.y + at.height / 2, 8);
    EXPECT_GT(glyphs.y1 - glyphs.y0, 20) << "about 40 pixels of capitals";
    EXPECT_LT(glyphs.y1 - glyphs.y0, 45);
    const TextureImage& t = painter.Textures()[static_cast<std::size_t>(atlas)];
    EXPECT_TRUE(std::any_of(t.rgba.begin(), t.rgba.end(), [](std::uint8_t a) { return a != 0 && a != 255; }))
        << "antialiased coverage in the atlas";
    for (const Vertex2D& v : list.vertices) {
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, C(0.5f));
    }

    // Left and upper, and in a window half as big: smaller glyphs, still inside.
    text->alignment = TextAnchor::UpperLeft;
    Paint();
    const Box left = Glyphs(list, painter.Textures());
    EXPECT_NEAR(left.x0, at.x, 4);
    EXPECT_NEAR(left.y0, at.y, 14);
    // Half of 1920 x 1080, so a font size of 40 draws at about 20 while the label's rectangle
    // stays as it was.
    Paint(960, 540);
    const Box small = Glyphs(list, painter.Textures());
    EXPECT_NEAR(small.y1 - small.y0, (glyphs.y1 - glyphs.y0) / 2, 3) << "font sizes scale with the window";

    // A window dragged through many sizes bakes a few atlases, not one per size.
    const std::size_t before = painter.Textures().size();
    // 116 window widths, 1000 to 1920 in steps of 8, may add at most 12 textures, so nearby sizes
    // have to share an atlas and scale its glyphs.
    for (int w = 1000; w <= 1920; w += 8) Paint(w, w * 9 / 16);
    EXPECT_LE(painter.Textures().size() - before, 12u);
    Paint(1910, 1074);
    EXPECT_NEAR(Glyphs(list, painter.Textures()).y1 - Glyphs(list, painter.Textures()).y0,
                (glyphs.y1 - glyphs.y0) * 1910 / 1920, 2) << "between baked sizes the glyphs scale";
}

TEST_F(CanvasPainterTest, LongTextsWrapAtSpacesWithinTheirWidthAndBreaksStartNewLines) {
    const Rect at{50, 50, 300, 400};
    Text* text = Label(world(), canvasObject->transform(), "Label",
                       "The quick brown fox jumps over the lazy dog and keeps running", at, 30, TextAnchor::UpperLeft);
    Paint();
    const Box wrapped = Glyphs(list, painter.Textures());
    EXPECT_TRUE(Inside(wrapped, at)) << wrapped.x1;
    EXPECT_GT(wrapped.y1 - wrapped.y0, 3 * 30) << "several lines";

    text->text = "A\nB";
    Paint();
    // A and B alone: the line break has no quad, so vertex 6 is the first of B.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_NEAR(list.vertices[0].x, list.vertices[6].x, 4) << "both at the left edge";
    EXPECT_GT(list.vertices[6].y - list.vertices[0].y, 30);

    // A word longer than the line stays whole on its own line rather than being cut.
    text->text = "a WWWWWWWWWWWWWWWWWWWWWWWW b";
    Paint();
    // Quad 0 is the a, quads 1 to 24 are the W's and quad 25 is the b; the spaces have none. The
    // W's must share one y, with the a above them and the b below.
    ASSERT_EQ(list.vertices.size(), 26u * 6);
    const float wordTop = list.vertices[6].y;
    for (std::size_t i = 6; i < 25 * 6; i += 6) EXPECT_EQ(list.vertices[i].y, wordTop) << "one line";
    EXPECT_GT(list.vertices[6].y, list.vertices[0].y);
    EXPECT_GT(list.vertices[25 * 6].y, wordTop);
}

TEST_F(CanvasPainterTest, RichTextTagsColourTheirGlyphsAndAreNotDrawn) {
    Text* text = Label(world(), canvasObject->transform(), "Label", "<color=red>Ab</color>c<b>d</b>",
                       {0, 0, 800, 100}, 30, TextAnchor::UpperLeft);
    text->color = Color::white();
    Paint();
    // A, b, c and d: the tags take no quads. Red has no green, so g is 0 inside the colour tag and
    // back at the label's 255 after it; the bold tag leaves the colour alone.
    ASSERT_EQ(list.vertices.size(), 4u * 6);
    EXPECT_EQ(list.vertices[0].g, 0);
    EXPECT_EQ(list.vertices[6].g, 0);
    EXPECT_EQ(list.vertices[12].g, 255);
    EXPECT_EQ(list.vertices[18].g, 255);
    // As written when rich text is off; a bad byte draws as one replacement glyph.
    text->supportRichText = false;
    text->text = "<b>\xff";
    Paint();
    // The tag's three characters are drawn now, and the lone byte 0xff, which is not valid UTF-8,
    // makes the fourth quad.
    EXPECT_EQ(list.vertices.size(), 4u * 6);
}

TEST_F(CanvasPainterTest, WithoutTheFontTextsDrawNothingAndOneLineSaysWhy) {
    CanvasPainter bare("/nonexistent/font.ttf");
    EXPECT_FALSE(bare.fontLoaded());
    Label(world(), canvasObject->transform(), "Label", "QUICK FIGHT", {0, 0, 400, 100}, 30, TextAnchor::MiddleCenter);
    Panel("Panel", {0, 200}, {100, 100}, {1, 0, 0, 1});
    world().Debug().Clear();
    // Three frames with the same missing font must not add a line each. The log was cleared just
    // before, so it holds only what these paints wrote.
    for (int i = 0; i < 3; ++i) bare.Paint(world(), 1920, 1080, 0, 0, list);
    EXPECT_EQ(list.vertices.size(), 6u) << "the panel alone";
    const auto& lines = world().Debug().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.find("font") != std::string::npos; }),
              1);
}

TEST_F(CanvasPainterTest, TheStickShowsItsKnobWhereInputHasIt) {
    Image* pad = Panel("Movement", {100, 600}, {300, 300}, {1, 1, 1, 0.2f});
    (void)pad;
    auto knobCentre = [&]() {
        // The last quad drawn is the knob.
        const std::size_t n = list.vertices.size();
        EXPECT_GE(n, 6u);
        Box b;
        for (std::size_t i = n - 6; i < n; ++i) b.Add(list.vertices[i].x, list.vertices[i].y);
        return Vector2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    };
    Paint();
    ASSERT_EQ(list.vertices.size(), 12u) << "the pad's plain image gives way to the stick's base and knob";
    EXPECT_EQ(TexturesOf(list)[0], TexturesOf(list)[6]);
    EXPECT_NE(TexturesOf(list)[0], kWhiteTexture);
    // The pad spans x 100 to 400 and y 600 to 900, so the knob rests at its middle, (250, 750).
    Vector2 rest = knobCentre();
    EXPECT_NEAR(rest.x, 250, 0.5f);
    EXPECT_NEAR(rest.y, 750, 0.5f);
    // The name ties the stick to the panel called Movement. The step after it lets Input take over
    // the new position before it is painted.
    world().Get<Input>().SetJoystick("Movement", {1, 0}, true);
    world().Step(1.0f / 60);
    Paint();
    EXPECT_GT(knobCentre().x, 300);
    EXPECT_NEAR(knobCentre().y, 750, 0.5f);
    world().Get<Input>().SetJoystick("Movement", {0, 1}, true);  // up on the stick is up on the screen
    world().Step(1.0f / 60);
    Paint();
    // Window y counts downwards, so up is a smaller y: more than 50 pixels above the resting 750.
    EXPECT_LT(knobCentre().y, 700);
}

// Reads a global allocation counter around single paints. The scene mixes a plain panel, a filled
// bar, a stick that is also a button, changing digits and a wrapped coloured text, so that
// different ways of drawing are measured together.
TEST_F(CanvasPainterTest, SteadyRepaintingAllocatesNothingAfterTheFirstFrame) {
    Panel("Panel", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Image* bar = Panel("Bar", {0, 200}, {400, 20}, {0, 1, 0, 1});
    bar->type = ImageType::Filled;
    Panel("Movement", {100, 600}, {300, 300}, {1, 1, 1, 0.2f})->gameObject()->AddComponent<Button>();
    Text* clock = Label(world(), canvasObject->transform(), "Clock", "5:00", {800, 0, 300, 100}, 40,
                        TextAnchor::MiddleCenter);
    Label(world(), canvasObject->transform(), "Wrapped", "<color=#ff8000>a few words</color> that wrap here",
          {0, 400, 200, 200}, 24, TextAnchor::UpperLeft);
    const long long before = bench::allocations.load();
    Paint(1920, 1080, 150, 700);
    ASSERT_GT(bench::allocations.load(), before) << "the first frame bakes and grows its lists";
    world().Step(1.0f / 60);
    Paint(1920, 1080, 150, 700);
    const std::size_t textures = painter.Textures().size();
    for (int i = 0; i < 300; ++i) {
        bar->fillAmount = static_cast<float>(i % 100) / 100.0f;
        clock->text[2] = static_cast<char>('0' + i % 10);  // same length: the game's own text, not ours
        world().Step(1.0f / 60);
        // Taken after the step, so allocations of the world's own frame do not count against the
        // painter.
        const long long mark = bench::allocations.load();
        // The mouse moves from x 0 to 299 and enters the button at 100, so a change of hover is
        // among the measured frames.
        painter.Paint(world(), 1920, 1080, static_cast<float>(i % 400), 700, list);
        EXPECT_EQ(bench::allocations.load(), mark) << "frame " << i;
        if (bench::allocations.load() != mark) break;
    }
    EXPECT_EQ(painter.Textures().size(), textures) << "no atlas baked again";
}

// The real main menu, as the game builds it.
class MainMenuPaintTest : public test::WorldTest {};

TEST_F(MainMenuPaintTest, TheQuickFightButtonsLabelIsDrawnOverItsButton) {
    LoadSceneNow("MainMenu");
    world().Step(1.0f / 60);
    GameObject* button = world().Find("QUICK FIGHT");
    ASSERT_TRUE(button);
    Text* label = button->GetComponentInChildren<Text>();
    ASSERT_TRUE(label);
    ASSERT_EQ(label->text, "QUICK FIGHT");
    CanvasPainter painter;
    DrawList list;
    const int w = 1280, h = 720;
    // screenRect works from the world's screen, so the size is set before the rectangle is read
    // and matches the one given to Paint.
    world().screen().width = w;
    world().screen().height = h;
    const Rect screen = label->GetComponent<RectTransform>()->screenRect();
    // UI rectangles count y up from the bottom, so the top edge in window pixels is the window's
    // height less y less the rectangle's own height.
    const Rect at{screen.x, static_cast<float>(h) - screen.y - screen.height, screen.width, screen.height};
    // The mouse is put on the label itself, so the hover check at the end also shows that the
    // label does not keep the mouse from its button.
    painter.Paint(world(), w, h, at.x + at.width / 2, at.y + at.height / 2, list);
    // Glyph quads inside the label's rectangle: ten letters.
    int glyphs = 0;
    const std::vector<int> textures = TexturesOf(list);
    for (std::size_t i = 0; i < list.vertices.size(); i += 6) {
        if (textures[i] == kWhiteTexture) continue;
        Box b;
        for (std::size_t k = i; k < i + 6; ++k) b.Add(list.vertices[k].x, list.vertices[k].y);
        glyphs += Inside(b, at);
    }
    EXPECT_GE(glyphs, 10);
    EXPECT_EQ(painter.hovered(), button->GetComponent<Button>()) << "the mouse over it";
}

}  // namespace
}  // namespace mma::desktop

/*
 * Makes small PNG and JPEG images in memory with stb_image_write and decodes them again. PNG keeps
 * every pixel, so its result is compared exactly; JPEG is lossy and is compared within a
 * tolerance. Damaged and oversized data must fail with a message and no pixels. The last test goes
 * one level up, to the Images service that turns the same bytes into textures and sprites and
 * keeps count of them.
 */
#include "platform/io/image_decoder.h"

#include <gtest/gtest.h>

#include "platform/ui/sprite_factory.h"
#include "tests/support/world_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace mma {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Callback for the stb writers. The encoded data can arrive in several pieces, so each one is
// added to the end of the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

Bytes Png(int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
    Bytes out;
    // The last argument is the length of a row in bytes. Rows are packed without padding, so
    // `pixels` must hold w * h * channels bytes.
    stbi_write_png_to_func(Append, &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

// Left half red, right half blue: colours a JPEG keeps well enough to check.
Bytes TwoColourJpeg(int w, int h) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool left = x < w / 2;
            rgb.insert(rgb.end(), {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255)});
        }
    Bytes out;
    // 100 is the highest quality, which keeps the colour error small.
    stbi_write_jpg_to_func(Append, &out, w, h, 3, rgb.data(), 100);
    return out;
}

TEST(DecodeImage, PngGivesItsSizeAndExactPixels) {
    // Six pixels of four bytes. The third has alpha 0 and blue 255, and it must come back so:
    // colours are not multiplied by alpha.
    const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0,  255, 0,  128, 0,  0,  255, 0,
                                            10,  20,  30,  40,  50, 60,  70, 80,  90, 100, 110, 120};
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(Png(3, 2, 4, rgba), image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, rgba);

    // A colour image without alpha comes out opaque.
    ASSERT_TRUE(DecodeImage(Png(1, 1, 3, {1, 2, 3}), image, error)) << error;
    EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));
}

TEST(DecodeImage, JpegGivesItsSizeAndColours) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(TwoColourJpeg(32, 16), image, error)) << error;
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 16);
    // Compares one pixel, allowing each colour channel to be off by less than 12, while alpha must
    // be exactly 255. Pixel (4, 8) starts at byte (8 * 32 + 4) * 4 = 1040; the 32 is the width
    // asserted above.
    auto near = [&](int x, int y, int r, int g, int b) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
        return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12 && p[3] == 255;
    };
    // Both points lie well away from the colour edge at x = 16, where compression may blend the
    // halves.
    EXPECT_TRUE(near(4, 8, 255, 0, 0));
    EXPECT_TRUE(near(27, 8, 0, 0, 255));
}

TEST(DecodeImage, DamagedOrOversizedImagesFailCleanly) {
    const Bytes jpeg = TwoColourJpeg(64, 64);
    const Bytes png = Png(8, 8, 4, std::vector<std::uint8_t>(8 * 8 * 4, 7));
    Bytes bigPng = Png(1, 1, 4, {1, 2, 3, 4});
    // The header's width and height (big-endian, after the signature and the IHDR tag): 5000 x 16.
    bigPng[16] = 0, bigPng[17] = 0, bigPng[18] = 0x13, bigPng[19] = 0x88;
    // The upper three bytes of the height are already zero in a 1 x 1 image, so setting the last
    // is enough. The pixel data and checksum stay those of the small image, yet the reason
    // expected is the size.
    bigPng[23] = 16;
    struct Case {
        const char* what;
        Bytes bytes;
        // Text that the error message must contain.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"truncated JPEG", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), "damaged"},
        {"JPEG without its scan", Bytes(jpeg.begin(), jpeg.begin() + 40), ""},
        {"truncated PNG", Bytes(png.begin(), png.begin() + png.size() - 30), ""},
        {"oversized PNG", bigPng, "too large"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a JPEG or PNG"},
        {"nothing", Bytes{}, ""},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message or pixels from the case before cannot decide the
        // checks.
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, image, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
}

class ImagesTest : public test::WorldTest {};

TEST_F(ImagesTest, TexturesAndSpritesWithAPivot) {
    auto& images = world().Get<Images>();
    const Bytes png = Png(4, 2, 4, std::vector<std::uint8_t>(4 * 2 * 4, 200));
    Sprite* sprite = images.LoadSprite(png, "Seq0", {0.5f, 0.5f});
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the whole image, in pixels.
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
    auto* textureSprite = dynamic_cast<TextureSprite*>(sprite);
    ASSERT_NE(textureSprite, nullptr);
    auto* texture = dynamic_cast<ImageTexture*>(textureSprite->texture.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "Seq0");
    // (3, 1) is the last pixel of the 4 x 2 image. All four channels are 200, or 0xC8, so the
    // packed value is the same in any channel order.
    EXPECT_EQ(texture->Pixel(3, 1), 0xC8C8C8C8u);

    // The Ref does not keep the texture alive: after Destroy it tests as false.
    Ref<Texture> kept = texture;
    images.Destroy(texture);
    EXPECT_FALSE(kept);
    EXPECT_EQ(images.count(), 0);

    std::string error;
    // Twenty bytes end inside the PNG header, after the width and before the height. The failed
    // load returns null, fills in the error and adds nothing to the count.
    EXPECT_EQ(images.LoadSprite(Bytes(png.begin(), png.begin() + 20), "broken", {0, 0}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(images.count(), 0);
}

}  // namespace
}  // namespace mma

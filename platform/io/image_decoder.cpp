/*
 * Decodes JPEG and PNG bytes held in memory and keeps the resulting textures. DecodeImage tests
 * the size of the data, the dimensions in the header and the end of a JPEG before it lets
 * stb_image decode the pixels. LoadTexture moves the result into a texture owned by textures_, and
 * LoadSprite has the world's SpriteFactory make a sprite over the whole of it. A refused image
 * adds no texture.
 */
#include "platform/io/image_decoder.h"

#include <algorithm>
#include <climits>

#include "platform/core/world.h"
#include "platform/ui/sprite_factory.h"

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace mma {

namespace {
// The decoder fills a JPEG cut short with grey rather than failing, so a download that stopped
// early would pass for a picture: the scan must be followed by the end-of-image marker.
bool JpegLooksComplete(std::span<const std::uint8_t> bytes) {
    // True here means no objection: other formats and very short data are left for the decoder to
    // judge.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return true;  // not a JPEG
    std::size_t scan = std::string::npos;
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
            scan = i;
            break;
        }
    if (scan == std::string::npos) return false;
    // Searching from the end finds the marker quickly and tolerates extra bytes after it. Inside
    // scan data an FF is followed by 00 or a restart marker, so picture content can't pass for FF
    // D9.
    for (std::size_t i = bytes.size() - 1; i > scan + 1; --i)
        if (bytes[i] == 0xD9 && bytes[i - 1] == 0xFF) return true;
    return false;
}
}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& error) {
    out = {};
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no image data";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header alone first: a claimed size past the limit is never decoded.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = "not a JPEG or PNG image";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error = "image too large: " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    if (!JpegLooksComplete(bytes)) {
        error = "damaged image: the JPEG data ends early";
        return false;
    }
    // The 4 asks for RGBA whatever the file holds, while channels receives the file's own count.
    // That is why the copy below takes w * h * 4 bytes, at most 4096 * 4096 * 4 = 67108864.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("damaged image: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // The buffer belongs to the decoder's allocator and has to be released through it, once the
    // copy is made.
    stbi_image_free(pixels);
    return true;
}

std::uint32_t ImageTexture::Pixel(int x, int y) const {
    // Outside the image the answer is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // In a texture 10 wide, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

Images::Images(World& world) : world_(world) {}
Images::~Images() = default;

ImageTexture* Images::LoadTexture(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error) {
    DecodedImage image;
    std::string why;
    if (!DecodeImage(bytes, image, why)) {
        if (error) *error = why;
        return nullptr;
    }
    auto texture = std::make_unique<ImageTexture>();
    texture->name = name;
    texture->kind = "texture";
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image.rgba);
    textures_.push_back(std::move(texture));
    // The list holds pointers, so its growth doesn't move the textures and the returned address
    // holds until Destroy or the end of this object.
    return textures_.back().get();
}

Sprite* Images::LoadSprite(std::span<const std::uint8_t> bytes, const std::string& name, Vector2 pivot,
                           std::string* error) {
    ImageTexture* texture = LoadTexture(bytes, name, error);
    if (!texture) return nullptr;
    return world_.Get<SpriteFactory>().Create(
        texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)}, pivot);
}

void Images::Destroy(Texture* texture) {
    // Compares addresses only, so null or a texture that isn't in the list removes nothing.
    std::erase_if(textures_, [texture](const auto& t) { return t.get() == texture; });
}

}  // namespace mma

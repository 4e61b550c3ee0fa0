// JPEG and PNG decoding into textures and sprites (world.Get<Images>()).
//
// A decoded texture keeps its pixels as RGBA, 8 bits a channel, rows from the top. An image that
// is damaged, not JPEG or PNG, or whose header claims more than kMaxImageSide pixels a side is
// refused before any pixel is decoded: the call gives null and an error text, and nothing else
// changes. Textures live until Destroy or the end of the world.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace mma {

class World;

inline constexpr int kMaxImageSide = 4096;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width x height x 4
};

// False, with the reason in `error`, for anything but a sound JPEG or PNG within the size limit.
bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& error);

class ImageTexture : public Texture {
public:
    std::vector<std::uint8_t> pixels;  // RGBA, rows from the top
    // The pixel at column x, row y from the top, as 0xRRGGBBAA.
    std::uint32_t Pixel(int x, int y) const;
};

class Images {
public:
    explicit Images(World& world);
    ~Images();

    // A new texture named `name`, or null (and `error`, when given) for a refused image.
    ImageTexture* LoadTexture(std::span<const std::uint8_t> bytes, const std::string& name,
                              std::string* error = nullptr);
    // A texture and a sprite of the whole image with its pivot at `pivot` (0..1 of each side).
    Sprite* LoadSprite(std::span<const std::uint8_t> bytes, const std::string& name, Vector2 pivot = {0.5f, 0.5f},
                       std::string* error = nullptr);
    // Frees a texture made here; its references read null from then on.
    void Destroy(Texture* texture);
    int count() const { return static_cast<int>(textures_.size()); }

private:
    World& world_;
    std::vector<std::unique_ptr<ImageTexture>> textures_;
};

}  // namespace mma

// What the desktop front end hands to the GPU for the UI: textured, coloured triangles in window pixels
// (origin top left, y down), grouped by texture, in drawing order. Built on the CPU so that it can be
// checked without a display.
#pragma once

#include <cstdint>
#include <vector>

namespace mma::desktop {

struct Vertex2D {
    float x = 0, y = 0;  // window pixels
    float u = 0, v = 0;  // texture coordinates, 0..1
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A texture the list refers to by index. `version` changes whenever `rgba` does, so the GPU side
// uploads it again only then.
struct TextureImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows from the top
    std::uint64_t version = 0;
};

inline constexpr int kWhiteTexture = -1;  // untextured: the vertex colour alone

struct DrawCommand {
    int texture = kWhiteTexture;  // index into the painter's textures, or kWhiteTexture
    std::uint32_t first = 0;      // first vertex
    std::uint32_t count = 0;      // vertices, a multiple of 3
};

struct DrawList {
    std::vector<Vertex2D> vertices;
    std::vector<DrawCommand> commands;

    // Keeps the capacity: a steady frame allocates nothing.
    void Clear() {
        vertices.clear();
        commands.clear();
    }
};

}  // namespace mma::desktop

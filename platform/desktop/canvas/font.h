// A TrueType font baked into glyph atlases, one per pixel size, on first use of that size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mma::desktop {

struct Glyph {
    // Box around the pen position on the baseline, in pixels (y down), and its place in the atlas (0..1).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

struct FontAtlas {
    int pixelSize = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows from the top
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    int texture = -1;  // the painter's texture index, set by the painter
    // The glyph of a code point, or of U+FFFD / '?' for one the atlas lacks.
    const Glyph& Find(std::uint32_t codepoint) const;

    struct Range {
        std::uint32_t first = 0, count = 0, offset = 0;
    };
    std::vector<Range> ranges;
    std::vector<Glyph> glyphs;
    std::uint32_t fallback = 0;  // index of the glyph drawn for missing code points
};

class Font {
public:
    // Largest size baked; bigger texts scale the glyphs of this one.
    static constexpr int kMaxBakedSize = 96;

    // False, with the reason, for a file that is missing or not a TrueType font.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !data_.empty(); }
    // The atlas of a pixel size (1 to kMaxBakedSize), baked on first use; null when not loaded.
    // `baked` is set when this call made it.
    FontAtlas* Atlas(int pixelSize, bool& baked);

private:
    std::vector<unsigned char> data_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo
    std::vector<std::unique_ptr<FontAtlas>> atlases_;  // by pixel size - 1
};

}  // namespace mma::desktop

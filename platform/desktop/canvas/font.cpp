/*
 * Reads a TrueType file into memory and turns it, through stb_truetype, into a coverage bitmap and
 * glyph table per pixel size. Load has to succeed first: it keeps the file's bytes, which both the
 * parsed font info and later bakes read from. Atlas then bakes a size on demand and caches it, and
 * code points are looked up in the result with Find. Loading another font drops the cached sizes.
 */
#include "platform/desktop/canvas/font.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace mma::desktop {

namespace {
// What the game's texts use: Latin with its accents, the common punctuation, the euro sign and the
// replacement character that stands in for everything else.
constexpr FontAtlas::Range kRanges[] = {
    {0x20, 0x5F, 0}, {0xA0, 0xE0, 0}, {0x2010, 0x18, 0}, {0x2030, 0x0B, 0}, {0x20AC, 1, 0}, {0xFFFD, 1, 0},
};
constexpr int kMaxAtlasSide = 4096;
}  // namespace

// Each range's glyphs sit in one run of the table, starting at its offset. U+00E9 lies in the
// second range (first 0xA0, offset 95), so its index is 95 + 73 = 168. The atlas must be baked,
// since the fallback indexes the same table.
const Glyph& FontAtlas::Find(std::uint32_t cp) const {
    for (const Range& r : ranges)
        if (cp >= r.first && cp < r.first + r.count) return glyphs[r.offset + (cp - r.first)];
    return glyphs[fallback];
}

// On failure the bytes stay empty, so loaded() is false and Atlas returns null, even if an earlier
// font had been loaded.
bool Font::Load(const std::string& path, std::string& error) {
    data_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = std::make_shared<stbtt_fontinfo>();
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), bytes.data(), offset)) {
        error = path + " is not a TrueType font";
        return false;
    }
    data_ = std::move(bytes);
    // stbtt_fontinfo points into the bytes, which moved without reallocating.
    info->data = data_.data();
    info_ = info;
    // Pointers handed out by Atlas for the previous font dangle from here on.
    atlases_.clear();
    return true;
}

FontAtlas* Font::Atlas(int pixelSize, bool& baked) {
    baked = false;
    if (!loaded()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > kMaxBakedSize) pixelSize = kMaxBakedSize;
    if (atlases_.size() < static_cast<std::size_t>(kMaxBakedSize)) atlases_.resize(kMaxBakedSize);
    auto& slot = atlases_[static_cast<std::size_t>(pixelSize - 1)];
    if (slot) return slot.get();

    auto* info = static_cast<stbtt_fontinfo*>(info_.get());
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    // The em-based scale matches STBTT_POINT_SIZE below, so the line metrics and the glyph boxes
    // agree.
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->descent = static_cast<float>(descent) * scale;
    atlas->lineGap = static_cast<float>(gap) * scale;

    std::uint32_t total = 0;
    for (FontAtlas::Range r : kRanges) {
        r.offset = total;
        atlas->ranges.push_back(r);
        total += r.count;
    }
    // Must not be resized after this: the pack ranges hold pointers into it.
    std::vector<stbtt_packedchar> packed(total);
    std::vector<stbtt_pack_range> ranges;
    for (const FontAtlas::Range& r : atlas->ranges) {
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = static_cast<int>(r.count);
        pr.chardata_for_range = packed.data() + r.offset;
        ranges.push_back(pr);
    }

    // The smallest square-ish atlas the glyphs fit in.
    int w = 128, h = 128;
    bool done = false;
    // Sizes go 128x128, 256x128, 256x256 and so on. The width always doubles first, so testing it
    // alone bounds both sides. The bitmap is zeroed for each try because a failed one may leave
    // glyphs behind.
    while (!done && w <= kMaxAtlasSide) {
        atlas->coverage.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_pack_context pc;
        if (stbtt_PackBegin(&pc, atlas->coverage.data(), w, h, 0, 1, nullptr)) {
            done = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
            stbtt_PackEnd(&pc);
        }
        if (!done) (w == h ? w : h) *= 2;
    }
    if (!done) return nullptr;
    atlas->width = w;
    atlas->height = h;
    atlas->glyphs.resize(total);
    for (std::uint32_t i = 0; i < total; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = atlas->glyphs[i];
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.u0 = static_cast<float>(p.x0) / static_cast<float>(w);
        g.v0 = static_cast<float>(p.y0) / static_cast<float>(h);
        g.u1 = static_cast<float>(p.x1) / static_cast<float>(w);
        g.v1 = static_cast<float>(p.y1) / static_cast<float>(h);
        g.advance = p.xadvance;
    }
    // Relies on U+FFFD being the last entry of kRanges. The '?' index below, 31, relies on the
    // first range starting at 0x20 with offset 0.
    atlas->fallback = atlas->ranges.back().offset;  // U+FFFD
    if (!stbtt_FindGlyphIndex(info, 0xFFFD)) atlas->fallback = '?' - 0x20;
    baked = true;
    slot = std::move(atlas);
    return slot.get();
}

}  // namespace mma::desktop

/*
 * Walks UTF-8 text one character at a time to repair, measure or cut it. Decode does the checking
 * and returns 0 for bad bytes; its callers then step one byte on, so their loops still move
 * forward.
 */
#include "platform/ui/utf16.h"

namespace mma {

namespace {
// The code point at `at` and its byte length; length 0 when the bytes there are not valid UTF-8.
std::size_t Decode(std::string_view s, std::size_t at, char32_t& cp) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(at);
    std::size_t n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return 0;
        // E2 82 AC starts as 2, becomes 2 << 6 | 2 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
        cp = (cp << 6) | (b(at + i) & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t n = Decode(text, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t Utf8CharLength(std::string_view utf8, std::size_t at) {
    char32_t cp;
    std::size_t n = Decode(utf8, at, cp);
    return n == 0 ? 1 : n;
}

int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = Utf8CharLength(utf8, i);
        // Four bytes mean a code point from 0x10000 up, which UTF-16 writes as a pair.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string TruncateUtf16(std::string_view utf8, int limit) {
    if (limit <= 0) return std::string(utf8);
    int units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = Utf8CharLength(utf8, i);
        int u = n == 4 ? 2 : 1;
        // With limit 3, two emoji of 2 units each keep the first alone.
        if (units + u > limit) break;
        units += u;
        i += n;
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace mma

/*
 * Finds a movie's length by walking the boxes of the file: the top-level moov box, then the mvhd
 * box inside it, then two numbers at fixed places in mvhd. ReadBox checks a box against its
 * container before FindChild steps over it, so the walk stays inside the file and moves forward
 * with each step. A failed read or check gives an empty result.
 */
#include "platform/media/mp4_duration.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace mma {

namespace {

bool ReadBytes(std::ifstream& in, std::uint64_t at, unsigned char* out, std::size_t n) {
    // A short read leaves the stream failed, and seekg would then do nothing, so the flags are
    // cleared first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

// The first byte is the highest: 00 00 02 58 gives 600. With n above 8 the leading bytes would be
// shifted out.
std::uint64_t BigEndian(const unsigned char* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

struct Box {
    std::string type;
    std::uint64_t start = 0;    // of the box
    std::uint64_t payload = 0;  // of its contents
    std::uint64_t end = 0;
};

// The box at `at`, inside [at, limit); nothing when its header or size does not fit.
std::optional<Box> ReadBox(std::ifstream& in, std::uint64_t at, std::uint64_t limit) {
    // The order matters: with limit below at, the unsigned difference would wrap to a huge number.
    if (limit < at || limit - at < 8) return std::nullopt;
    unsigned char h[16];
    if (!ReadBytes(in, at, h, 8)) return std::nullopt;
    std::uint64_t size = BigEndian(h, 4);
    Box b{std::string(reinterpret_cast<char*>(h + 4), 4), at, at + 8, 0};
    // A size of 1 says that the real size follows as 8 more bytes, so the header is 16 bytes long
    // and the payload starts later.
    if (size == 1) {
        if (limit - at < 16 || !ReadBytes(in, at + 8, h + 8, 8)) return std::nullopt;
        size = BigEndian(h + 8, 8);
        b.payload = at + 16;
    } else if (size == 0) {
        size = limit - at;  // to the end of its container
    }
    // The size includes the header, so a smaller one is refused; a size of 0 to 7 could otherwise
    // stall the walk. Comparing with limit - at avoids the overflow that at + size could have.
    if (size < b.payload - at || size > limit - at) return std::nullopt;
    b.end = at + size;
    return b;
}

std::optional<Box> FindChild(std::ifstream& in, std::uint64_t from, std::uint64_t limit, const char* type) {
    // Bounded: a file of many tiny boxes is not worth walking to its end.
    constexpr int kMaxBoxes = 100000;
    std::uint64_t at = from;
    for (int i = 0; i < kMaxBoxes && at < limit; ++i) {
        auto box = ReadBox(in, at, limit);
        if (!box) return std::nullopt;
        if (box->type == type) return box;
        at = box->end;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadMp4Duration(const std::filesystem::path& file) {
    std::error_code ec;
    auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    auto moov = FindChild(in, 0, fileSize, "moov");
    if (!moov) return std::nullopt;
    auto mvhd = FindChild(in, moov->payload, moov->end, "mvhd");
    if (!mvhd) return std::nullopt;
    unsigned char p[32];
    std::uint64_t room = mvhd->end - mvhd->payload;
    if (room < 4 || !ReadBytes(in, mvhd->payload, p, 4)) return std::nullopt;
    const int version = p[0];
    std::uint64_t timescale = 0, duration = 0;
    // Version 1 stores two 8-byte dates after the 4 bytes of version and flags, so the timescale
    // sits at 4 + 8 + 8 = 20. Version 0 has 4-byte dates, which puts it at 12.
    if (version == 1) {
        if (room < 32 || !ReadBytes(in, mvhd->payload, p, 32)) return std::nullopt;
        timescale = BigEndian(p + 20, 4);
        duration = BigEndian(p + 24, 8);
    } else if (version == 0) {
        if (room < 20 || !ReadBytes(in, mvhd->payload, p, 20)) return std::nullopt;
        timescale = BigEndian(p + 12, 4);
        duration = BigEndian(p + 16, 4);
    } else {
        return std::nullopt;
    }
    // All ones means "unknown" in the format.
    if (timescale == 0 || duration == UINT64_MAX || (version == 0 && duration == 0xFFFFFFFFu)) return std::nullopt;
    // The duration counts ticks and the timescale is ticks per second: 1500 at 600 gives 2.5
    // seconds.
    return static_cast<double>(duration) / static_cast<double>(timescale);
}

}  // namespace mma

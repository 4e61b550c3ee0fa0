/*
 * Splits a save address at its first "?" into a file and an optional tag, and checks both parts
 * with the same name rule before either is used.
 */
#include "platform/store/save_address.h"

namespace mma {

namespace {
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kTagMark = "?tag=";
}  // namespace

bool IsSafeStoreName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // As a signed char, a UTF-8 byte of 0x80 or more would be negative and be refused as a
        // control character.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == '?') return false;
    }
    return true;
}

std::optional<SaveAddress> ParseSaveAddress(std::string_view address) {
    SaveAddress parsed;
    std::size_t mark = address.find('?');
    // With no "?", mark is npos and this takes the whole address.
    std::string_view file = address.substr(0, mark);
    if (!IsSafeStoreName(file)) return std::nullopt;
    parsed.file = std::string(file);
    if (mark == std::string_view::npos) return parsed;
    if (address.substr(mark, kTagMark.size()) != kTagMark) return std::nullopt;
    // For "A.txt?tag=B?c" the tag is "B?c", refused for its second "?"; an empty tag fails the
    // same check.
    std::string_view tag = address.substr(mark + kTagMark.size());
    if (!IsSafeStoreName(tag)) return std::nullopt;
    parsed.tag = std::string(tag);
    parsed.hasTag = true;
    return parsed;
}

std::string PrintableAddress(std::string_view address) {
    constexpr std::size_t kShown = 80;
    std::string out;
    for (char c : address.substr(0, kShown)) {
        auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    if (address.size() > kShown) out += "...";
    return out;
}

}  // namespace mma

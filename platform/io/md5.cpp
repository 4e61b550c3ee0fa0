/*
 * Hashes a byte span in one library call to the raw 16-byte digest; both hex forms build on that,
 * the text one by viewing its characters as bytes.
 */
#include "platform/io/md5.h"

#include <openssl/evp.h>

namespace mma {

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t b : Md5(bytes)) {
        // High half first, so the byte 0x3f becomes "3f".
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace mma

// MD5 digests (OpenSSL's libcrypto). For ids and checks of content, never for security.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mma {

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::span<const std::uint8_t> bytes);
std::string Md5Hex(std::string_view text);

}  // namespace mma

// Text lengths as the engine's text controls count them: in UTF-16 code units, so a character
// outside the Basic Multilingual Plane (most emoji) counts 2. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace mma {

// Each byte that does not start a valid UTF-8 sequence (overlong forms and surrogates included)
// becomes U+FFFD, so a damaged text never reaches a control half-decoded.
std::string SanitizeUtf8(std::string_view text);
// Code units of a valid UTF-8 text.
int Utf16Length(std::string_view utf8);
// The longest prefix of whole characters within `limit` units; a character that would be cut in
// two is left out whole. A limit of 0 or less keeps everything.
std::string TruncateUtf16(std::string_view utf8, int limit);
// The byte length of the character starting at `at` (1 for a bad byte).
std::size_t Utf8CharLength(std::string_view utf8, std::size_t at);

}  // namespace mma

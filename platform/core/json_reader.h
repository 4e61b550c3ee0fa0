// Parsing content JSON. nlohmann's reader takes its input a character at a time, which made the
// parse of the content most of a first scene load. The quick reader here takes, in one pass, the
// plain JSON content is written in (strings of ASCII with the short escapes, numbers that fit) and
// leaves any text with something else to nlohmann's: what a text parses to, or that it fails to
// parse, is nlohmann's answer either way.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace mma {

// The JSON of `text`; a discarded value when it is not valid JSON, as Json::parse(text, nullptr,
// false) gives.
nlohmann::json ParseJson(std::string_view text);

// The quick reader alone: false when the text holds something it leaves to nlohmann's reader (or
// is not valid JSON); `out` is then unspecified.
bool ParseJsonQuickly(std::string_view text, nlohmann::json& out);

}  // namespace mma

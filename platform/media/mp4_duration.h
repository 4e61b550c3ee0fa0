// The length of an MP4 (ISO base media) file from its movie header, without decoding anything.
#pragma once

#include <filesystem>
#include <optional>

namespace mma {

// Seconds, or nothing when the file cannot be read or has no readable movie header. Every box size is
// checked against the file, so a damaged or hostile file only gives nothing.
std::optional<double> ReadMp4Duration(const std::filesystem::path& file);

}  // namespace mma

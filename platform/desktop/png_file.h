// PNG files of RGBA pixels (rows from the top), for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mma::desktop {

// Written beside the target and renamed over it, so a failed write never leaves half a file.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// False with the reason for a missing or damaged file.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace mma::desktop

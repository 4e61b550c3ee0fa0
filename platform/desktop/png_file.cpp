/*
 * Writes and reads RGBA images as PNG files through the stb libraries, whose code is compiled
 * privately into this unit by the macros below.
 */
#include "platform/desktop/png_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace mma::desktop {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Extra bytes are ignored, but too few would make the encoder read past the end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no pixels to write";
        return false;
    }
    const std::string partial = path + ".part";
    if (!stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::remove(partial.c_str());
        error = "cannot write " + path;
        return false;
    }
    std::error_code ec;
    // Renaming last means that the target keeps its old content until the new image is complete.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::remove(partial.c_str());
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error) {
    int channels = 0;
    // Asking for 4 channels makes the decoder add opaque alpha where the file has none, so the
    // size below holds for any PNG.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = std::string("cannot read ") + path + ": " + stbi_failure_reason();
        return false;
    }
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace mma::desktop

// A colour filter over a camera's image: hue turn, contrast, brightness and saturation. The
// renderer hands each rendered image to OnRenderImage and draws it through the material it gets
// back (pass 0); FilterPixel is what the filter shader does to one pixel.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/media/material.h"

namespace mma {

class ImageFilter : public Component {
public:
    static constexpr const char* kHueCos = "_HueCos";
    static constexpr const char* kHueSin = "_HueSin";
    static constexpr const char* kHueVector = "_HueVector";
    static constexpr const char* kContrast = "_Contrast";
    static constexpr const char* kBrightness = "_Brightness";
    static constexpr const char* kSaturation = "_Saturation";
    static constexpr const char* kScrRes = "_ScrRes";

    int Hue = 0;  // degrees
    float Contrast = 0;
    float Brightness = 0;
    float Saturation = 0;
    std::string Shader;  // the filter shader's name; none: no filter
    std::unique_ptr<Material> material;  // made at Start, owned here, never saved

    ImageFilter() = default;
    // A copy makes its own material at its own Start.
    ImageFilter(const ImageFilter& other);

    void Awake() override;
    void Start() override;
    // Sets the material's properties for this image; returns the material to draw `source` into
    // `destination` with, or null (no shader) to copy it unchanged.
    Material* OnRenderImage(Texture* source, Texture* destination);

    static Color FilterPixel(Color pixel, const Material& material);

private:
    float screenWidth_ = 0;
    float screenHeight_ = 0;
};

}  // namespace mma

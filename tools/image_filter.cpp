#include "tools/image_filter.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(ImageFilter, "ImageFilter");

ImageFilter::ImageFilter(const ImageFilter& o)
    : Component(o), Hue(o.Hue), Contrast(o.Contrast), Brightness(o.Brightness), Saturation(o.Saturation),
      Shader(o.Shader) {}

// The screen size is taken once, as the filter has always done; a later change of the window's
// size does not reach it.
void ImageFilter::Awake() {
    screenWidth_ = static_cast<float>(world().screen().width);
    screenHeight_ = static_cast<float>(world().screen().height);
}

void ImageFilter::Start() {
    if (Shader.empty()) {
        material.reset();
        return;
    }
    material = std::make_unique<Material>();
    material->name = "ImageFilter";
    material->shader = Shader;
}

Material* ImageFilter::OnRenderImage(Texture*, Texture*) {
    if (!material) return nullptr;
    const float radians = static_cast<float>(Hue) * Mathf::Deg2Rad;
    material->SetFloat(kHueCos, std::cos(radians));
    material->SetFloat(kHueSin, std::sin(radians));
    material->SetVector(kHueVector, {0.57735f, 0.57735f, 0.57735f, 0});
    material->SetFloat(kContrast, Contrast + 1);
    material->SetFloat(kBrightness, Brightness * 0.5f);
    material->SetFloat(kSaturation, Saturation + 1);
    material->SetVector(kScrRes, {screenWidth_ > 0 ? 1 / screenWidth_ : 0, screenHeight_ > 0 ? 1 / screenHeight_ : 0,
                                  0, 0});
    return material.get();
}

// The hue turns about the grey axis (Rodrigues' rotation), then saturation pulls towards the
// pixel's luminance, contrast pushes away from mid grey and brightness adds; alpha is kept.
Color ImageFilter::FilterPixel(Color pixel, const Material& m) {
    const float c = m.GetFloat(kHueCos), s = m.GetFloat(kHueSin);
    const ShaderVector k = m.GetVector(kHueVector);
    const Vector3 axis{k.x, k.y, k.z};
    const Vector3 v{pixel.r, pixel.g, pixel.b};
    Vector3 turned = v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1 - c));
    const float luminance = Vector3::Dot(turned, {0.2126f, 0.7152f, 0.0722f});
    const float saturation = m.GetFloat(kSaturation);
    const float contrast = m.GetFloat(kContrast);
    const float brightness = m.GetFloat(kBrightness);
    auto channel = [&](float value) {
        value = luminance + (value - luminance) * saturation;
        value = (value - 0.5f) * contrast + 0.5f + brightness;
        return Mathf::Clamp01(value);
    };
    return {channel(turned.x), channel(turned.y), channel(turned.z), pixel.a};
}

}  // namespace mma

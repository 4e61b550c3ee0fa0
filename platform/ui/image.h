// A UI image of a sprite, with the fill the bars use.
#pragma once

#include <cmath>

#include "platform/core/resources.h"
#include "platform/ui/graphic.h"

namespace mma {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// Reads like a float field; every write is kept within 0 to 1 (a value that is not a number
// becomes 0), as the engine's fill amount is.
class FillAmount {
public:
    FillAmount& operator=(float v) {
        value_ = std::isnan(v) ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v));
        return *this;
    }
    operator float() const { return value_; }

private:
    float value_ = 1;
};

class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillAmount fillAmount;
    bool preserveAspect = false;
};

}  // namespace mma

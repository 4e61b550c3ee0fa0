// A UI image of a whole texture (a downloaded picture, a video frame).
#pragma once

#include "platform/core/resources.h"
#include "platform/ui/graphic.h"

namespace mma {

class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace mma

// A light as state: the scenes set it, the game switches and tints it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
};

}  // namespace mma

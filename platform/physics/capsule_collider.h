#pragma once

#include "platform/physics/collider.h"

namespace mma {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   // end to end, the caps included
    int direction = 1;  // the local axis it lies along: 0 x, 1 y, 2 z

protected:
    WorldShape ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
    Sizes sizes() const override { return {radius, height, static_cast<float>(direction)}; }
};

}  // namespace mma

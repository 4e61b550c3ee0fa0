/*
 * A collider described by one unscaled radius, which fills the first size slot.
 */
#pragma once

#include "platform/physics/collider.h"

namespace mma {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    WorldShape ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
    Sizes sizes() const override { return {radius, 0, 0}; }
};

}  // namespace mma

/*
 * A box collider whose sizes() must cover whatever ShapeAt reads, since Collider reuses its kept
 * shape while they match.
 */
#pragma once

#include "platform/physics/collider.h"

namespace mma {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

protected:
    WorldShape ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
    Sizes sizes() const override { return {size.x, size.y, size.z}; }
};

}  // namespace mma

#pragma once

#include "platform/physics/collider.h"

namespace mma {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

protected:
    WorldShape ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
};

}  // namespace mma

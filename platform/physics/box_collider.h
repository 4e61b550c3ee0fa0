#pragma once

#include "platform/physics/collider.h"

namespace mma {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    WorldShape worldShape() const override;
};

}  // namespace mma

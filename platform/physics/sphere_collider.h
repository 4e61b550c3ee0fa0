#pragma once

#include "platform/physics/collider.h"

namespace mma {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape worldShape() const override;
};

}  // namespace mma

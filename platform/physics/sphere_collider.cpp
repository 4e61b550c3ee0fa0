#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(SphereCollider, "SphereCollider");

WorldShape SphereCollider::worldShape() const {
    Vector3 s = transform()->lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(transform()->TransformPoint(center), radius * scale);
}

}  // namespace mma

/*
 * Turns a collider's local radius and its object's scale into a world-space sphere.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(SphereCollider, "SphereCollider");

WorldShape SphereCollider::ShapeAt(Vector3 c, Quaternion, Vector3 s) const {
    // The largest absolute axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(c, radius * scale);
}

}  // namespace mma

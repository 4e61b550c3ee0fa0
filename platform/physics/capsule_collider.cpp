/*
 * Builds the world capsule as a segment between its two cap centres plus a radius, from absolute
 * scales so mirroring changes neither.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CapsuleCollider, "CapsuleCollider");

WorldShape CapsuleCollider::ShapeAt(Vector3 c, Quaternion rotation, Vector3 s) const {
    float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    int axis = direction >= 0 && direction <= 2 ? direction : 1;
    Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    float cross = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = radius * cross;
    // At unit scale, height 2 and radius 0.5 give 0.5; a height under the diameter gives 0, a
    // sphere.
    float half = std::max(0.0f, height * scale[axis] * 0.5f - r);
    Vector3 along = rotation * local * half;
    return WorldShape::Capsule(c - along, c + along, r);
}

}  // namespace mma

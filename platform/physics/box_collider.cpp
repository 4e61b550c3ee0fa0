/*
 * Builds the world box from size times the transform's scale, halved because WorldShape::Box takes
 * half extents.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(BoxCollider, "BoxCollider");

WorldShape BoxCollider::ShapeAt(Vector3 c, Quaternion rotation, Vector3 scale) const {
    Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    return WorldShape::Box(c, rotation, half);
}

}  // namespace mma

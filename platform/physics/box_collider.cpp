#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(BoxCollider, "BoxCollider");

WorldShape BoxCollider::worldShape() const {
    Vector3 half = Vector3::Scale(size, transform()->lossyScale()) * 0.5f;
    return WorldShape::Box(transform()->TransformPoint(center), transform()->rotation(), half);
}

}  // namespace mma

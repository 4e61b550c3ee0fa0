/*
 * Ties a body to its object's transform and the world's physics service. Position and rotation are
 * read and written straight through the transform, while a force only changes the velocity, which
 * Constrain filters. Enabling and disabling add the body to physics and remove it.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Rigidbody, "Rigidbody");

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::MovePosition(Vector3 p) { transform()->SetPosition(p); }
void Rigidbody::MoveRotation(Quaternion q) { transform()->SetRotation(q); }

void Rigidbody::AddForce(Vector3 force) {
    // The negated test also turns away a NaN mass, which a mass <= 0 test would let through.
    if (isKinematic || !(mass > 0)) return;
    // With a 0.02 step, a force of 10 on mass 2 adds 0.1.
    Vector3 dv = force * (world().time().fixedDeltaTime / mass);
    if (!std::isfinite(dv.x) || !std::isfinite(dv.y) || !std::isfinite(dv.z)) return;
    // Constraining the sum, not just the change, also clears velocity already held along a frozen
    // axis.
    velocity = Constrain(velocity + dv);
}

Vector3 Rigidbody::Constrain(Vector3 m) const {
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionX)) m.x = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionY)) m.y = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionZ)) m.z = 0;
    return m;
}

// The colliders keep the body they found until the world's bodies change.
void Rigidbody::Awake() { world().Get<Physics>().BodiesChanged(); }

void Rigidbody::OnEnable() { world().Get<Physics>().Add(this); }

void Rigidbody::OnDisable() {
    if (auto* physics = world().TryGet<Physics>()) physics->Remove(this);
}

void Rigidbody::OnDestroy() {
    if (auto* physics = world().TryGet<Physics>()) physics->BodiesChanged();
}

}  // namespace mma

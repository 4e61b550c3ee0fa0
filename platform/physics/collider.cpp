#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace mma {

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { world().Get<Physics>().Add(this); }

void Collider::OnDisable() {
    if (auto* physics = world().TryGet<Physics>()) physics->Remove(this);
}

}  // namespace mma

// Two small reactions of the ring: a volume that sets the first fighter entering it on fire, and
// the cage's rattle when a fighter's body hits it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class StartFireHim : public Component {
public:
    Ref<GameObject> ToFireGO;               // the fire effect attached to the fighter
    std::vector<Ref<GameObject>> FireGO;    // further fire effects, each with a particle system
    Vector3 LocalFirePos;
    Ref<GameObject> SpawnFireGO;
    Ref<GameObject> OpponentGO;
    bool NoMoreAction = false;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

// On a cage part with a solid collider and a PlaySingleAudio. The fighters' body colliders are
// triggers, so their touch arrives as a trigger contact; a solid body's as a collision.
class CageHitSound : public Component {
protected:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Rattle(GameObject* other);
};

}  // namespace mma

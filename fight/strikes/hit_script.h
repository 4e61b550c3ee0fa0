// A limb's trigger: armed by its striker's strike event, it lands at most one hit on the other
// fighter's body collider.
#pragma once

#include "platform/core/component.h"

namespace mma {

class InputScript;
class HealthScript;

class HitScript : public Component {
public:
    Ref<mma::InputScript> InputScript;
    Ref<HealthScript> otherHealthScript;
    bool AI_Bool = false;
    bool HitCheckBool = false;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace mma

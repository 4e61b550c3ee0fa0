// The trigger volume at the ring's centre: how many fighters stand inside it.
#pragma once

#include "platform/core/component.h"

namespace mma {

class MidPosition : public Component {
public:
    int PlayersInTheRing = 0;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace mma

// Spins a pick-up of the ball sample about its own axes.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Rotator : public Component {
public:
    void Update() override;
};

}  // namespace mma

// Moves its object by a fixed step each frame, whatever the frame time or the time scale.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Move : public Component {
public:
    Vector3 motion{0, 0, 1};

    void Update() override;
};

}  // namespace mma

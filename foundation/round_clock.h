// What the settings panel asks of the fight's round clock: its speed, in clock-seconds per second
// of play. The fight's clock derives from this, so the foundation need not know the fight.
#pragma once

#include "platform/core/component.h"

namespace mma {

class RoundClock : public Component {
public:
    float SpeedTime = 2.5f;
};

}  // namespace mma

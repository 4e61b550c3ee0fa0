// Shows a ground button now and then: at each interval a draw decides whether it appears.
#pragma once

#include "platform/core/component.h"

namespace mma {

class RandomGround : public Component {
public:
    float RandomTimer = 0;
    float Interval = 1;
    float RandomRangePercentage = 0;  // chance in percent
    Ref<GameObject> GroundBtnGO;

    void Update() override;
};

}  // namespace mma

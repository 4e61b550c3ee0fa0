// The decision after the third round, on the logic object: the round points add up here.
#pragma once

#include "platform/core/component.h"

namespace mma {

class WinningByPoints : public Component {
public:
    int Player1Points = 0, Player2Points = 0;  // ten-point scores of the rounds scored so far
};

}  // namespace mma

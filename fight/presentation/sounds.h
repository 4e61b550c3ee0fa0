// The fight's sound set: which starting and between-rounds sounds play.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Sounds : public Component {
public:
    bool MuayThaiStartBool = false;  // a middleweight player fights to the Muay Thai sounds
};

}  // namespace mma

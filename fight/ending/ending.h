// The end of a fight on the logic object.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Ending : public Component {
public:
    bool BigCelebrationBool = true;  // false when a heavyweight fights
};

}  // namespace mma

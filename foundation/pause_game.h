// The pause buttons of the fight.
#pragma once

#include "platform/core/component.h"

namespace mma {

class pauseGame : public Component {
public:
    void PauseGame();
    void ReturnGame();
};

}  // namespace mma

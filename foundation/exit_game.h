// Quitting the game, and restarting the fight from the same keys and game mode.
#pragma once

#include "platform/core/component.h"

namespace mma {

class EXITgame : public Component {
public:
    void ExitGame();
    // Loads the fight again at once; the time scale is left as it is.
    void RestartLevel();
};

}  // namespace mma

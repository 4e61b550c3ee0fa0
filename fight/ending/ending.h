// The end of a fight on the logic object.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Ending : public Component {
public:
    // How the fight ended and who won: the finishing hit sets them before the ending starts.
    bool Player1WinsBool = false;
    bool KO_Bool = false;
    bool TKO_Bool = false;
    bool WinnerBySubmission = false;
    bool EndingOnGroundBool = false;
    bool BigCelebrationBool = true;  // false when a heavyweight fights
    int LastPunchInt = 0;            // the finishing attack number (0 for a decision)
};

}  // namespace mma

// The decision after the third round, on the logic object: the round points add up here and the
// fight goes to the player on equal totals.
#pragma once

#include "platform/core/component.h"
#include "platform/sequence/sequence.h"

namespace mma {

class WinningByPoints : public Component {
public:
    int Player1Points = 0, Player2Points = 0;  // ten-point scores of rounds 1 and 2
    Ref<GameObject> Player1, Player2, SoundsGO, MiniGameGO, WinBoardGO, JoyStickGO;

    // Stops the fight, copies the totals to the board and hands over to the end sequence.
    void WinPoints();

private:
    Sequence DelayLogo();
    bool decided_ = false;
};

}  // namespace mma

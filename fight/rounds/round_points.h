// The scoreboard of the rounds, on the logic object: ten points to a round's winner, nine to the
// loser, written on the board and added to the decision's totals.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace mma {

class Text;

class RoundPoints : public Component {
public:
    std::vector<Ref<Text>> RoundsTextPlayer1, RoundsTextPlayer2;  // one per round
    Ref<GameObject> ScoreBoardGO;
    int RoundCounter = 0;  // rounds scored so far, at most 3

    void CalcRoundText2(bool Player1WinTheRoundBool);
};

}  // namespace mma

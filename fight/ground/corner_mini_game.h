// The tap mini-game of clinches, takedowns and holds: the values the set-up gives it (the human's
// hold damages, the multiplayer start levels). Its contests come with the ground game.
#pragma once

#include "platform/core/component.h"

namespace mma {

class CornerMiniGame : public Component {
public:
    bool TutorialBool = false;
    bool Multiplayerbool = false;
    float ArmbarDmg_P1 = 0, KneeBarDmg_P1 = 0, GuitineDmg_P1 = 0;
    float ArmbarDmg_P2 = 0, KneeBarDmg_P2 = 0, GuitineDmg_P2 = 0;
    int I_TackledownCounter = 0;
    int PlayerGetTackledContinue_Counter = 0;
    int Player_On_Ground_Counter = 4;
    int AI_TackleStrength = 1;
    // A submission's tap contest is running: the human's hold, the opponent's hold.
    bool Player1_DMG_MiniGame = false, Player2_DMG_MiniGame = false;
};

}  // namespace mma

// What the results board reads of a mission template (modes' MissionPrefab, on each template of the
// resource folder "Missions"; the template's name is the mission's id). The board finds the
// templates through the resources and never includes modes/.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace mma {

// A mission's conditions, streak and rewards; texts empty and numbers 0 where it sets none.
struct MissionTerms {
    bool WinningBy_KO_Bool = false;
    bool WinningBy_Points_Bool = false;
    bool WinningBy_Submission_Bool = false;
    std::string YourFighterName, OpponentName;
    float Your_TotalStrength_Advantage = 0;
    float PercentageMoreHits = 0;
    bool In_A_Row = false;
    int Wins_In_A_Row = 0;
    int RewardGold = 0, RewardBoost = 0, RewardAbiilityPoints = 0;
};

class MissionTemplate : public Component {
public:
    // Set the category's and the game mode's names (CategoryName, GameModeName).
    virtual void CatetegoryFunc() = 0;
    virtual void Game_Modes() = 0;
    virtual const std::string& CategoryName() const = 0;
    virtual const std::string& GameModeName() const = 0;
    virtual MissionTerms Terms() const = 0;
};

}  // namespace mma

// A mission: the component on each template of the resource folder "Missions" (the template's name
// is the mission's id and its progress tag in "MissionName.txt"). The results board checks the
// missions after every fight; the missions list shows the next one of each category.
#pragma once

#include <string>

#include "foundation/mission_template.h"

namespace mma {

class MissionPrefab : public MissionTemplate {
public:
    enum class Catetegory { QuickFight = 0, Tournament = 1, Challanges = 2, Special = 3, Multiplayer = 4 };
    enum class GameMode {
        None = 0,
        Career,
        QuickFight,
        LW_Challenge,
        MW_Challenge,
        HW_Challenge,
        Rumble_Challenge,
        LW_Tournament,
        MW_Tournament,
        HW_Tournament,
        Rumble_Tournament,
        Multiplayer
    };

    Catetegory category = Catetegory::QuickFight;
    std::string MissionName;  // kept in the template; the game goes by the template's name
    std::string MissionText;
    bool WinningBy_Submission_Bool = false;
    bool WinningBy_KO_Bool = false;
    bool WinningBy_Points_Bool = false;
    GameMode gamemode = GameMode::None;
    std::string YourFighterName, OpponentName;
    float Your_TotalStrength_Advantage = 0;
    float PercentageMoreHits = 0;
    bool In_A_Row = false;
    int Wins_In_A_Row = 0;
    int RewardGold = 0, RewardBoost = 0, RewardAbiilityPoints = 0;
    std::string CatergoryString;
    std::string GameModeString;

    // The member names, in order; a value outside them leaves the text as it was.
    static const char* const kCategoryNames[5];
    static const char* const kGameModeNames[12];

    void CatetegoryFunc() override;
    void Game_Modes() override;
    const std::string& CategoryName() const override { return CatergoryString; }
    const std::string& GameModeName() const override { return GameModeString; }
    MissionTerms Terms() const override;
};

}  // namespace mma

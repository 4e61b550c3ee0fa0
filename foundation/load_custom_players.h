// The player's owned fighters that the club and the fighter-choice screens offer, each a copy of
// its template with its record loaded, built when the screen's object is made.
#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace mma {

class FighterStats;

class LoadCustomPlayers : public Component {
public:
    std::vector<Ref<GameObject>> All_MY_Fighters;
    std::vector<Ref<GameObject>> All_MY_Avaible_Fighters;
    std::vector<Ref<GameObject>> All_MY_Avaible_CustomFighters;

    void Awake() override;

    // Owned, not the multiplayer or middleweight slot, and not a heavyweight template.
    static bool Offered(World& world, const FighterStats& fighter);
};

}  // namespace mma

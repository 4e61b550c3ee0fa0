// The main menu's quick fight, until the fight selection screen exists: it does what that screen
// does on the way into a fight (the mode, "Player1", "Player2") and loads the fight scene.
#pragma once

#include <string>
#include <vector>

#include "foundation/load_level.h"
#include "platform/core/game_object.h"

namespace mma {

inline constexpr const char* kFightSceneName = "Zorvat_GameScene";

// The stock fighters: the "Fighters/" templates without the player's slots and the downloaded opponent.
std::vector<std::string> StockRoster(World& world);

class QuickFightStart : public Component {
public:
    Ref<LoadLevel> Loader;

    // The player keeps a fighter "Player1" already names; otherwise, and for the opponent, the
    // world's random picks from the stock roster (the two never the same).
    void StartQuickFight();
};

}  // namespace mma

// The player's move tables on the fight's logic object: the damage table by attack number, the
// special moves the buttons hand out (with their sprites on the opponent's HealthScript, whose
// damage intake deals the player's buttons), takedowns, submissions and ground strikes. Called by the
// set-up after the player's build.
#pragma once

#include <vector>

#include "fight/setup/move_tables.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace mma {

class FighterStats;
class InputScript;
class Tackle;
class HealthScript;

class Load_Moves : public Component {
public:
    Ref<GameObject> CornerMiniGame_GO;
    std::vector<MoveCopy> All_Moves;  // the stock variant's copies; discarded after its build
    std::vector<MoveCopy> MY_Punches;
    std::vector<MoveCopy> My_Kicks;
    std::vector<MoveCopy> My_TakeDowns;
    std::vector<MoveCopy> My_Submissions;
    std::vector<MoveCopy> My_GroundPunches;
    Ref<InputScript> Player1InputScript;
    Ref<Tackle> Player1TackleScript;
    Ref<HealthScript> player2HelathScript;
    float DamageMultiplicator = 0;

    // Stock templates, owned stock fighters and the tutorial fighter: fixed special moves.
    void Load_CustomFighter(FighterStats& fighter, GameObject* player, GameObject* opponent);
    // The player's created fighters: the moves of their fighting style.
    void Load_MY_Fighter(FighterStats& fighter, GameObject* player, GameObject* opponent);
    std::vector<MoveCopy>& Fisher_Yates_CardDeck_Shuffle(std::vector<MoveCopy>& list);

private:
    void Apply(PlayerMoveTables& tables, GameObject* player, GameObject* opponent);
};

}  // namespace mma

// A fighting style's template under "Styles/", named by the style's display text.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace mma {

class Fighting_Styles : public Component {
public:
    std::string FightingStyle;  // the style's name
    int SilverPrice = 0;
    bool AvaibleOnStart = false;  // unlocked without being bought
    bool Unlocked = false;        // set by the moves screen for the fighter it shows
    // Move templates (each carries `Moves`): stand-up moves from "MovesPrefab", ground moves from
    // "GroundPrefabs".
    std::vector<Ref<GameObject>> Standup_List;
    std::vector<Ref<GameObject>> Ground_List;
};

}  // namespace mma

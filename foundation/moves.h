// A move template (under "MovesPrefab" or "GroundPrefabs"). Its `Name` is also the tag of the move's
// level in the fighter's "ALL_MY_MOVES" list; `Attack_Int` is the attack number the fight deals.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace mma {

class Moves : public Component {
public:
    std::string Name;
    float BaseDamage = 0;
    int Attack_Int = 0;
    bool PunchBool = false;
    bool KickBool = false;
    bool ClinchBool = false;
    bool SubmissionBool = false;
    bool GroundPunchesBool = false;
    bool TakeDownBool = false;
};

}  // namespace mma

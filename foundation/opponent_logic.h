// What the tutorial sets on the opponent's combat logic (the fight's AICombat) between lessons:
// its on-the-ground and no-attacks flags, its tutorial mode, and whether it and its footwork run.
// The fight's opponent logic implements this, so the tutorial reaches it without seeing the fight.
#pragma once

#include "platform/core/game_object.h"

namespace mma {

class OpponentLogic {
public:
    virtual ~OpponentLogic() = default;
    virtual void SetGroundBool2(bool value) = 0;
    virtual void SetNoAttacksAIBool2(bool value) = 0;
    virtual void SetTutorialBool(bool value) = 0;
    // The combat logic itself, and its footwork.
    virtual void SetLogicEnabled(bool value) = 0;
    virtual void SetMovementEnabled(bool value) = 0;
};

// The opponent logic on a fighter object; null when it has none.
inline OpponentLogic* FindOpponentLogic(const GameObject* fighter) {
    if (!fighter) return nullptr;
    for (const auto& c : fighter->components())
        if (auto* logic = dynamic_cast<OpponentLogic*>(c.get())) return logic;
    return nullptr;
}

}  // namespace mma

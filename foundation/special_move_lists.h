// The special moves a fighter's strike component hands out, by attack number. The tutorial writes
// over the first entries of the player's lists after the fight's set-up; the fight's strike
// component implements this, so the tutorial reaches the lists without seeing the fight.
#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace mma {

class SpecialMoveLists {
public:
    virtual ~SpecialMoveLists() = default;
    virtual std::vector<int>& SuperPunches() = 0;
    virtual std::vector<int>& SuperKicks() = 0;
};

// The lists on a fighter object; null when it has none.
inline SpecialMoveLists* FindSpecialMoveLists(const GameObject* fighter) {
    if (!fighter) return nullptr;
    for (const auto& c : fighter->components())
        if (auto* lists = dynamic_cast<SpecialMoveLists*>(c.get())) return lists;
    return nullptr;
}

}  // namespace mma

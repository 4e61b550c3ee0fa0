// The loading screens' game tips: each showing takes the next tip of the fixed list, in turn.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace mma {

class RandomGameTips : public Component {
public:
    std::vector<std::string> TipList;

    void Awake() override;
    void Random_Tips();
};

}  // namespace mma

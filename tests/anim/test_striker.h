// The receiver of the test controller's events: a strike component in miniature.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace mma::test {

class TestStriker : public Component {
public:
    bool resetOnEnd = true;  // the end event writes "Attack" 0, as the game's strike component does
    std::vector<int> attacks;
    int ends = 0;
    int passivEnds = 0;

    void AttackFunction(int n) { attacks.push_back(n); }
    void EndOfAttack() {
        ++ends;
        if (resetOnEnd) GetComponent<Animator>()->SetInteger("Attack", 0);
    }
    void EndOfPassiv() { ++passivEnds; }
};

}  // namespace mma::test

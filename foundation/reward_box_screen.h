// The screens that offer a reward box (the career ladder every five stages, the daily reward on
// its fifth day) derive from this. The box reads the career's stage from it and reports its
// payment to it: a screen marks its box claimed when told, so a box is claimed only once it paid.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Unboxing;

class RewardBoxScreen : public Component {
public:
    int CurrentStageCounter = 0;  // the career fighter's stage (career ladder)
    int MaxStages = 130;

    // Called inside the payment's group of writes: what the screen stores here is kept with it.
    virtual void RewardBoxPaid(Unboxing& box) = 0;
};

}  // namespace mma

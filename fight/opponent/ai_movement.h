// The opponent's footwork and guard temperament.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace mma {

class AIMovement : public Component {
public:
    float Timer = 0;
    int RandomMovementInt = 0;
    Ref<Animator> AI_AnimC;
    Ref<GameObject> OtherPlayer;
    float Distance = 0;  // measured on every 5th frame
    int StepCounter = 0;
    int notEveryFrame = 0;
    float Add_ExtraTime = 0;
    float StartBlockChance = 0;
    bool DefensivBool = false, MediumDefensiv = false;
    float RandomDistance = 0;
    Ref<Transform> RingMiddle;
    float ringmiddleDistance = 0;
};

}  // namespace mma

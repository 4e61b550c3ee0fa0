// Touch input of the fight screen: swipes and taps in the strike area, the movement joystick and
// the guard.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Controller;

class TouchScript : public Component {
public:
    Ref<mma::Controller> Controller;
    Ref<Animator> PlayerAnimator;
    float minDistanceX = 0, minDistanceY = 0;
    Vector2 startPosAttack, StartVector2;
    Vector2 ScreenScaleV2;
    Vector2 EndVector2;
    Vector2 directionAttack;
    Vector2 JoyStickPos;
    float Distance = 0;  // joystick deflection, 0 to 1
    bool UpdateMovementPc = false;
    float DelayT = 0;
    bool Not_MovedJoystick = false;
    bool BlockOnce = false, blockingON = false;
    bool TutorialBool = false;
    Ref<GameObject> TutorialGO;
    bool No_Tutorial_Punches = false;
    bool No_BigSwipeBool = false;
};

}  // namespace mma

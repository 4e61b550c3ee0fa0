// The player's strike controller on the logic object: turns gestures, buttons and keys into
// attack numbers, takedowns and clinches.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Button;
class TouchScript;
class MidPosition;

class Controller : public Component {
public:
    Ref<Animator> PlayerAnimator;
    Ref<Animator> OtherPlayerAnimC;
    bool LastPunchLeftBool = false;
    bool NoPunchesKnockedOn = false;
    Ref<TouchScript> touchscript;
    Ref<GameObject> JoyStickGO;
    std::vector<Ref<GameObject>> Player1Collider;
    std::vector<Ref<GameObject>> Player2Collider;
    std::vector<int> TakeDownList;
    int GroundTakeDown_Counter = 0;
    Ref<GameObject> GroundBtnGO1, GroundBtnGO2, GroundBtnGO3;
    Ref<MidPosition> MidPositionScript;
    Ref<Transform> ClinchStayPos;
    bool ClinchPosFixBool = false;
    Vector3 SmoothV;
    float SmoothF = 0;
    bool NotCloseToTheEndOfTheRound = false;
    Ref<Button> SpecialButton1, SpecialButton2, SpecialButton3;

    // Shows every limb trigger of both fighters again and lets the opponent move and strike.
    void ColliderON();
};

}  // namespace mma

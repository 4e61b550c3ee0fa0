// Touch input of the fight screen: swipes and taps in the strike area, the movement joystick and
// the guard. Also the two small controls of the fight screen: `JoyStickShow` and `SendInput`.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Input;

class Controller;
class HealthScript;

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

    // Evaluates the gesture record of the touch that just ended.
    void Punches();
    // The eight step flags and "Injured" false; the small form leaves the big steps alone.
    void ResetMovement();
    void ResetSmalMovement();
    // Scene bindings that do nothing.
    void NormalMovment() {}
    void TriggerBlocking() {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Joystick();
    void SmallSteps(bool reset);
    void BigSteps();
    void Guard();
    void Evaluate(bool tutorial);
    void Report(const char* hook);
    bool Stunned() const;

    Ref<HealthScript> playerHealth_;  // the player's, for its block counter
    Input* input_ = nullptr;          // the world's, found on first use: read every frame
    Input& input();
};

// Hides one set of scene objects and, while a fight runs, shows another (the fight controls).
class JoyStickShow : public Component {
public:
    std::vector<Ref<GameObject>> ShowGameObjectGO;
    std::vector<Ref<GameObject>> HideGameObjectsGO;
    bool Playing_Bool = false;

    void Show();
};

// An on-screen arrow button: holds one of the controller's four arrow flags.
class SendInput : public Component {
public:
    Ref<mma::Controller> Controller;
    int SendEndInt = 0;  // 0 forward, 1 backward, 2 up, 3 down

    void ZControllerP();
    void ZControllerP2();
};

}  // namespace mma

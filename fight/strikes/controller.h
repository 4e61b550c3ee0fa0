// The player's strike controller on the logic object: turns gestures, buttons and keys into
// attack numbers, takedowns and clinches.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequence/sequence.h"

namespace mma {

class Input;

class Button;
class TouchScript;
class MidPosition;
class CornerMiniGame;
class InputScript;
class HealthScript;
class LookAtScript;
class AICombat;
class AIMovement;
class Tackle;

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
    Ref<CornerMiniGame> MiniGameBorderScript;
    Ref<MidPosition> MidPositionScript;
    Ref<Transform> ClinchStayPos;
    bool ClinchPosFixBool = false;
    Vector3 SmoothV;
    float SmoothF = 0;
    bool NotCloseToTheEndOfTheRound = false;
    Ref<Button> SpecialButton1, SpecialButton2, SpecialButton3;

    // ---- regular punches: the hands alternate ----
    void TapJabHead();
    void SwipeR();
    void SwipeUP();
    void TapJabBody();
    void SwipeRLow();
    void SwipeDown2();

    // ---- takedowns and clinches ----
    // The next takedown of the fighting style's list, in turn.
    void GroundTakeDowns();
    void GroundFunction();
    void GroundFunction_ThrowDown();
    void GroundFunction_TripTakedown();
    void ClinchFunction();
    void Clinch_Knee_Kick();

    // ---- others ----
    void DodgeActiv();
    // Hides and disarms every limb trigger of both fighters and stops both strikes.
    void ColliderOff();
    // Shows every limb trigger of both fighters again and lets the opponent move and strike.
    void ColliderON();
    void ContinueTime();
    // The on-screen arrows: SendInput2 sets and SendInput clears one arrow flag.
    void SendInput(int n);
    void SendInput2(int n);
    void Forward();
    void ForwardEnd();
    void Backward();
    void BackwardEnd();
    void Up();
    void UpEnd();
    void Down();
    void DownEnd();

protected:
    void Start() override;
    void Update() override;

private:
    enum class TakeDown { Slam, ThrowDown, Trip };
    void FindFighters();
    void Punch(const std::string& forcingState, int right, int left);
    bool BeginGrapple();
    void TakeDownEntry(TakeDown kind);
    void ClinchEntry(bool knee);
    void HoldBothFighters();
    void TurnBothNow(bool resetTimer);
    void GroundButtonGate(const Ref<GameObject>& button);
    void SetArrow(int n, bool value);
    Sequence ActiveDodge();

    // Found at Start: the fighters' components.
    Ref<InputScript> playerInput_;
    Ref<HealthScript> playerHealth_;
    Input* input_ = nullptr;  // the world's, found on first use: read every frame
    Ref<LookAtScript> playerLook_, otherLook_;
    Ref<Tackle> playerTackle_, otherTackle_;
    Ref<AICombat> otherLogic_;
    Ref<AIMovement> otherMovement_;
};

// Shows and hides the bar that holds the special buttons.
class ComboBarsScript : public Component {
public:
    Ref<GameObject> ComboBarGO;

    void ShowComboBtns();
    void HideComboBtns();
};

}  // namespace mma

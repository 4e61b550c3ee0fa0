// The tutorial's controller. The fight reports the ground and clinch lessons' moments to it by name
// (only while the fight runs in tutorial mode): hint freezes stop the game until a hint's continue
// button is pressed, and the lesson ends reset both fighters for the next lesson.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequence/sequence.h"

namespace mma {

class OpponentLogic;

class TutorialScript : public Component {
public:
    // The fight's logic object (its touch input), "GameLogic" when unset.
    Ref<GameObject> GameLogic;
    // The fighters; "Player1" and "Player2" of the fight scene when the scene leaves them unset.
    Ref<GameObject> Player1, Player2;
    // The tap bar and its button; the fight's "MiniGameBorder" and "MiniGameBtn" when unset.
    Ref<GameObject> MinibarGO, MiniBarBtnGO;
    // Hints and panels of the lessons; each is skipped while the scene does not have it.
    Ref<GameObject> TakeDownHints_GO, NextEvent_ClinchGO_Hint, KNee_CLinch_Hints_GO, GroundHints_GO,
        Ground_Bottom_Hints, Free_Ground_Bottom_Clinch_Hints_GO, GroundGrp, Start_Specials_GO, Block_GO1,
        AttackBar_GO, JoyStickGO, BoostPanel_GO;

    int GroundCounter = 0;
    int EndOF_CLinch_COutner = 0;

    void FreezeGround();
    void FreezeTutorial_TakeDown();
    void FreezeTutorial_Clinch();
    void FreezeGround_bottom_Clinch_Hints();
    void END_Ground();
    void EndOf_Clinch_Event_Tutorial();
    void CriticalEventEnd();

protected:
    void Awake() override;
    void Start() override;

private:
    Sequence GroundDelay();
    Sequence Freeze_Takedown_Hints();
    Sequence ClinchDelay();
    Sequence FreezeGround_Bottom_Clinch();
    Sequence End_Of_GroundEvent();
    Sequence Reset_ClinchEvent();
    Sequence CriticalEnd();

    OpponentLogic* Opponent() const;
    void OpponentOff();
    void TouchInputOff();
    void ResetFighters();
    void ShowFighters(bool value);
    // Shows the hint and freezes the game; with no hint there is nothing to answer, so no freeze.
    bool Freeze(GameObject* hint);
    void BarButton(bool interactable);

    Vector3 startPos_[2]{};
    Quaternion startRot_[2]{};
    Vector3 camPos_{};
    Quaternion camRot_{};
    bool hasCam_ = false;
};

}  // namespace mma

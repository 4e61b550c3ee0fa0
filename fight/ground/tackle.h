// A fighter's takedown, clinch and ground-play component; most of its operations are animation
// events of the takedown, clinch and ground clips.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "fight/presentation/camera_script.h"
#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/sequence/sequence.h"

namespace mma {

class AudioSource;
class TouchScript;
class Controller;
class HealthScript;
class CornerMiniGame;

class Tackle : public Component {
public:
    Ref<GameObject> JoyStickGO;
    Ref<CameraScript> CamScript;  // the fight camera: no side turn on the ground
    Ref<Transform> EndGroundPosIdleGround;
    bool Player1_LAY_On_Ground_Bool = false;
    Ref<GameObject> Passiv_Ground_Bar;
    Ref<GameObject> Activ_Ground_Bar;
    Ref<GameObject> GroundBarGO;
    Ref<GameObject> AllButtonsGO;
    bool AiBool = false;
    Ref<GameObject> CornerMiniGame;
    Ref<Animator> Player1AnimC;  // the own fighter's
    Ref<Animator> Player2AnimC;  // the opponent's
    Ref<AudioSource> Player1AudioSource, Player2AudioSource;
    Ref<AudioClip> GroundSound, GrapSound;
    Ref<GameObject> Player1GO, Player2GO;  // the human's and the AI's
    float Player1_IdleFloat = 0, Player2_IdleFloat = 0;
    bool SpecialGroundPunches = false;
    int HammerCounter = 0, ElbowCounter = 0;
    Ref<GameObject> SuperBunchBtn1, SuperBunchBtn2, SuperBunchBtn3;
    Ref<GameObject> SuperPassivBtn1, SuperPassivBtn2, SuperPassivBtn3;
    Ref<GameObject> GroundArmbarPos;
    float Player1SpeedF = 1, Player2SpeedF = 1;
    int SubmissionCounter = 0;
    std::vector<int> SubmissionList;
    Ref<GameObject> KneeBar_Start_Pos;
    float RotationDelayF = 0;
    Ref<GameObject> GuitineStartPos;
    Ref<Transform> TackleFinalPos;
    Ref<TouchScript> touchscript;
    bool TutorialBool = false;
    Ref<GameObject> TutorialGO;
    std::vector<float> TakeDownDamageF = std::vector<float>(3, 0.0f);
    Ref<Controller> ControllerScript;
    float DamageValue2 = 0;
    float MultiplyDmgValue = 0;
    float Damage_RegularPunches = 0;
    float Damage_LeftGroundHammer = 0, Damage_RightGroundHammer = 0;
    float Damage_LeftElbow = 0, Damage_RightElbow = 0;
    float DelayTimeF = 0;
    bool GameOverBool = false;
    bool NotBetweenRoundBool = false;

    // ---- animation events of the takedown, clinch and ground clips ----
    void RejectTacle();
    void TakeDownDamage(int TakeDownInt);
    void CorrectyMyPosB();
    void ContinueGroundIdle();
    void StartFirstCorrectioN();
    void ActivateColliders();
    void ActivateRest();
    void DelayShoBorder();
    void PlayGroundSound();
    void PlayGrapSound();
    void SendHealthScriptPassiv() {}
    void FixTacklePosition() {}
    void ActivateGroundLogic();
    void ExtraDelayEndGround();
    void Player1GroundAttack(int PassivInt);
    void CheckDamageValue();
    void EndGroundPunch();
    void EndRegularAttack();
    void SubmissionEndOF();
    void MoreIntensityBlock();
    void LessIntensityBlock();
    void EndOFGroundSpecial() {}

    // ---- takedowns: the contest's outcomes ----
    void ContinueGround();
    void ContinueGroundDelay();
    void Correcty_MY_POSITION();

    // ---- ground play ----
    void RegularAttacks();
    void HammerSlamGroundF();
    void ElbowGround();
    void RandomSubmission();
    void Submission1();
    void Submission3();
    void Submission4();
    void Submission5();
    void Submission2(int BtnInt);
    void GetOutOfGround_FromTop();

    // ---- back to the feet ----
    void EndGroundDelay(float DelayT);
    void EndGround();
    void ActivatePhyisics();
    void DeactivateGround();

    // A takedown, clinch or hold has started: returns to stand-up still pending are overtaken.
    void NewExchange() { ++exchange_; }
    // The damage intake of a ground hit or a hold's tick, on the victim's health component.
    static void GroundIntake(HealthScript* victim, int passivInt);

private:
    enum class Hold { Armbar, Kneebar, Guillotine, Seated };
    void SpecialGroundStrike(int& counter, const char* right, const char* left);
    GameObject* Own() const;
    GameObject* Opponent() const;
    Sequence ShowGroundBarLater();
    Sequence ReleaseStrikes(unsigned exchange);
    Sequence CameraToGroundLater();
    void GroundCam(bool on);
    Sequence ContinueGroundLater();
    Sequence CorrectPositionLater();
    Sequence StartHoldContestLater(float seconds);
    Sequence GetOutLater();
    Sequence EndGroundLater(float seconds, unsigned exchange);
    Sequence RestoreFacingLater(float seconds);
    void StartHold(Hold hold);
    void RebindBoth();
    bool BetweenRounds();
    mma::CornerMiniGame* MiniGame() const;

    unsigned exchange_ = 0;
};

}  // namespace mma

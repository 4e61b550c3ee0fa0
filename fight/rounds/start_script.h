// The fight's start sequence and round breaks, on the logic object: the corner introductions, the
// walk-in, switching the fight components on and off, the corner scene between rounds.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "fight/presentation/camera_script.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/sequence/sequence.h"

namespace mma {

class HealthScript;
class InputScript;
class Rigidbody;
class Controller;
class MidPosition;
class RoundTimer;
class TouchScript;
class AICombat;
class AIMovement;
class Tackle;

class RoundPoints;
class JoyStickShow;
class ComboBarsScript;

// The between-rounds flag: one per world, true from a round's end until fighting resumes; the
// delayed steps of the ground game test it. Every fight scene starts with it false.
struct FightRoundState {
    explicit FightRoundState(World&) {}
    bool BetweenTheRoundBool = false;
};

class StartScript : public Component {
public:
    Ref<GameObject> Player1, Player2;
    Ref<CameraScript> camScript;  // the fight camera
    Ref<GameObject> SoundsGO, SoundGo;
    // Cameras.
    Ref<GameObject> MainCamera, FirstStartCam, RedCornerStart, BlueCornerStart, RedCornerCam, BlueCornerCam,
        NextRoundCamGO;
    // Screen objects.
    Ref<GameObject> LogoTransitionGO, SkipBtn, ScoreGO, BigPlayerBorderGO, AttackBtnsGO, AttackBtns, GroundBtns1,
        GroundBtns2, AllGround_PassivGO, JoyStickGO;
    Ref<JoyStickShow> OptionsS, JoystickShowS;  // they show the controls again only while a fight runs
    Ref<Controller> Controller_Script;
    Ref<MidPosition> PlayerMId_Script;
    // Ring and atmosphere; every one but the ring may be missing.
    Ref<GameObject> Ring_Mesh, VolumetricFogGO, Normal_Fog, GroundLightsGO, LaserLightsGO, Crowd3D, Crowd2D;
    Ref<GameObject> Commercial_Ads_GO;

    Ref<HealthScript> Player1_HealthScript, Player2_HealthScript;
    Ref<Animator> Player1_Animator, Player2_Animator;
    Ref<Rigidbody> Player1_rigidbody, Player2_rigidbody;
    Ref<InputScript> player1Inputscript, player2Inputscript;
    Vector3 StartPosPlayer1, StartPosPlayer2, StartRotationPlayer1, StartRotationPlayer2;

    std::vector<int> WarmingUpList;
    std::string Player1AnimationWarmUpString, Player2AnimationWarmUpString;
    float Player1_IdleFloat = 0, Player2_IdleFloat = 0;
    float Player1SpeedF = 1, Player2SpeedF = 1;

    bool SkipStartBool = false;
    bool TutorialBool = false;
    bool StartGameBool = false, StartDelaybool = false;
    float StartDelayTimer = 0;
    bool StopBool = false;

    // Round breaks.
    Ref<GameObject> Zorvat_Coach1, Zorvat_Coach2, Zorvat_Coach3, Zorvat_Coach4;
    Ref<GameObject> BetweenRoundAllGO, GlasGO, Player1SittingPos, Player2SittingPos;
    bool SkipCornerBool = false;
    bool StartOutViewTimerBool = false, RedViewTimerBool = false, StartNewRoundTimerBool = false;
    float OutViewTimer = 0, RedViewTimer = 0, StartNewRoundTimer = 0;
    float addlife1 = 0, addlife2 = 0;

    // The introduction's steps; FirstStartFight is also the skip's.
    void RedCornerOn();
    void BlueCornerOn();
    void FirstStartFight();
    // The one switch of the fight: every fight component on, the bell's moment.
    void EnableALL();
    // The controls and the clock off (not in the tutorial).
    void DisableInputScript();
    // Both fighters' state machines back to their start, their idle and speed values restored.
    void DisableAnimations();
    void DisableAnimatorValues(GameObject* PlayerGOs);
    void ResetIt();
    void NextFight();
    void EndFight();
    void DisableAnimationPlayer1();
    void DisableAnimationPlayer2();

    // Round breaks.
    void NextRound();
    void ResetBetweenRound();
    void NextRound1();
    void ShowNextRoundQuipment();
    void CoachBetweenRound();
    void CoachBetweenRoundReset();
    void OutsideViewNextRound();
    void RedConerView();
    void BackToOldCam();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Sequence RedCorner(float totalWait);
    Sequence BlueCorner();
    Sequence WalkIn();
    Sequence MiddleZoneLoop();
    Sequence StopSequence(float wait);
    Sequence CollectGarbage();
    void PlayWarmUp(Animator* animator, const std::string& chosen, std::size_t index, bool removeEntry);
    void SetOnBoth(const char* parameter, bool value);
    void SetOnBoth(const char* parameter, int value);
    void RestoreIdleAndSpeed();
    void SetShininess(float value);
    void SetPlaying(bool playing);
    bool& BetweenRounds() { return round_->BetweenTheRoundBool; }

    FightRoundState* round_ = nullptr;
    Ref<RoundTimer> roundTimer_;
    Ref<TouchScript> touch_;
    Ref<RoundPoints> roundPoints_;
    Ref<ComboBarsScript> comboBars_;
    Ref<AICombat> aiCombat_;
    Ref<AIMovement> aiMovement_;
    Ref<Tackle> player1Tackle_, player2Tackle_;
};

}  // namespace mma

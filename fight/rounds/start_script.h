// The fight's start sequence and round breaks, on the logic object: the corner introductions, the
// walk-in, switching the fight components on and off, the corner scene between rounds.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace mma {

class HealthScript;
class InputScript;
class Rigidbody;
class Controller;
class MidPosition;

// The between-rounds flag: one per world, true from a round's end until fighting resumes; the
// delayed steps of the ground game test it. Every fight scene starts with it false.
struct FightRoundState {
    explicit FightRoundState(World&) {}
    bool BetweenTheRoundBool = false;
};

class StartScript : public Component {
public:
    Ref<GameObject> Player1, Player2;
    Ref<GameObject> SoundsGO, SoundGo;
    // Cameras.
    Ref<GameObject> MainCamera, FirstStartCam, RedCornerStart, BlueCornerStart, RedCornerCam, BlueCornerCam,
        NextRoundCamGO;
    // Screen objects.
    Ref<GameObject> LogoTransitionGO, SkipBtn, ScoreGO, BigPlayerBorderGO, AttackBtnsGO, AttackBtns, GroundBtns1,
        GroundBtns2, AllGround_PassivGO, JoyStickGO;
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

protected:
    void Awake() override;
};

}  // namespace mma

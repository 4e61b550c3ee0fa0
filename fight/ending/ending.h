// The end of a fight on the logic object: after a finish a short slow motion, the victory pose and
// three replays of the finishing strike; after a decision straight to the arena view; then the last
// camera with the celebration, the announcer's call, the ending animations, the interstitial and
// the results board. The damage rules set the result flags and call StartEndScene.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "fight/presentation/camera_script.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/audio_clip.h"
#include "platform/sequence/sequence.h"

namespace mma {

class AudioSource;
class Controller;
class TouchScript;
class StartScript;
class AICombat;
class AIMovement;
class LookAtScript;
class Tackle;

class WinBoard;

class Ending : public Component {
public:
    // ---- the result, set before StartEndScene runs ----
    bool Player1WinsBool = false;
    bool WinnerByDecissionBool = false;
    bool KO_Bool = false;
    bool TKO_Bool = false;
    bool WinnerBySubmission = false;
    bool EndingOnGroundBool = false;
    bool BigCelebrationBool = true;  // false when a heavyweight fights

    // ---- sequence state ----
    bool SkipBool = false;
    int LastPunchInt = 0;
    Ref<GameObject> WinnerPlayer, LooserPlayer;
    Vector3 KO_Pos_Winner, KO_Pos_Looser, KO_Angle_Winner, KO_Angle_Looser;
    int YourStageInt = 0;

    // ---- scene references ----
    Ref<GameObject> Player1GO, Player2GO;
    Ref<GameObject> UI_BtnsGO, JoyStickGO, SkipGO, EndingFlashingUI, BlueImage, LogoTransitionGO;
    std::vector<Ref<GameObject>> ResetGOs;
    Ref<GameObject> MainCamGO, EndingCam1GO, EndingCamArenaView, LastCamGO, VeryLastCamAngle;
    Ref<CameraScript> camScript;  // the fight camera, rolled at a knockout
    Ref<GameObject> ReplayCamGO1, ReplayCamGO2, ReplayCamGO3;
    Ref<GameObject> ReplayCamGO1_SubCam, ReplayCamGO2_SubCam, ReplayCamGO3_SubCam;
    Ref<GameObject> ReplayCamsGOS;
    Ref<GameObject> PosWinner, PosLooser, WinnerPlaceEndGO, LooserPlaceEndGO, BigCelebrationPosition;
    Ref<GameObject> LaserLightsGO, Crowd3D, Crowd2D, AnnouncerGO;
    std::vector<Ref<GameObject>> BigCelebrationShow, BigCelebrationHide;
    Ref<GameObject> BigCelebration_130;
    Ref<AudioClip> KO_Sound, KO_Sound2, LogoTransitionSound, EndingThemeSound;
    Ref<AudioSource> KO_Sound_Source;
    Ref<GameObject> AmbientSoundGO;
    Ref<GameObject> WinboardGO;
    bool SmalArenaBool = false, MediumArenaBool = false, BigArenaBool = false;  // written by the arena

    // Entry of the end sequence: the finishing attack number, 0 for a decision.
    void StartEndScene(int LastPunchInt2);
    // To the end placement and the last camera; the skip button's.
    void SkipEnding();
    // Controls and opponent logic off.
    void ResetAgain();
    // Both fighters' state machines back to their default state.
    void ResetCompleteController();
    void ResetBothPlayers();
    void CheckGameMode();
    void CheckCelebration(int Career_Stage_Counter);
    void StartBigCelebration();
    void StartBigCelebration_Career();
    void PlayKO_Sound();
    void PlayKO_Sound2();
    void PlayLogoTransitionSound();
    void CrowdSound();
    void EndingThemeSoundF();

    // The ending code of the winner from a draw b in 99..103.
    static int WinnerEndingCode(int b, bool bigCelebration);

protected:
    void Start() override;

private:
    Sequence Ending1();
    Sequence Ending2();
    Sequence Ending3();
    Sequence Ending4();
    Sequence Ending5();
    Sequence Ending6();
    Sequence Ending7();
    void FindParts();
    bool Decision() const { return LastPunchInt == 0 && WinnerByDecissionBool; }
    void PickSides();
    void SetKO(int value);
    void PlaceEnd();
    void ShowCrowd();
    void SetShininess(float value);
    void PutBackOnRecordedPoses();
    void StartReplayCamera(GameObject* cam, GameObject* sub, GameObject* aim1, GameObject* aim2);
    void Interstitial();

    bool found_ = false;
    bool ended_ = false;
    Ref<Controller> controller_;
    Ref<TouchScript> touch_;
    Ref<StartScript> start_;
    Ref<AICombat> aiCombat_;
    Ref<AIMovement> aiMovement_;
    Ref<Tackle> tackle1_, tackle2_;
    Ref<WinBoard> board_;
};

}  // namespace mma

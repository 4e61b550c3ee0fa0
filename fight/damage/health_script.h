// A fighter's damage intake: life, stamina, the stun counter, cuts, the bars and texts, and the
// dealing of the player's special buttons. The set-up writes the combat values at spawn. The
// camera and colour-effect fields come with the components they name; until then the camera's
// shakes are asked of the main camera's components by name.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "fight/ending/ending.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "fight/presentation/camera_script.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/media/audio_clip.h"
#include "platform/media/color_correction_effect.h"
#include "platform/sequence/sequence.h"

namespace mma {

class AudioSource;
class Image;
class Text;
class RectTransform;
class SkinnedMeshRenderer;
class Controller;
class InputScript;
class PlaySingleAudio;
class StartScript;

class AICombat;
class AIMovement;
class LookAtScript;
class Tackle;
class TouchScript;

class HealthScript : public Component {
public:
    // ---- damage, blocking and knockouts ----
    int MultiHitCounter = 0;
    int MaxStepsCounter = 0;
    int CriticalCounter = 0;
    float RecorveryDamage = 0;
    Ref<Text> LifeText;
    float LifePointMultiplicator = 0;
    float life = 0;
    float energy = 0;
    float StartEnergy = 0;
    float StartLife = 0;
    Ref<SkinnedMeshRenderer> PlayerMeshM;
    std::array<Ref<Texture>, 5> CutsTexture;
    bool AIBool = false;
    float DefenceValue = 1;
    bool TutorialBool = false;
    bool CountBlocking_Tutorial = false;
    Ref<GameObject> Tutorial_GO;
    bool TutorialBool_Critical = false;
    Ref<RectTransform> My_LifeBar_Rect;
    Ref<Controller> Controller_Script;
    Ref<InputScript> this_InpustScript;
    Ref<InputScript> Other_Inputscript;
    Ref<PlaySingleAudio> cheeringAudio;
    Ref<GameObject> CherringSoundGO;
    Ref<RectTransform> HealthBGBorder;
    bool CriticalDamageBool = false;
    int CriticalInt = 0;
    Ref<Animator> PlayerAnimator;
    Ref<Animator> OtherPlayerAnimC;
    int KOInteger = 0;
    Ref<AudioSource> ThisAudioSource;
    Ref<AudioClip> BlockSound, GroundPunchSound, KO_SOund;
    Ref<AudioClip> PunchSound;
    Ref<Animator> WaterDropsAnimC;
    Ref<Animator> BloodDropsAnimC;
    Ref<StartScript> StartScriptS;
    Ref<GameObject> TimerGO;
    Ref<Ending> EndingS;
    bool DontCalcITonEndBool = false;
    int KOInt = 0;
    int BlockCounter = 0;
    float LifeFloat = 0;
    std::array<bool, 5> OnceCutBool{};
    Ref<GameObject> MiniGameBarBorderGO;
    bool DoNot_KO_HIM_Now = false;
    int HardKickCounter = 0;
    float AddSomeSmalExtraStartDMG = 0;

    // ---- stun, stamina and recovery ----
    float HitTimerF = 0;
    Ref<GameObject> MainCamGO;
    Ref<CameraScript> camScript;  // the fight camera: side view while stunned
    AnimationCurve StaminaRegenerationCruve;
    Ref<Image> LifeBar;
    Ref<Image> EnergyBar;
    Ref<RectTransform> EnergyBar_Transform;
    Ref<Text> EnergyText;
    float LifeBarStartSize = 0;
    float EnergyBarStartSize = 0;
    float EnergyPointMultiplicator = 0;
    float lifePercentage = 100;
    float MaxEnergyPool = 0;
    float energyRegen2 = 0;
    float IntervalRegen = 0;
    float Timer = 0;
    bool StopEnergyRegenBool = false;
    bool BetweenTheRoundsRegen = false;
    float critcialMultiplayerregen = 0;
    float StrengthDif = 1;
    bool Multiplayerbool = false;
    Ref<Image> BodyImage;
    Ref<GameObject> BlueImage;
    Ref<ColorCorrectionEffect> colorcurves;  // the main camera's, on during a stun
    float ColorValue = 0;
    Ref<GameObject> CriticalSoundGO;
    int noteveryFrame = 0;
    float RegenTimer = 0;
    bool LifeRegenBool = false;
    float RecovyryRegenHealth = 0;
    float TutorialRegenTimer = 0;

    // ---- special-button dealing (fight/opponent/special_dealing.cpp) ----
    // On the opponent's component only: the bars' width per hit, then both bars empty.
    void SetUpSpecialBars();
    // One landed stand-up hit on the opponent fills the player's bar and may light a button.
    void DealStandUpSpecial();
    // One ground hit on the opponent, its guard down and no hold running.
    void DealGroundSpecial();
    void PlayParticleSound();
    void ResetGroundBtns();
    int SuperPunchIntervall = 0;
    float SuperBarMultiplicator = 0;
    int GroundPunchIntervall2 = 0;
    float GroundBarMultiplicator = 0;
    Ref<Image> GroundBarImage;
    Ref<AudioSource> ParticleSoundGO;
    Ref<AudioClip> ParticleSound;
    Ref<Image> KickBarOtherPlayer;
    int SuperPunchHits = 0;
    Ref<GameObject> SuperPunchBtn1, SuperPunchBtn2, SuperPunchBtn3;
    int SuperPunchBtnCounter = 0;
    int SuperGroundAttacks = 0;
    int SuperGroundBtnCounter = 0;
    Ref<GameObject> SuperGroundBtn1, SuperGroundBtn2, SuperGroundBtn3;
    Ref<GameObject> SuperGroundBtn1_Passiv, SuperGroundBtn2_Passiv, SuperGroundBtn3_Passiv;
    int Elbow_Images_Counter = 0, Hammer_Images_Counter = 0, SubmissionImage_Counter = 0;
    std::vector<Ref<Sprite>> SubmissionImage;
    std::vector<Ref<Sprite>> Elbow_Images;
    std::vector<Ref<Sprite>> Hammer_Images;
    std::vector<std::string> SpecialGenerationList;
    int SpecialGenerationCounter = 0;
    int PunchImage_Counter = 0, KickImage_Counter = 0, GroundImage_Counter = 0;
    std::vector<Ref<Sprite>> PunchImage;
    std::vector<Ref<Sprite>> KickImage;
    std::vector<Ref<Sprite>> GroundImage;
    Ref<Sprite> ClinchImage;
    Ref<Sprite> Clinch_Knee_Image;

    // ---- the hit intake ----
    // One stand-up hit: the attacker has written `LifeFloat`, `KOInt`, `KOInteger`, `PunchSound`.
    void GetLife2();
    // One ground hit of kind `PassivInt` (0 takedown, 1-4 ground strikes, 500 a submission tick,
    // 700 a clinch strike); the caller has written `LifeFloat`.
    void GetLifeGround(int PassivInt);
    // The knockout animation of a finishing attack (or ground code) on the animators.
    void CheckAttackKoInt(int AttackInt);
    void ResetKO();
    void PlayPunchSound();
    void PlayPunchSoundGround();
    void PlayBlockSound();
    void KO_SoundF();

    // ---- life and stamina over time ----
    // Heals by the pending `LifeFloat` (scaled by the defence), never above the start life.
    void UpdateLife();
    // Stamina granted; the human recovers faster than the opponent.
    void GetEnergy(float EnergyLoose);
    void StromatchHit(float EnergyLoose);
    void RecoveryDamageF(float RecoveryHealth);
    void RegenEnergySmooth(float RegenEnergy);
    void PauseRegen();
    void WaitWithRegenCounter();
    void Restart();
    void CriticalRegen();
    void ShowNewCriticalRegen();
    // The critical counter's drain, for the whole fight.
    Sequence CrititcalRegen();
    // The stun: started when the critical counter passes its threshold.
    Sequence BodyHurtedAlot();
    Sequence TiredFunc(float TiredTime, bool CriticalBool);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // A submission's tap contest runs on the own takedown component's mini-game.
    bool SubmissionContestRuns() const;
    void StandUpKnockOut();
    void GroundFinish(int PassivInt);
    void HandOverToEnding(int code);
    void ShowCuts(bool jolt);
    void DrawLife();
    void DrawRecoverable();
    void DrawEnergy();
    void IconColour();
    void PlayOn(AudioClip* clip);
    void CameraCall(const std::string& method);
    void SetLookAt(bool on);
    void SideView(bool on);
    Sequence delayCelebration();

    // Found at Start and kept: the other fighter's parts and the opponent logic.
    Ref<HealthScript> other_;
    Ref<AICombat> aiCombat_;      // the AI fighter's, whichever side this is
    float energyDrawn_ = std::numeric_limits<float>::quiet_NaN();  // the stamina EnergyText shows
    Ref<Text> energyDrawnOn_;
    Ref<AIMovement> aiMovement_;
    Ref<LookAtScript> ownLook_, otherLook_;
    Ref<Tackle> ownTackle_, otherTackle_;
    Ref<TouchScript> touch_;
    Ref<Animator> bodyIconAnimator_;
    Ref<Animator> mainCamAnimator_;
    Ref<PlaySingleAudio> criticalSound_;
};

}  // namespace mma

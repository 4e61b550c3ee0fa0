// The tap mini-game that decides every grappling exchange: a bar the player fills by tapping, that
// drains on its own at fixed ticks and runs against a time limit. One flag per kind of contest; the
// outcomes call back into both fighters' Tackle, their health and their animators.
#pragma once

#include "fight/presentation/camera_script.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Image;
class RectTransform;
class Tackle;
class HealthScript;
class Animator;
class LookAtScript;

class CornerMiniGame : public Component {
public:
    Ref<GameObject> TutorialGO;
    Ref<CameraScript> MainCamScript;  // shakes through a clinch
    Ref<GameObject> GroundButtons;
    float IntervallGet = 10;  // taps that fill the bar from empty
    float Interval = 0.5f;    // seconds between drain ticks
    Ref<Image> ProgressBarImg;
    float MaxSizeF = 0;
    float SizeMultiplicator = 0;
    float timer = 0;
    float HardTime = 1;
    float CurrentSize = 0;
    Ref<GameObject> Player_1, Player_2;  // the human's and the AI's
    float RegenPowerClinch_AI = 1.25f;
    float Regend_Max_Life = 0;
    bool TutorialBool = false;
    bool Multiplayerbool = false;
    Vector2 ZeroV;
    float EventTimer = 0;
    float CompleteEventTime = 2.5f;
    bool Player1_DMG_MiniGame = false;
    int Player1DmgMiniGame_Counter = 1;
    bool Player2_DMG_MiniGame = false;
    float MaxHealth_Player1 = 0, MaxHealth_Player2 = 0;
    float Damage_Tick_Player1 = 0, Damage_Tick_Player2 = 0;
    bool ArmBarBool = false, KneeBarBool = false, GuitineBool = false;
    float ArmbarDmg_P1 = 0, KneeBarDmg_P1 = 0, GuitineDmg_P1 = 0;
    float ArmbarDmg_P2 = 0, KneeBarDmg_P2 = 0, GuitineDmg_P2 = 0;
    int I_TackledownCounter = 0;
    bool Clich_Stay_Event = false;
    int ClinchInt_Player_Clinch_Attacker = 2;
    bool Player1_Started_Clinch = false;
    bool CalcOnceIt = false;
    int GroundCounterStrenghtOfAI = 0;
    bool AI_TackleDownBool = false;
    bool PlayerTackleDown = false;
    bool PlayerGetTackledContinue = false;
    int PlayerGetTackledContinue_Counter = 0;
    bool PlayerPlayer_On_Ground = false;
    int Player_On_Ground_Counter = 4;
    int AI_TackleStrength = 1;
    int SubmissionEventInt = 0;

    void Awake() override;
    void FixedUpdate() override;

    void StartMiniGameTackleDown();
    void AI_TackleDown();
    void StartStay_Clinch_Attacker(int Player_Attacker);
    void StartMiniGameDMG_Player1();
    void StartMiniGameDMG_Player2();
    void StartContinueMiniGame();
    void StartContinueMiniGame_Player_On_Ground();
    void ButtonPushEnergy();
    void ResetMiniBar();
    void ResetMiniBarAll();

    float BarHeight() const;

private:
    void Init();
    void SetBarHeight(float height);
    void Hide();
    void HideUnlessHeld();
    void Tutorial(const char* hook);
    void BothSubmissionInt(int value);
    void BothRejectTacle();
    void BothLookTimer(float value);
    void ClinchEnds();
    void HoldEnds();
    int MultiplayerDraw();
    // Every contest start overtakes the returns to stand-up still pending on both fighters.
    void NewExchange();

    // The fighters' parts, found once and kept.
    template <class T>
    T* Kept(Ref<T>& kept, const Ref<GameObject>& fighter);
    Tackle* HumanTackle() { return Kept(humanTackle_, Player_1); }
    Tackle* AiTackle() { return Kept(aiTackle_, Player_2); }
    HealthScript* HumanHealth() { return Kept(humanHealth_, Player_1); }
    HealthScript* AiHealth() { return Kept(aiHealth_, Player_2); }

    bool initialised_ = false;
    Ref<RectTransform> bar_;
    Ref<Tackle> humanTackle_, aiTackle_;
    Ref<HealthScript> humanHealth_, aiHealth_;
    Ref<Animator> humanAnim_, aiAnim_;
    Ref<LookAtScript> humanLook_, aiLook_;
};

}  // namespace mma

// A fighter's strike component: the strike clips' animation events land here (the active phase
// arms one limb, the end events return the integers to 0), and each physics step sets the clip
// speed from stamina and runs the idle timer.
#pragma once

#include <vector>

#include "foundation/special_move_lists.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mma {

class HitScript;
class AICombat;
class Controller;
class LookAtScript;
class HealthScript;

class InputScript : public Component, public SpecialMoveLists {
public:
    Ref<Animator> PlayerAnimator;
    Ref<Animator> OtherPlayerAnimC;
    bool AI_Bool = false;
    Ref<HitScript> MyLeftHand;
    Ref<HitScript> MyRightHand;
    Ref<HitScript> MyLeftLegLow;
    Ref<HitScript> MyRightLegLow;
    std::vector<float> AttackListDmg;  // 150 entries once the move tables are built
    int AttackInt_Passiv = 0;
    Ref<AudioClip> PunchSound1, PunchSound2, KickSound1, KickSound2;
    int TotalPunchesStarted = 0;
    int TotalKicksStarted = 0;
    int TotalPunches = 0;
    int TotalKicks = 0;
    int RoundHits = 0;
    bool NotBetweenTheRounds = false;
    float DodgeChance = 0;
    float IdleTimer = 0;
    bool HittedEnemyBool = false;
    bool NoEventBool = false;
    bool NoPunchesKnockedOn = false;
    Ref<AICombat> AI_CombatScript;
    bool Multiplayerbool = false;
    Ref<mma::LookAtScript> LookAtScript;
    Ref<AudioClip> GroundKOSound;
    Ref<GameObject> KnockDownSoundGO;
    bool VashkoBool = false;
    Ref<AudioClip> VashkoPunchClip, VashkoKick1Clip, VashkoKick2Clip;

    // The player's special buttons.
    Ref<GameObject> SuperPunchBtn1, SuperPunchBtn2, SuperPunchBtn3;
    int SuperBtn1Int = 0, SuperBtn2Int = 0, SuperBtn3Int = 0;
    int Punch_ID1 = 0, Punch_ID2 = 0, Punch_ID3 = 0;
    int Kick_ID1 = 0, Kick_ID2 = 0, Kick_ID3 = 0;
    std::vector<int> SuperPunchesF;
    std::vector<int> SuperKicksF;
    std::vector<int>& SuperPunches() override { return SuperPunchesF; }
    std::vector<int>& SuperKicks() override { return SuperKicksF; }
    Ref<GameObject> GroundBtnGO1, GroundBtnGO2, GroundBtnGO3;
    Ref<Controller> ControllerScript;

    // ---- animation events ----
    void AttackFunction(int n);
    void SendDodge(int n);
    void CancledDodge();
    void EndOfAttack();
    void EndOfHitTrigger();
    void EndOfPassiv();
    void EndOfBlock();
    void EndOFKO();
    void EndingEnd();
    void EndOfEtnry();
    void EndOfMovement();
    void IdleEnd();
    void CheckDistance(float v);
    void BlockBreaker();
    void HardBreakFalse();
    void KnockDown_SoundF();
    void VashkoPunchSound();
    void VashkoKickSound_Smal();
    void VashkoKickSound_Big();
    void LowKickBlock();
    void HeadBlockBool();
    void BodyBlockBool();
    void MultiplayerBlock();
    void GotHitted2();
    void YouCanCounter() {}
    void ResetInputScript() {}
    void CheckGeneration() {}

    // ---- the player's special buttons ----
    void SuperBtn1();
    void SuperBtn2();
    void SuperBtn3();
    void SuperPunchesFunc(int n);
    void SuperHardKicksFunc(int n);
    void HighKick();

    // The victim's reaction to a hit this fighter landed.
    void PassivFunction();

    // Hides and disarms the four limbs.
    void DisarmLimbs();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<HealthScript> ownHealth_;  // found at Start: the physics step reads its stamina
    struct GateSlot {
        Ref<GameObject> go;
        Ref<Button> button;
        Ref<Image> image;
    };
    GateSlot gate_[3];  // the special buttons' parts, as StrikeButtonGate last found them
    void DisarmHands();
    void SuperBtn(int n, int& mode, Ref<GameObject>& button, Ref<GameObject>& groundButton);
    void SpecialStrike(int n, const std::vector<int>& list, int id1, int id2, int id3);
    void StrikeButtonGate();
    void PlayOwn(AudioClip* clip);
    float OtherDistance() const;
};

}  // namespace mma

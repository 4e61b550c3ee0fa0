// One rage phase for one side of the fight, at a random moment: the raging fighter speeds up, its
// opponent slows down, the raging fighter gets a burst of stamina and the screen shows it.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

namespace mma {

class Animator;
class HealthScript;
class AICombat;
class CameraScript;

class RandomRage : public Component {
public:
    float RandomRangePercentage = 0;  // chance of a rage at each roll, in percent
    float Interval = 10;              // seconds between rolls
    Ref<GameObject> SoundsGO;
    Ref<AudioClip> RageSound;
    float RandomTimer = 0;
    bool RageBool = false;
    Ref<GameObject> RageImgPlayer, RageBGImage;
    float RageTimer = 0;
    bool RageBoolOnce = false;
    bool AIBool = false;  // false: the human's rage; true: the opponent's
    bool TutorialBool = false;
    Ref<GameObject> TutorialGO;
    Ref<GameObject> Player1, Player2;
    Ref<GameObject> MainCamGO;
    float GetSpeedFP1 = 0, GetSpeedFP2 = 0;
    float BaseSpeedP1 = 1, BaseSpeedP2 = 1;

    static constexpr float kRageSeconds = 8.75f;

    void MoreDamage();
    void ReduceDamage();
    void RageSoundFunc();
    void Reset();
    void StartAgain();

protected:
    void Start() override;
    void Update() override;

private:
    bool FightOver() const;

    Ref<Animator> anim1_, anim2_, overlayAnim_;
    Ref<HealthScript> health1_, health2_;
    Ref<AICombat> combat2_;
    Ref<CameraScript> cam_;
};

}  // namespace mma

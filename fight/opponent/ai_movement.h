// The opponent's footwork and guard temperament.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace mma {

class AICombat;
class HealthScript;
class InputScript;
class LookAtScript;

class AIMovement : public Component {
public:
    float Timer = 0;
    int RandomMovementInt = 0;
    Ref<Animator> AI_AnimC;
    Ref<GameObject> OtherPlayer;
    float Distance = 0;  // measured on every 5th frame
    int StepCounter = 0;
    int notEveryFrame = 0;
    float Add_ExtraTime = 0;
    float StartBlockChance = 0;
    bool DefensivBool = false, MediumDefensiv = false;
    float RandomDistance = 0;
    Ref<Transform> RingMiddle;
    float ringmiddleDistance = 0;

    // Every step bool false and "IdleInt" 0.
    void ResetMovement();
    // Close-range movement by `RandomMovementInt`.
    void MoveRandom2();
    void Escape();
    void DefensiveMovement();
    // Backs off when a stun is near.
    void DefensiveMovement2();
    void RotationMovement();
    void WaitForOpponent();

protected:
    void Start() override;
    void Update() override;

private:
    void FindParts();
    bool Knocked() const;
    bool OtherKnocked() const;
    float MeasureRingMiddle();
    // Backs away from the human near the middle, or closes in on a knocked one.
    void StepAwayOrIn();
    // A knocked opponent shuffles and may hold its full guard.
    void KnockedGuard(bool extraTime);
    bool ApproachOrCircle();
    void BlockRoll();
    void SetBlockchance(float value);

    Ref<AICombat> combat_;
    Ref<HealthScript> health_;
    Ref<InputScript> input_, otherInput_;
    Ref<LookAtScript> look_;
};

}  // namespace mma

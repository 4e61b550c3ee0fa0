/*
 * Steers the opponent's feet by setting step bools on its Animator, judged from the distance to
 * the other fighter, its own energy and whether either of them is knocked. Update runs the
 * decision on every fifth frame once a timer has passed, with one branch for a fresh fighter and
 * one for a tired one. At close range a fresh fighter draws RandomMovementInt, and MoveRandom2
 * turns it into an escape, a defensive step, an approach or circling. Guard odds go to AICombat as
 * Blockchance, which BlockRoll then tests. Step bools stay set until cleared, so ResetMovement has
 * to come before a new choice or two steps would be on together.
 */
#include "fight/opponent/ai_movement.h"

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/opponent/ai_combat.h"
#include "fight/strikes/input_script.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

// Hashed once at load, so the frame code passes integers to the Animator instead of names.
const int kStepForward = Animator::StringToHash("StepForward"), kStepBackward = Animator::StringToHash("StepBackward"),
          kStepLeft = Animator::StringToHash("StepLeft"), kStepRight = Animator::StringToHash("StepRight");
const int kBigStepForward = Animator::StringToHash("BigStepForward"),
          kBigStepBackward = Animator::StringToHash("BigStepBackward"),
          kBigStepLeft = Animator::StringToHash("BigStepLeft"), kBigStepRight = Animator::StringToHash("BigStepRight");
const int kIdleInt = Animator::StringToHash("IdleInt");
const int kInjured = Animator::StringToHash("Injured");
const int kBlockUp = Animator::StringToHash("BlockUp");
// ResetMovement clears exactly this list, so a new step bool must be added here or it would stay
// on. The array copies the hashes above and has to stay below them, because they are initialized
// in order of appearance.
const int kSteps[] = {kStepBackward, kStepRight, kStepForward, kStepLeft,
                      kBigStepLeft,  kBigStepRight, kBigStepBackward, kBigStepForward};
const std::string kNewState = fight::kNewState;

constexpr int kStepFrames = 5;
constexpr float kDecision = 0.65f, kTiredDecision = 0.25f;
constexpr float kFarBand = 2.5f, kMiddleBand = 2.05f, kTiredFar = 2.35f;
constexpr float kFreshStamina = 30;
constexpr float kNearTheMiddle = 2.55f;
constexpr float kCloseIn = 1.05f;
constexpr float kBackOffReach = 2;
constexpr float kFullGuard = 100;
constexpr int kFullGuardOdds = 800;  // a draw 0..999 at or below this, less the stuns, holds the full guard
// Added to the normal decision time: 0.65 + 2 makes a wait of 2.65 seconds.
constexpr float kKnockedWait = 2;

}  // namespace

void AIMovement::Start() { FindParts(); }

// Fills only empty references, so one assigned beforehand is kept. It runs from Start alone, so
// OtherPlayer must be set by then for OtherKnocked to have an input component to read.
void AIMovement::FindParts() {
    if (!AI_AnimC) AI_AnimC = GetComponent<Animator>();
    if (!combat_) combat_ = GetComponent<AICombat>();
    if (!health_) health_ = GetComponent<HealthScript>();
    if (!input_) input_ = GetComponent<InputScript>();
    if (!look_) look_ = GetComponent<LookAtScript>();
    if (!otherInput_)
        if (GameObject* other = OtherPlayer.get()) otherInput_ = other->GetComponent<InputScript>();
}

// A missing input component counts as not knocked.
bool AIMovement::Knocked() const {
    const InputScript* input = input_.get();
    return input && input->NoPunchesKnockedOn;
}

bool AIMovement::OtherKnocked() const {
    const InputScript* input = otherInput_.get();
    return input && input->NoPunchesKnockedOn;
}

// Without a RingMiddle the last measured value stands. That value starts at 0, which the callers
// take as near the middle.
float AIMovement::MeasureRingMiddle() {
    if (const Transform* middle = RingMiddle.get())
        ringmiddleDistance = Vector3::Distance(transform()->position(), middle->position());
    return ringmiddleDistance;
}

void AIMovement::SetBlockchance(float value) {
    if (AICombat* combat = combat_.get()) combat->Blockchance = value;
}

void AIMovement::Update() {
    if (++notEveryFrame < kStepFrames) return;
    notEveryFrame = 0;
    // Adds five frames' time at once, estimated from the current frame. At a steady 60 frames per
    // second each pass adds about 0.083, so the 0.65 limit is passed on the eighth.
    Timer += kStepFrames * time().deltaTime;
    if (GameObject* other = OtherPlayer.get())
        Distance = Vector3::Distance(transform()->position(), other->transform()->position());
    // Checked after the timer and distance, which therefore keep running without an Animator.
    Animator* a = AI_AnimC.get();
    if (!a) return;
    const HealthScript* health = health_.get();
    // With no health component the energy reads 0, which leads to the tired branch.
    const float stamina = health ? health->energy : 0;
    const bool knocked = Knocked();

    // Energy of exactly 30 is already tired.
    if (stamina > kFreshStamina) {
        if (Timer <= Add_ExtraTime + kDecision) return;
        Timer = 0;
        // A defensive fighter draws a new offset of 0.00 to 0.44 for each decision, which widens
        // both bands below. With 0.30 it takes big steps in beyond 2.80 and small ones beyond
        // 2.35. Other fighters keep the offset they have.
        if (DefensivBool) RandomDistance = static_cast<float>(random().Range(0, 45)) / 100.0f;
        ResetMovement();
        if (Distance > RandomDistance + kFarBand) {
            ResetMovement();
            if (knocked) {
                KnockedGuard(true);
            } else {
                SetBlockchance(StartBlockChance);
                a->SetBool(kBigStepForward, true);
            }
        } else if (Distance > RandomDistance + kMiddleBand) {
            if (knocked) {
                ResetMovement();
                // False leaves Add_ExtraTime as it stands, unlike the far and close bands.
                KnockedGuard(false);
            } else {
                a->SetBool(kStepForward, true);
                SetBlockchance(StartBlockChance);
                Add_ExtraTime = 0;
            }
        } else {
            // The upper bound is exclusive, so this draws 1 to 24, and MoveRandom2 has a case for
            // each. Of the 24 values, 12 approach or circle, 6 escape, 3 step defensively and 3
            // are single steps.
            RandomMovementInt = random().Range(1, 25);
            if (knocked) {
                ResetMovement();
                KnockedGuard(true);
            } else {
                Add_ExtraTime = 0;
                SetBlockchance(StartBlockChance);
                MoveRandom2();
            }
        }
        return;
    }

    // While knocked, a tired fighter keeps its current step bools and the timer goes on growing,
    // so a decision tends to follow soon after it recovers.
    if (knocked || Timer <= kTiredDecision) return;
    ResetMovement();
    if (Distance > kTiredFar) {
        a->SetBool(kBigStepForward, true);
    } else {
        // Refreshes ringmiddleDistance for the choice below: back off while near the middle, go
        // sideways once further out.
        MeasureRingMiddle();
        if (OtherKnocked())
            a->SetBool(kBigStepForward, true);
        else
            a->SetBool(ringmiddleDistance < kNearTheMiddle ? kBigStepBackward : kBigStepRight, true);
    }
    // Drops a wait left by KnockedGuard, so a fighter whose energy returns starts from the plain
    // 0.65.
    Add_ExtraTime = 0;
    Timer = 0;
}

void AIMovement::KnockedGuard(bool extraTime) {
    const int r = random().Range(0, 1000);
    // Not one of kSteps, so ResetMovement does not clear it.
    if (Animator* a = AI_AnimC.get()) a->SetBool(kInjured, true);
    // StepCounter lowers the odds of the full guard. At 0, draws 0 to 800 hold it, 801 in 1000; at
    // 100, draws 0 to 700 do, 701 in 1000. Above 800 the limit is negative and no draw holds it.
    if (r > kFullGuardOdds - StepCounter) {
        SetBlockchance(StartBlockChance);
    } else {
        SetBlockchance(kFullGuard);
        if (extraTime) Add_ExtraTime = kKnockedWait;
    }
}

void AIMovement::ResetMovement() {
    Animator* a = AI_AnimC.get();
    if (!a) return;
    for (int id : kSteps) a->SetBool(id, false);
    a->SetInteger(kIdleInt, 0);
}

void AIMovement::StepAwayOrIn() {
    if (Animator* a = AI_AnimC.get()) a->SetBool(OtherKnocked() ? kStepForward : kStepBackward, true);
}

// Returns true only when it steps forward; the callers roll for a guard on that result alone. The
// distance is the look-at component's, not the one Update measures, and without that component the
// fighter circles.
bool AIMovement::ApproachOrCircle() {
    const LookAtScript* look = look_.get();
    if (look && look->Distance > kCloseIn) {
        if (Animator* a = AI_AnimC.get()) a->SetBool(kStepForward, true);
        return true;
    }
    RotationMovement();
    return false;
}

void AIMovement::BlockRoll() {
    const int r = random().Range(0, 100);
    Animator* a = AI_AnimC.get();
    AICombat* combat = combat_.get();
    // The guard is left untouched unless the ground layer is in kNewState.
    if (!a || !combat || !a->IsInState(fight::kGroundLayer, kNewState)) return;
    // Blockchance must be current here; Update writes it just before MoveRandom2. A failed roll
    // also lowers a guard that is already up.
    if (combat->Blockchance > static_cast<float>(r)) {
        a->SetBool(kBlockUp, true);
        combat->RandomBlockChanceTimer = static_cast<float>(random().Range(0, 100)) / 100.0f;
        combat->BlockTimer = 0;
        combat->BlockingBool = true;
    } else {
        combat->BlockingBool = false;
        a->SetBool(kBlockUp, false);
    }
}

void AIMovement::MoveRandom2() {
    Animator* a = AI_AnimC.get();
    if (!a) return;
    switch (RandomMovementInt) {
        case 1: a->SetBool(kStepRight, true); break;
        case 3: a->SetBool(kStepLeft, true); break;
        case 8: case 11: case 13: case 14: case 21: case 24: Escape(); break;
        case 9: case 12: case 22: DefensiveMovement(); break;
        case 19: case 23: ApproachOrCircle(); break;
        case 7: case 16:
            // ApproachOrCircle has to stay first in the condition because it makes the movement.
            // With the flags tested first, a fighter with neither would stand still.
            if (ApproachOrCircle() && (DefensivBool || MediumDefensiv)) BlockRoll();
            break;
        case 20:
            if (MeasureRingMiddle() < kNearTheMiddle)
                StepAwayOrIn();
            else
                a->SetBool(kStepRight, true);
            break;
        case 2: case 4: case 5: case 6: case 10: case 15: case 17: case 18:
            // The same approach, but here MediumDefensiv does not earn a guard roll.
            if (ApproachOrCircle() && DefensivBool) BlockRoll();
            break;
        default: break;
    }
}

void AIMovement::Escape() {
    Animator* a = AI_AnimC.get();
    if (!a) return;
    if (Knocked()) {
        a->SetBool(kBlockUp, true);
        return;
    }
    // Integer division turns 1000..3498 into 1, 2 or 3. The values 1 and 2 cover 1000 draws each
    // and 3 only 499, so the odds are about 40, 40 and 20 percent.
    const int k = random().Range(1000, 3499) / 1000;
    if (OtherKnocked()) {
        a->SetBool(kBigStepForward, true);
        return;
    }
    switch (k) {
        case 1: a->SetBool(MeasureRingMiddle() < kNearTheMiddle ? kBigStepBackward : kBigStepLeft, true); break;
        case 2: a->SetBool(kBigStepRight, true); break;
        case 3: a->SetBool(kBigStepLeft, true); break;
        default: break;
    }
}

void AIMovement::DefensiveMovement() {
    Animator* a = AI_AnimC.get();
    if (!a || Knocked()) return;
    // Gives 1 to 5, with 5 about half as likely as each other value.
    const int k = random().Range(1000, 5499) / 1000;
    switch (k) {
        case 1: case 3: a->SetBool(kStepLeft, true); break;
        case 2: case 4: case 5:
            // Sideways steps are for a fighter already far from the middle; nearer in, there is
            // room to back away.
            if (MeasureRingMiddle() >= kNearTheMiddle)
                a->SetBool(k == 5 ? kStepRight : kStepLeft, true);
            else
                StepAwayOrIn();
            break;
        default: break;
    }
}

void AIMovement::DefensiveMovement2() {
    if (Knocked()) return;
    ResetMovement();
    // Distance can be a few frames old, as Update measures it on every fifth frame.
    if (Animator* a = AI_AnimC.get()) a->SetBool(Distance > kBackOffReach ? kStepForward : kBigStepBackward, true);
}

void AIMovement::RotationMovement() {
    Animator* a = AI_AnimC.get();
    if (!a) return;
    // Gives 1 to 8, with 8 about half as likely as each other value. The idle cases 6, 7 and 8
    // together take about a third of the draws.
    const int k = random().Range(1000, 8499) / 1000;
    switch (k) {
        case 1: case 5: a->SetBool(kStepRight, true); break;
        case 2:
            if (MeasureRingMiddle() < kNearTheMiddle)
                StepAwayOrIn();
            else
                a->SetBool(kStepLeft, true);
            break;
        case 3: case 4: a->SetBool(kStepLeft, true); break;
        case 6: case 7: case 8: a->SetInteger(kIdleInt, 1); break;
        default: break;
    }
}

// Nothing in the game calls it; kept for the clips that may.
void AIMovement::WaitForOpponent() {
    Animator* a = AI_AnimC.get();
    if (!a) return;
    // A knocked fighter raises its guard; otherwise "IdleInt" gets 1 to 5, with 5 about half as
    // likely as the rest.
    if (Knocked())
        a->SetBool(kBlockUp, true);
    else
        a->SetInteger(kIdleInt, random().Range(1000, 5499) / 1000);
}

// The strings are the names callers use at run time, so renaming a method here breaks them without
// a compile error.
MMA_COMPONENT(AIMovement, "AIMovement")
    .Method("ResetMovement", &AIMovement::ResetMovement)
    .Method("WaitForOpponent", &AIMovement::WaitForOpponent);

}  // namespace mma

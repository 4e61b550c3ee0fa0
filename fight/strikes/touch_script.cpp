/*
 * Turns the joystick and screen touches into animator flags and controller calls, once per frame.
 * Update first reads the stick, whose deflection picks small or big steps, then feeds the touch
 * phases into a single gesture record, and last decides the guard. When a touch ends, Punches
 * checks where it began and Evaluate turns its direction and length into a swipe or tap on the
 * controller. Animator flags hold until written again, so the step code clears old flags before
 * setting new ones. The step helpers use the animator unchecked and rely on Update having tested
 * it.
 */
#include "fight/strikes/touch_script.h"

#include <cmath>
#include <string>

#include "fight/animation/fighter_animation.h"
#include "fight/damage/health_script.h"
#include "fight/strikes/controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

const std::string kJoystickName = "Movement";
const std::string kNoAttack = fight::kNoAttack, kNewState = fight::kNewState, kNoBlock = fight::kNoBlock;
const int kIdleInt = Animator::StringToHash("IdleInt");
const int kInjured = Animator::StringToHash("Injured");
const int kTired = Animator::StringToHash("TiredBool2");
const int kBlockUp = Animator::StringToHash("BlockUp");
const int kStepForward = Animator::StringToHash("StepForward"), kStepBackward = Animator::StringToHash("StepBackward"),
          kStepLeft = Animator::StringToHash("StepLeft"), kStepRight = Animator::StringToHash("StepRight");
const int kBigForward = Animator::StringToHash("BigStepForward"),
          kBigBackward = Animator::StringToHash("BigStepBackward"), kBigLeft = Animator::StringToHash("BigStepLeft"),
          kBigRight = Animator::StringToHash("BigStepRight");

// The stick's share of its radius from which it walks in big steps.
constexpr float kBigDeflection = 0.65f;
// Seconds the stick must be held before small steps start; a deflection of 0.65 or more skips this
// wait.
constexpr float kHoldForSmallSteps = 0.2f;

// Both ends are excluded: Within(0.75, 0.75) is false.
bool Within(float v, float limit) { return -limit < v && v < limit; }

}  // namespace

void TouchScript::Awake() {
    if (auto* own = GetComponent<mma::Controller>()) Controller = own;
    const float height = static_cast<float>(world().screen().height);
    // Both minimums come from the height, so a swipe needs the same pixel length on either axis:
    // 54 on a screen 1080 pixels high.
    minDistanceX = height / 20;
    minDistanceY = height / 20;
}

void TouchScript::Start() {
    // Without an animator this stays empty, and Guard then skips the counter reset.
    if (Animator* a = PlayerAnimator.get()) playerHealth_ = a->GetComponent<HealthScript>();
}

Input& TouchScript::input() {
    if (!input_) input_ = &world().Get<Input>();
    return *input_;
}

bool TouchScript::Stunned() const {
    mma::Controller* c = Controller.get();
    return c && c->NoPunchesKnockedOn;
}

void TouchScript::ResetMovement() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    for (int flag : {kStepForward, kStepBackward, kStepRight, kStepLeft, kBigBackward, kBigForward, kBigRight, kBigLeft,
                     kInjured})
        a->SetBool(flag, false);
}

void TouchScript::ResetSmalMovement() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    for (int flag : {kStepForward, kStepBackward, kStepRight, kStepLeft, kInjured}) a->SetBool(flag, false);
}

// Off centre, JoyStickPos has length 1, so these limits test only the angle. At 45 degrees between
// forward and left both shares are 0.707, inside 0.65 to 0.75, so both step flags are set.
// BigSteps passes false because it has just cleared the small flags itself.
void TouchScript::SmallSteps(bool reset) {
    Animator* a = PlayerAnimator.get();
    if (reset) ResetMovement();
    const float x = JoyStickPos.x, y = JoyStickPos.y;
    // Each direction on its own: a diagonal can step two ways.
    if (x > 0.65f && Within(y, 0.75f) && Distance > 0) {
        a->SetInteger(kIdleInt, 0);
        a->SetBool(kStepForward, true);
    }
    if (x < -0.65f && Within(y, 0.75f) && Distance > 0) {
        a->SetInteger(kIdleInt, 0);
        // A stunned fighter gets the Injured flag in place of the backward step.
        a->SetBool(Stunned() ? kInjured : kStepBackward, true);
    }
    if (y < -0.65f && Within(x, 0.75f) && Distance > 0) {
        a->SetInteger(kIdleInt, 0);
        a->SetBool(kStepRight, true);
    }
    if (y > 0.65f && Within(x, 0.75f) && Distance > 0) {
        a->SetInteger(kIdleInt, 0);
        a->SetBool(kStepLeft, true);
    }
}

void TouchScript::BigSteps() {
    Animator* a = PlayerAnimator.get();
    // Big flags are left set here; they clear when the stick is released or falls back to small
    // steps.
    ResetSmalMovement();
    a->SetLayerWeight(fight::kReactionLayer, 0.5f);
    // A tired fighter walks in small steps even at full deflection.
    if (a->GetBool(kTired)) {
        SmallSteps(false);
        return;
    }
    const float x = JoyStickPos.x, y = JoyStickPos.y;
    const bool stunned = Stunned();
    // Backward has the narrower band.
    if (x < -0.65f && Within(y, 0.45f)) {
        // The tutorial is tested before the stun, so its choice of step ignores
        // NoPunchesKnockedOn. No_BigSwipeBool trades the big step for the small one.
        if (TutorialBool) {
            a->SetInteger(kIdleInt, 0);
            if (No_BigSwipeBool) {
                a->SetBool(kStepBackward, true);
                Report("RecieveResult_Moevemnt_Backward_1");
            } else {
                a->SetBool(kBigBackward, true);
                Report("RecieveResult_Moevemnt_Backward_1_BIG");
            }
        } else if (stunned) {
            a->SetInteger(kIdleInt, 0);
            a->SetBool(kInjured, true);
        } else {
            a->SetBool(kBigBackward, true);
        }
    }
    if (x > 0.65f && Within(y, 0.75f)) {
        if (TutorialBool) {
            a->SetInteger(kIdleInt, 0);
            a->SetBool(No_BigSwipeBool ? kStepForward : kBigForward, true);
        } else if (!stunned) {
            a->SetBool(kBigForward, true);
        }
    }
    if (y < -0.65f && Within(x, 0.75f)) {
        if (TutorialBool) {
            a->SetInteger(kIdleInt, 0);
            a->SetBool(No_BigSwipeBool ? kStepRight : kBigRight, true);
        } else if (stunned) {
            a->SetInteger(kIdleInt, 0);
            a->SetBool(kStepRight, true);
        } else {
            a->SetBool(kBigRight, true);
        }
    }
    if (y > 0.65f && Within(x, 0.75f)) {
        if (TutorialBool) {
            a->SetInteger(kIdleInt, 0);
            a->SetBool(No_BigSwipeBool ? kStepLeft : kBigLeft, true);
        } else {
            a->SetBool(kBigLeft, true);
        }
    }
}

void TouchScript::Joystick() {
    const JoystickState stick = input().Joystick(kJoystickName);
    // The direction loses its length here, so the deflection has to be kept separately in
    // Distance.
    JoyStickPos = stick.position.normalized();
    Distance = stick.distance();
    UpdateMovementPc = stick.touched;
    if (UpdateMovementPc) {
        DelayT += time().deltaTime;
        if (DelayT > kHoldForSmallSteps && Distance < kBigDeflection) {
            SmallSteps(true);
            // Rewritten on each small-step frame, so only the stick's latest position counts. A
            // tap of 0.1 seconds never gets here and opens no dodge on release.
            Not_MovedJoystick = Distance == 0;
            PlayerAnimator->SetLayerWeight(fight::kReactionLayer, 0.5f);
        }
        if (Distance >= kBigDeflection) BigSteps();
    } else {
        // Each new touch must earn the hold time again.
        DelayT = 0;
        ResetMovement();
        if (Not_MovedJoystick) {
            // A still hold let go: the dodge window opens.
            if (mma::Controller* c = Controller.get()) c->DodgeActiv();
            Not_MovedJoystick = false;
        }
    }
}

void TouchScript::Update() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    Joystick();
    // Runs after Joystick because the resets in there clear Injured; set earlier, the flag could
    // be lost within the same frame.
    if (Stunned()) {
        a->SetInteger(kIdleInt, 0);
        a->SetBool(kInjured, true);
    }
    // Movement still works, but strikes and Guard are both skipped, so a BlockUp already set stays
    // as it is.
    if (No_Tutorial_Punches) return;

    // One gesture record for every finger: a touch that begins overwrites the start.
    for (const Touch& touch : input().touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                EndVector2 = {};
                directionAttack = {};
                // The end point starts equal to the start point, so a touch that never moves ends
                // with zero length and counts as a tap.
                ScreenScaleV2 = StartVector2 = startPosAttack = touch.position;
                break;
            case TouchPhase::Moved:
                ScreenScaleV2 = touch.position;
                break;
            case TouchPhase::Ended: {
                // Measured to the last Moved position. From (1500, 600) to (1700, 620) d is (200,
                // 20), the direction about (0.995, 0.1) and EndVector2 (200, 20): a swipe to the
                // right.
                const Vector2 d = ScreenScaleV2 - StartVector2;
                directionAttack = d.normalized();
                EndVector2 = {std::fabs(d.x), std::fabs(d.y)};
                Punches();
                break;
            }
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }
    Guard();
}

void TouchScript::Guard() {
    Animator* a = PlayerAnimator.get();
    // The guard needs the stick held plus exactly one other finger, and no strike or ground state
    // playing. A third finger drops it.
    if (UpdateMovementPc && input().touchCount() == 2 && a->IsInState(fight::kStrikeLayer, kNoAttack) &&
        a->IsInState(fight::kGroundLayer, kNewState)) {
        // BlockUp is raised once per hold; later frames only keep blockingON true.
        if (!BlockOnce) {
            a->SetBool(kBlockUp, true);
            BlockOnce = true;
        }
        blockingON = true;
        return;
    }
    // Runs on every unguarded frame, so the next hold can raise BlockUp again and the block
    // counter starts from 0.
    BlockOnce = false;
    blockingON = false;
    a->SetBool(kBlockUp, false);
    if (HealthScript* h = playerHealth_.get()) h->BlockCounter = 0;
}

void TouchScript::Punches() {
    Animator* a = PlayerAnimator.get();
    if (!a || !Controller) return;
    const float w = static_cast<float>(world().screen().width);
    const float h = static_cast<float>(world().screen().height);
    const Vector2 s = startPosAttack;
    // Judged by where the touch began, not where it ended. On a 1920 by 1080 screen this is x from
    // 960 to 1920 and y from 297 to 1080, which leaves out touches that start in the left half.
    const bool inStrikeArea = s.x >= 0.5f * w && s.x <= w && s.y >= 0.275f * h && s.y <= h;
    if (inStrikeArea && a->IsInState(fight::kGuardLayer, kNoBlock) && a->IsInState(fight::kOverlayLayer, kNewState))
        Evaluate(false);
    if (TutorialBool) {
        // The tutorial area reaches lower, to 0.205 of the height, and does not ask for the guard
        // and overlay states.
        const bool inTutorialArea = s.x >= 0.5f * w && s.x <= w && s.y >= 0.205f * h && s.y <= 1.105f * h;
        if (inTutorialArea) Evaluate(true);
    }
}

// Relies on Punches having checked the controller. At most one branch fires per call: the
// direction bands do not overlap, and a tap must be shorter than the minimum on both axes while a
// swipe must exceed it on one. A swipe to the left or at 45 degrees matches nothing.
void TouchScript::Evaluate(bool tutorial) {
    mma::Controller* c = Controller.get();
    const Vector2 u = directionAttack, e = EndVector2;
    const float upward = tutorial ? 0.55f : 0.65f;
    if (u.x > 0.65f && Within(u.y, 0.64f) && e.x > minDistanceX) {
        c->SwipeR();
        if (TutorialBool) Report("TutorialHooks");
    }
    if (u.y > upward && Within(u.x, 0.64f) && e.y > minDistanceY) {
        c->SwipeUP();
        if (TutorialBool) Report("Tutorial_UpperCut");
    }
    if (u.y < -0.65f && Within(u.x, 0.64f) && e.y > minDistanceY) {
        c->SwipeDown2();
        if (TutorialBool) Report("TutorialBodyPunches");
    }
    if (e.y < minDistanceY && e.x < minDistanceX) {
        c->TapJabHead();
        if (TutorialBool) Report("Tutorial_Jab");
    }
}

// The hook is a method name sent to the tutorial object, so its spelling must match the receiver's
// exactly.
void TouchScript::Report(const char* hook) {
    if (GameObject* tutorial = TutorialGO.get()) tutorial->SendMessage(hook);
}

void JoyStickShow::Show() {
    // Hiding comes first and happens even when no fight runs, so an object in both lists ends up
    // visible during a fight.
    for (const Ref<GameObject>& go : HideGameObjectsGO)
        if (GameObject* g = go.get()) g->SetActive(false);
    if (!Playing_Bool) return;
    for (const Ref<GameObject>& go : ShowGameObjectGO)
        if (GameObject* g = go.get()) g->SetActive(true);
}

void SendInput::ZControllerP() {
    if (mma::Controller* c = Controller.get()) c->SendInput(SendEndInt);
}

void SendInput::ZControllerP2() {
    if (mma::Controller* c = Controller.get()) c->SendInput2(SendEndInt);
}

// The empty methods stay registered because scenes bind to them by these names.
MMA_COMPONENT(TouchScript, "TouchScript")
    .Method("Punches", &TouchScript::Punches)
    .Method("ResetMovement", &TouchScript::ResetMovement)
    .Method("ResetSmalMovement", &TouchScript::ResetSmalMovement)
    .Method("NormalMovment", &TouchScript::NormalMovment)
    .Method("TriggerBlocking", &TouchScript::TriggerBlocking);

MMA_COMPONENT(JoyStickShow, "JoyStickShow").Method("Show", &JoyStickShow::Show);

MMA_COMPONENT(SendInput, "SendInput")
    .Method("ZControllerP", &SendInput::ZControllerP)
    .Method("ZControllerP2", &SendInput::ZControllerP2);

}  // namespace mma

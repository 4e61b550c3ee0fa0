/*
 * Turns buttons, swipes and keys into animator parameters for the player's fighter, and starts
 * takedowns and clinches that involve both fighters. Strikes go through Punch, which alternates
 * hands. Takedowns and clinches first go through BeginGrapple, which takes both fighters out of
 * stand-up fighting, and then set their own animation, spacing and mini-game. Update handles the
 * keyboard, the pull into the clinch position and the availability of the ground buttons.
 * ColliderON undoes part of what BeginGrapple switched off.
 */
#include "fight/strikes/controller.h"

#include <string>

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mma {

namespace {

// The parameter names are hashed once at start-up, so the calls made every frame pass plain
// integers.
const int kAttack = Animator::StringToHash("Attack");
const int kRejectTacle = Animator::StringToHash("RejectTacle");
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");
const int kGroundInt = Animator::StringToHash("GroundInt");
// Two separate sets of movement flags: the walking keys in Update drive the Step ones, and the
// arrow methods drive the Bool ones below.
const int kStepForward = Animator::StringToHash("StepForward"), kStepBackward = Animator::StringToHash("StepBackward"),
          kStepLeft = Animator::StringToHash("StepLeft"), kStepRight = Animator::StringToHash("StepRight");
const int kForwardBool = Animator::StringToHash("ForwardBool"), kBackwardBool = Animator::StringToHash("BackwardBool"),
          kLeftBool = Animator::StringToHash("LeftBool"), kRightBool = Animator::StringToHash("RightBool");
// State names that Punch compares with the strike layer to see whether the first strike of a pair
// is still playing.
const std::string kLeftJab = "LeftJab", kLeftHook = "LeftHook", kLeftUppercut = "LeftUppercut",
                  kLeftJabBody = "LeftJabBody", kRightUppercutBody = "RightUppercutBody",
                  kLeftHookBody = "LeftHookBody";
const std::string kNoPassiv = fight::kNoPassiv, kNewState = fight::kNewState;

// What a takedown or clinch entry puts between the fighters.
constexpr float kTakeDownSpacing = 1.35f;
constexpr float kClinchSpacing = 0.8f;
// Used twice: as the smoothing time of the pull and as the number of seconds after which the pull
// ends.
constexpr float kClinchPull = 1.5f;
// Seconds that DodgeChance stays at 100 after a dodge.
constexpr float kDodgeWindow = 0.6f;

const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Looks for a component on the animator's own object; an empty reference gives null, so callers
// needn't check the animator first.
template <class T>
T* OnObjectOf(const Ref<Animator>& animator) {
    Animator* a = animator.get();
    return a ? a->GetComponent<T>() : nullptr;
}

// Works on whichever of the two components exists. The object itself must not be null.
void SetClickable(GameObject* go, bool clickable) {
    if (auto* button = go->GetComponent<Button>()) button->interactable = clickable;
    if (auto* image = go->GetComponent<Image>()) image->color = clickable ? Color::white() : kGrey;
}

}  // namespace

void Controller::Start() { FindFighters(); }

// Also called by the entries: a button may reach a controller that was never switched on.
void Controller::FindFighters() {
    // Stops searching once one component of each fighter has been found. Until then every call
    // looks all of them up again, which covers fighters assigned late.
    if (playerInput_ && otherLook_) return;
    playerInput_ = OnObjectOf<InputScript>(PlayerAnimator);
    playerHealth_ = OnObjectOf<HealthScript>(PlayerAnimator);
    playerLook_ = OnObjectOf<LookAtScript>(PlayerAnimator);
    playerTackle_ = OnObjectOf<Tackle>(PlayerAnimator);
    otherLook_ = OnObjectOf<LookAtScript>(OtherPlayerAnimC);
    otherTackle_ = OnObjectOf<Tackle>(OtherPlayerAnimC);
    otherLogic_ = OnObjectOf<AICombat>(OtherPlayerAnimC);
    otherMovement_ = OnObjectOf<AIMovement>(OtherPlayerAnimC);
}

// ---- regular punches ----

void Controller::Punch(const std::string& forcingState, int right, int left) {
    // Writes one of two attack numbers and flips LastPunchLeftBool, so repeated calls alternate.
    // From a cleared flag, TapJabHead writes 1, then 4, then 1 again. The flag is shared by all
    // punches, so a left jab followed by a hook gives the right hook, 5.
    if (NoPunchesKnockedOn) return;
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    // A left still playing means the next is the right, whatever the flag says.
    if (a->IsInState(fight::kStrikeLayer, forcingState)) LastPunchLeftBool = true;
    if (LastPunchLeftBool) {
        a->SetInteger(kAttack, right);
        LastPunchLeftBool = false;
    } else {
        a->SetInteger(kAttack, left);
        LastPunchLeftBool = true;
    }
}

// In each pair the right hand's number comes first and is the left one plus 3.
void Controller::TapJabHead() { Punch(kLeftJab, 4, 1); }
void Controller::SwipeR() { Punch(kLeftHook, 5, 2); }
void Controller::SwipeUP() { Punch(kLeftUppercut, 6, 3); }
void Controller::TapJabBody() { Punch(kLeftJabBody, 10, 7); }
void Controller::SwipeRLow() { Punch(kRightUppercutBody, 11, 8); }

// Picks one of three body strikes at random; the strike then alternates hands like the others.
void Controller::SwipeDown2() {
    if (NoPunchesKnockedOn) return;
    const int r = random().Range(0, 3000);
    // A draw of 500 throws the body hook, 1500 the body uppercut and 2500 the body jab. The
    // boundary values 0, 1000 and 2000 throw nothing.
    if (r >= 1 && r <= 999)
        Punch(kLeftHookBody, 12, 9);
    else if (r >= 1001 && r <= 1999)
        SwipeRLow();
    else if (r >= 2001)
        TapJabBody();
}

// ---- takedowns and clinches ----

void Controller::GroundTakeDowns() {
    // Works through TakeDownList one entry per call and starts over at the end. With the list 1, 3
    // the calls give slam, trip and slam again.
    if (TakeDownList.empty()) return;
    // Checked before use and not after the increment, so a list that has become shorter since the
    // last call can't be read past its end.
    if (GroundTakeDown_Counter < 0 || GroundTakeDown_Counter >= static_cast<int>(TakeDownList.size()))
        GroundTakeDown_Counter = 0;
    switch (TakeDownList[GroundTakeDown_Counter]) {
        case 1: GroundFunction(); break;
        case 2: GroundFunction_ThrowDown(); break;
        case 3: GroundFunction_TripTakedown(); break;
        default: break;
    }
    // Advances even for a number without a takedown, so such an entry uses up one call and doesn't
    // block the rest.
    ++GroundTakeDown_Counter;
}

void Controller::GroundFunction() { TakeDownEntry(TakeDown::Slam); }
void Controller::GroundFunction_ThrowDown() { TakeDownEntry(TakeDown::ThrowDown); }
void Controller::GroundFunction_TripTakedown() { TakeDownEntry(TakeDown::Trip); }
void Controller::ClinchFunction() { ClinchEntry(false); }
void Controller::Clinch_Knee_Kick() { ClinchEntry(true); }

// Both fighters pass through each other and stop being pushed while the contest runs.
void Controller::HoldBothFighters() {
    for (Animator* a : {PlayerAnimator.get(), OtherPlayerAnimC.get()}) {
        if (!a) continue;
        if (auto* capsule = a->GetComponent<CapsuleCollider>()) capsule->isTrigger = true;
        if (auto* body = a->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
}

// The timer is reset on both fighters each time, while FacingSmmoth is cleared only on request: at
// the start of a grapple, not on the second turn after placement.
void Controller::TurnBothNow(bool resetSmoothing) {
    for (LookAtScript* look : {playerLook_.get(), otherLook_.get()}) {
        if (!look) continue;
        look->InstantRotation();
        if (resetSmoothing) look->FacingSmmoth = false;
        look->TimerFloat = 0;
    }
}

// What a takedown and a clinch share before their own moves: both fighters leave the stand-up
// controls, the opponent's logic and footwork pause, and the two are held and turned to each other.
bool Controller::BeginGrapple() {
    // The fighters are looked up here because this may be the first call to reach the controller.
    FindFighters();
    Animator* own = PlayerAnimator.get();
    Animator* other = OtherPlayerAnimC.get();
    // Leaves before anything has been changed, so a failed start doesn't strand one fighter in a
    // half-finished grapple.
    if (!own || !other) return false;
    // Clears a rejection left from an earlier attempt, on both sides.
    own->SetBool(kRejectTacle, false);
    other->SetBool(kRejectTacle, false);
    if (InputScript* input = playerInput_.get()) input->NoEventBool = true;
    if (AICombat* logic = otherLogic_.get()) logic->NoEventBool = true;

    if (TouchScript* touch = touchscript.get()) touch->enabled = false;
    if (GameObject* stick = JoyStickGO.get()) stick->SetActive(false);
    if (Tackle* tackle = playerTackle_.get())
        if (GameObject* buttons = tackle->AllButtonsGO.get()) buttons->SetActive(false);
    if (AIMovement* movement = otherMovement_.get()) movement->enabled = false;
    if (AICombat* logic = otherLogic_.get()) logic->NoAttacksAIBool2 = true;

    // Besides switching off the limb colliders this sets Attack to 0 on both fighters, so a strike
    // already requested isn't carried into the grapple.
    ColliderOff();
    HoldBothFighters();
    TurnBothNow(true);
    return true;
}

// Both animators get matching attacker and defender triggers in the same call, which keeps the two
// halves of the takedown together.
void Controller::TakeDownEntry(TakeDown kind) {
    if (!BeginGrapple()) return;
    Animator* own = PlayerAnimator.get();
    Animator* other = OtherPlayerAnimC.get();
    if (AICombat* logic = otherLogic_.get()) {
        logic->DeactivateGroundForNow = false;
        logic->AttackTimer = 0;
    }

    // Rebind resets the animator, so it has to come before the triggers; set earlier, they would
    // be lost.
    own->Rebind();
    other->Rebind();
    switch (kind) {
        case TakeDown::Slam:
            own->SetTrigger("SlamAttacker");
            other->SetTrigger("SlamDefender");
            break;
        case TakeDown::ThrowDown:
            own->SetTrigger("ThrowDownAttacker");
            other->SetTrigger("ThrowDownDefender");
            break;
        case TakeDown::Trip:
            own->SetTrigger("TripTakeDownAttacker");
            other->SetTrigger("TripTakeDownDefender");
            break;
    }

    // The opponent stays; the player is put at the takedown's distance from it.
    const Vector3 at = other->transform()->position();
    // Keeps the direction from opponent to player and changes only the distance. A player 3 units
    // away along x ends up 1.35 units away along x.
    const Vector3 d = own->transform()->position() - at;
    own->transform()->SetPosition(at + d.normalized() * kTakeDownSpacing);
    // Turned a second time because the player has just been moved.
    TurnBothNow(false);

    // Started last, when animations and positions are already set.
    if (CornerMiniGame* game = MiniGameBorderScript.get()) game->StartMiniGameTackleDown();
}

// The same course as a takedown, but with a submission number in place of triggers and a closer
// spacing. Afterwards Update goes on moving the player towards ClinchStayPos.
void Controller::ClinchEntry(bool knee) {
    if (!BeginGrapple()) return;
    Animator* own = PlayerAnimator.get();
    Animator* other = OtherPlayerAnimC.get();
    if (knee)
        if (Tackle* tackle = otherTackle_.get()) tackle->Player1_LAY_On_Ground_Bool = false;

    own->Rebind();
    other->Rebind();
    // The player gets the even number and the opponent the odd one after it: 200 and 201 for the
    // plain clinch, 202 and 203 with the knee.
    own->SetInteger(kSubmissionInt, knee ? 202 : 200);
    other->SetInteger(kSubmissionInt, knee ? 203 : 201);
    TurnBothNow(false);

    const Vector3 at = other->transform()->position();
    const Vector3 d = own->transform()->position() - at;
    own->transform()->SetPosition(at + d.normalized() * kClinchSpacing);
    // Replaces the rotation from TurnBothNow when a clinch position is assigned; without one, the
    // turn towards the opponent stands.
    if (Transform* stay = ClinchStayPos.get()) own->transform()->SetRotation(stay->rotation());
    // Lets Update start the pull, which clears the flag again itself.
    ClinchPosFixBool = true;

    if (CornerMiniGame* game = MiniGameBorderScript.get()) game->StartStay_Clinch_Attacker(1);
}

// ---- others ----

void Controller::DodgeActiv() {
    FindFighters();
    InputScript* input = playerInput_.get();
    if (!input) return;
    // Has to be set before the coroutine starts, because ActiveDodge gives up at once on any other
    // value.
    input->DodgeChance = 100;
    StartCoroutine(ActiveDodge());
}

// Ends the dodge after the window by setting the chance to 0, not back to an earlier value.
Sequence Controller::ActiveDodge() {
    InputScript* input = playerInput_.get();
    if (!input || input->DodgeChance != 100) co_return;
    co_await Wait(kDodgeWindow);
    // Fetched again after the wait, since the component may have been removed in the meantime.
    if (InputScript* still = playerInput_.get()) still->DodgeChance = 0;
}

// Switches off every limb of both fighters and clears its HitCheckBool, so a hit check that was
// running doesn't survive until the limb is switched on again. Empty list entries are skipped.
void Controller::ColliderOff() {
    for (auto* list : {&Player1Collider, &Player2Collider})
        for (const Ref<GameObject>& limb : *list) {
            GameObject* go = limb.get();
            if (!go) continue;
            go->SetActive(false);
            if (auto* hit = go->GetComponent<HitScript>()) hit->HitCheckBool = false;
        }
    if (Animator* a = PlayerAnimator.get()) a->SetInteger(kAttack, 0);
    if (Animator* a = OtherPlayerAnimC.get()) a->SetInteger(kAttack, 0);
}

// Brings the limbs back and lets the opponent's footwork and attacks resume, which BeginGrapple
// had paused. HitCheckBool and Attack stay as they are.
void Controller::ColliderON() {
    for (auto* list : {&Player1Collider, &Player2Collider})
        for (const Ref<GameObject>& limb : *list)
            if (GameObject* go = limb.get()) go->SetActive(true);
    Animator* other = OtherPlayerAnimC.get();
    if (!other) return;
    // Looked up on the animator directly, so this also works before FindFighters has run.
    if (auto* movement = other->GetComponent<AIMovement>()) movement->enabled = true;
    if (auto* ai = other->GetComponent<AICombat>()) ai->NoAttacksAIBool2 = false;
}

void Controller::ContinueTime() { time().timeScale = 1; }

// Translates a button number into a press or release: 0 forward, 1 backward, 2 up, 3 down. Other
// numbers are ignored.
void Controller::SetArrow(int n, bool value) {
    switch (n) {
        case 0: value ? Forward() : ForwardEnd(); break;
        case 1: value ? Backward() : BackwardEnd(); break;
        case 2: value ? Up() : UpEnd(); break;
        case 3: value ? Down() : DownEnd(); break;
        default: break;
    }
}

// This one is the release; SendInput2 is the press.
void Controller::SendInput(int n) { SetArrow(n, false); }
void Controller::SendInput2(int n) { SetArrow(n, true); }
void Controller::Forward() { if (PlayerAnimator) PlayerAnimator->SetBool(kForwardBool, true); }
void Controller::ForwardEnd() { if (PlayerAnimator) PlayerAnimator->SetBool(kForwardBool, false); }
void Controller::Backward() { if (PlayerAnimator) PlayerAnimator->SetBool(kBackwardBool, true); }
void Controller::BackwardEnd() { if (PlayerAnimator) PlayerAnimator->SetBool(kBackwardBool, false); }
// Up and Down on the stick are sidesteps for the animator: up sets the left flag and down the
// right one.
void Controller::Up() { if (PlayerAnimator) PlayerAnimator->SetBool(kLeftBool, true); }
void Controller::UpEnd() { if (PlayerAnimator) PlayerAnimator->SetBool(kLeftBool, false); }
void Controller::Down() { if (PlayerAnimator) PlayerAnimator->SetBool(kRightBool, true); }
void Controller::DownEnd() { if (PlayerAnimator) PlayerAnimator->SetBool(kRightBool, false); }

// Greys a button out or enables it according to distance, ring position, the opponent's state and
// the round flag. It runs every frame for each ground button, so the state follows the fighters.
void Controller::GroundButtonGate(const Ref<GameObject>& button) {
    GameObject* go = button.get();
    if (!go) return;
    LookAtScript* look = playerLook_.get();
    // Without a LookAtScript the distance counts as 0, which lies outside the range below and
    // keeps the button disabled.
    const float dist = look ? look->Distance : 0;
    bool available = dist > 0.35f && dist < 1.5f;
    // A clinch can start at the cage; a takedown needs both fighters in the ring's middle.
    bool clinch = false;
    if (HealthScript* health = playerHealth_.get())
        if (auto* image = go->GetComponent<Image>()) {
            // A button counts as a clinch button by the picture it currently shows, so swapping
            // its sprite also changes the rule applied to it.
            Sprite* sprite = image->sprite.get();
            clinch = sprite && (sprite == health->ClinchImage.get() || sprite == health->Clinch_Knee_Image.get());
        }
    if (!clinch) {
        MidPosition* mid = MidPositionScript.get();
        available = available && mid && mid->PlayersInTheRing == 2;
    }
    Animator* other = OtherPlayerAnimC.get();
    // The button stays disabled as long as NotCloseToTheEndOfTheRound is true, and also while the
    // opponent's ground layer is in any state but the empty one.
    available = available && other && other->IsInState(fight::kGroundLayer, kNewState) && !NotCloseToTheEndOfTheRound;
    SetClickable(go, available);
}

void Controller::Update() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    // Looked up on the first frame and kept, so later frames skip the search.
    if (!input_) input_ = &world().Get<Input>();
    Input& input = *input_;

    // Reacts to the release of the key and goes through the button's own Press, so the key does
    // whatever the button is set up to do.
    if (input.GetKeyUp(KeyCode::Y) && SpecialButton1) SpecialButton1->Press();
    if (input.GetKeyUp(KeyCode::X) && SpecialButton2) SpecialButton2->Press();
    if (input.GetKeyUp(KeyCode::C) && SpecialButton3) SpecialButton3->Press();
    if (input.GetKeyDown(KeyCode::B)) a->SetInteger(kAttack, 39);
    if (input.GetKeyDown(KeyCode::N)) a->SetInteger(kAttack, 41);

    if (ClinchPosFixBool) {
        if (Transform* stay = ClinchStayPos.get()) {
            Transform* own = a->transform();
            // SmoothV carries the speed from one frame to the next, so it must not be a local
            // variable.
            own->SetPosition(Vector3::SmoothDamp(own->position(), stay->position(), SmoothV, kClinchPull,
                                                 time().deltaTime));
        }
        // The time runs even without a ClinchStayPos, so the flag is cleared after 1.5 seconds in
        // either case.
        SmoothF += time().deltaTime;
        if (SmoothF > kClinchPull) {
            ClinchPosFixBool = false;
            SmoothF = 0;
        }
    }

    if (input.GetKeyDown(KeyCode::Alpha0)) {
        a->SetInteger(kGroundInt, 202);
        if (Animator* other = OtherPlayerAnimC.get()) other->SetInteger(kGroundInt, 201);
        for (Animator* f : {a, OtherPlayerAnimC.get()}) {
            if (!f) continue;
            if (auto* body = f->GetComponent<Rigidbody>()) {
                // The first assignment drops every earlier lock and the second freezes rotation
                // alone, leaving the position free to move.
                body->constraints = RigidbodyConstraints::None;
                body->constraints = RigidbodyConstraints::FreezeRotation;
            }
        }
    }

    GroundButtonGate(GroundBtnGO1);
    GroundButtonGate(GroundBtnGO2);
    GroundButtonGate(GroundBtnGO3);

    if (input.GetKeyDown(KeyCode::R)) GroundFunction_TripTakedown();
    if (input.GetKeyDown(KeyCode::T))
        if (Tackle* tackle = playerTackle_.get()) tackle->Submission1();
    const std::pair<KeyCode, int> walkKeys[] = {
        {KeyCode::A, kStepBackward}, {KeyCode::W, kStepLeft}, {KeyCode::D, kStepForward}, {KeyCode::S, kStepRight}};
    // The flag is set on press and cleared on release, so the fighter keeps stepping while the key
    // is held.
    for (const auto& [key, flag] : walkKeys) {
        if (input.GetKeyDown(key)) a->SetBool(flag, true);
        if (input.GetKeyUp(key)) a->SetBool(flag, false);
    }

    // Too close to step in.
    LookAtScript* look = playerLook_.get();
    // Has to follow the walking keys: a forward step set this frame is cleared again when the
    // distance is under 0.75.
    if (look && look->Distance < 0.75f) a->SetBool(kStepForward, false);

    // The punch keys work only while the player is neither reacting to a hit nor on the ground.
    // The two time scale keys share this condition.
    if (a->IsInState(fight::kReactionLayer, kNoPassiv) && a->IsInState(fight::kGroundLayer, kNewState)) {
        if (input.GetKeyDown(KeyCode::Alpha1)) TapJabHead();
        if (input.GetKeyDown(KeyCode::Alpha2)) SwipeR();
        if (input.GetKeyDown(KeyCode::Alpha3)) SwipeUP();
        if (input.GetKeyDown(KeyCode::Alpha4)) TapJabBody();
        if (input.GetKeyDown(KeyCode::Alpha5)) SwipeRLow();
        if (input.GetKeyDown(KeyCode::Alpha6)) time().timeScale = 0.4f;
        if (input.GetKeyDown(KeyCode::Alpha7)) time().timeScale = 1;
    }
}

// Shows or hides the bar's object as a whole; without an assigned bar both methods do nothing.
void ComboBarsScript::ShowComboBtns() {
    if (GameObject* bar = ComboBarGO.get()) bar->SetActive(true);
}

void ComboBarsScript::HideComboBtns() {
    if (GameObject* bar = ComboBarGO.get()) bar->SetActive(false);
}

// After the touch input, so that standing too close holds over the stick's forward step.
MMA_COMPONENT(Controller, "Controller")
    .ExecutionOrder(10)
    .Method("TapJabHead", &Controller::TapJabHead)
    .Method("SwipeR", &Controller::SwipeR)
    .Method("SwipeUP", &Controller::SwipeUP)
    .Method("TapJabBody", &Controller::TapJabBody)
    .Method("SwipeRLow", &Controller::SwipeRLow)
    .Method("SwipeDown2", &Controller::SwipeDown2)
    .Method("GroundTakeDowns", &Controller::GroundTakeDowns)
    .Method("GroundFunction", &Controller::GroundFunction)
    .Method("GroundFunction_ThrowDown", &Controller::GroundFunction_ThrowDown)
    .Method("GroundFunction_TripTakedown", &Controller::GroundFunction_TripTakedown)
    .Method("ClinchFunction", &Controller::ClinchFunction)
    .Method("Clinch_Knee_Kick", &Controller::Clinch_Knee_Kick)
    .Method("DodgeActiv", &Controller::DodgeActiv)
    .Method("ColliderOff", &Controller::ColliderOff)
    .Method("ColliderON", &Controller::ColliderON)
    .Method("ContinueTime", &Controller::ContinueTime)
    .Method("SendInput", &Controller::SendInput)
    .Method("SendInput2", &Controller::SendInput2)
    .Method("Forward", &Controller::Forward)
    .Method("ForwardEnd", &Controller::ForwardEnd)
    .Method("Backward", &Controller::Backward)
    .Method("BackwardEnd", &Controller::BackwardEnd)
    .Method("Up", &Controller::Up)
    .Method("UpEnd", &Controller::UpEnd)
    .Method("Down", &Controller::Down)
    .Method("DownEnd", &Controller::DownEnd);

// The methods are registered under their text names, so a rename in the class has to keep the
// string that callers use.
MMA_COMPONENT(ComboBarsScript, "ComboBarsScript")
    .Method("ShowComboBtns", &ComboBarsScript::ShowComboBtns)
    .Method("HideComboBtns", &ComboBarsScript::HideComboBtns);

}  // namespace mma

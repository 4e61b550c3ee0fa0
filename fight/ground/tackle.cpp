/*
 * Carries one fighter through ground play: it sets up both fighters' bodies, animators, buttons
 * and camera, deals ground damage, starts holds and brings both back to their feet. A takedown
 * passes through RejectTacle and ActivateGroundLogic; strikes then reach the opponent's
 * HealthScript, while a hold hands over to the mini-game after a wait. The way back is either
 * EndGroundDelay followed by EndGround, or DeactivateGround, which ends things at once.
 * Player1AnimC and Player2AnimC mean this fighter and its opponent, but Player1GO and Player2GO
 * mean the human and the AI, so the pairs swap on the AI's component. Delayed returns compare
 * exchange_ with the number they were started with and give way to a newer exchange.
 */
#include "fight/ground/tackle.h"

#include "fight/animation/fighter_animation.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/transform.h"
#include "platform/media/audio_source.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace mma {

namespace {

// Heights of the fighters lying in ground play and standing again.
constexpr float kGroundHeight = 0.973f;
constexpr float kStandHeight = 1.01f;
// A finished fight keeps the fighters' facing off for the rest of it.
constexpr float kFacingOffForGood = 200;

// Hashed once at start-up so calls need no text; each string has to match a parameter name in the
// animators.
const int kRejectTacle = Animator::StringToHash("RejectTacle");
const int kGroundInt = Animator::StringToHash("GroundInt");
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");
const int kIdleFloat = Animator::StringToHash("IdleFloat");
const int kSpeed = Animator::StringToHash("Speed");
const int kAttack = Animator::StringToHash("Attack");
const int kGroundJabLeft = Animator::StringToHash("GroundJabLeft");
const int kGroundJabRight = Animator::StringToHash("GroundJabRight");
const int kGroundJabRDefender = Animator::StringToHash("GroundJabRDefender");
const int kGroundJabLDefender = Animator::StringToHash("GroundJabLDefender");
const int kGroundClinchBottom = Animator::StringToHash("GroundClinchBottom");
const int kGroundClinchTop = Animator::StringToHash("GroundClinchTop");

// Layer-5 states the ground game reads, kept so a call builds no text.
const std::string kIdleAttacker = "IdleAttacker";
const std::string kGroundLeftJab = "GroundLeftJab";
const std::string kLeftPunchDefender = "LeftPunchDefender";

// The ground-fighting states a forced end leaves through the instant clinch transitions.
// "GroundHammerRight" belongs with its left twin: without it a forced end in that state took the
// other-state path and its stale facing delay.
const std::string kGroundFightingStates[] = {
    "IdleAttacker",     "ElbowLeft",          "Ground_RightJab",   "GroundLeftJab",   "GroundHammerLeft",
    "GroundHammerRight", "ElbowRight",        "IdleDefender",      "PassivGroundRight", "RightPunchDefender",
    "PassivGroundLeft", "LeftPunchDefender",  "ClinchIdleP",       "ClinchIdleA"};

// Keeps the heading and drops pitch and roll: a fighter at (90, 30, 0) ends at (0, 30, 0).
void Upright(GameObject* fighter) {
    if (!fighter) return;
    const Vector3 e = fighter->transform()->eulerAngles();
    fighter->transform()->SetEulerAngles({0, e.y, 0});
}

void SetSpeed(Animator* a, float speed) {
    if (a) a->speed = speed;
}

void ResetGroundBtns(GameObject* fighter) {
    if (!fighter) return;
    if (auto* health = fighter->GetComponent<HealthScript>()) health->ResetGroundBtns();
}

// A missing fighter or health part counts as zero life, so DeactivateGround then takes its path
// for a finished fight.
float LifeOf(GameObject* fighter) {
    auto* health = fighter ? fighter->GetComponent<HealthScript>() : nullptr;
    return health ? health->life : 0.0f;
}

// Without the rotation flag the fighter keeps its own heading and only moves. If either object is
// missing nothing changes.
void PlaceAt(GameObject* fighter, GameObject* mark, bool rotation) {
    if (!fighter || !mark) return;
    if (rotation) fighter->transform()->SetRotation(mark->transform()->rotation());
    fighter->transform()->SetPosition(mark->transform()->position());
}

void SetHeight(GameObject* fighter, float y) {
    if (!fighter) return;
    Vector3 p = fighter->transform()->position();
    p.y = y;
    fighter->transform()->SetPosition(p);
}

void SetTrigger(GameObject* fighter, bool trigger) {
    if (!fighter) return;
    if (auto* capsule = fighter->GetComponent<CapsuleCollider>()) capsule->isTrigger = trigger;
}

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

// The amount does not travel as an argument: callers must write the victim's LifeFloat before they
// come here.
void Tackle::GroundIntake(HealthScript* victim, int passivInt) {
    if (victim) victim->GetLifeGround(passivInt);
}

// Inside this class the member CornerMiniGame hides the type of the same name, which is why the
// type needs its mma:: prefix. Callers have to test the result for null.
mma::CornerMiniGame* Tackle::MiniGame() const {
    GameObject* go = CornerMiniGame.get();
    return go ? go->GetComponent<mma::CornerMiniGame>() : nullptr;
}

// Several delayed steps ask this after their wait rather than before it, so a round that ends in
// the meantime still stops them.
bool Tackle::BetweenRounds() { return world().Get<FightRoundState>().BetweenTheRoundBool; }

GameObject* Tackle::Own() const { return gameObject(); }

// The opponent is found through its animator, so without Player2AnimC there is none and the
// callers skip that half of their work.
GameObject* Tackle::Opponent() const {
    Animator* other = Player2AnimC.get();
    return other ? other->gameObject() : nullptr;
}

// Opens the takedown contest: the normal buttons give way to the mini-game and both fighters stop
// their smooth facing. StartFirstCorrectioN turns that facing on again.
void Tackle::RejectTacle() {
    GroundCam(true);
    Show(AllButtonsGO, false);
    Show(CornerMiniGame, true);
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* look = f->GetComponent<LookAtScript>()) {
                look->FacingSmmoth = false;
                look->TimerFloat = 0;
            }
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) {
            a->SetBool(kRejectTacle, false);
            // At 0.05 a second of clip lasts twenty seconds, which all but freezes the takedown
            // during the contest. ContinueGround, EndGroundDelay, EndGround and DeactivateGround
            // each put the speed back to 1.
            a->speed = 0.05f;
        }
}

// The code is an index into TakeDownDamageF, and the entry is negated: an entry of 5 gives a
// LifeFloat of -5. An index outside the table still goes through the intake, with zero.
void Tackle::TakeDownDamage(int TakeDownInt) {
    GameObject* opponent = Opponent();
    if (!opponent) return;
    auto* health = opponent->GetComponent<HealthScript>();
    if (!health) return;
    const bool known = TakeDownInt >= 0 && TakeDownInt < static_cast<int>(TakeDownDamageF.size());
    health->LifeFloat = known ? -TakeDownDamageF[TakeDownInt] : 0.0f;
    // Set before GroundIntake, as LifeFloat is, so that the health code finds both in place when
    // it is called.
    health->DoNot_KO_HIM_Now = true;
    GroundIntake(health, 0);
}

void Tackle::CorrectyMyPosB() {
    Transform* t = transform();
    // The step follows the heading from before the 25 degree turn below. Turning first would send
    // the fighter off along a different line.
    t->SetPosition(t->position() + t->forward() * (AiBool ? 0.4f : 0.35f));
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y + 25, e.z});
}

// Takes only the position of the mark; the fighter's rotation stays as it is.
void Tackle::ContinueGroundIdle() {
    if (Transform* mark = EndGroundPosIdleGround.get()) transform()->SetPosition(mark->position());
}

void Tackle::StartFirstCorrectioN() {
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* look = f->GetComponent<LookAtScript>()) {
                look->FacingSmmoth = true;
                look->TimerFloat = 0;
            }
}

// Makes both bodies solid and movable again, leaving only their rotation frozen so that contacts
// cannot tip them over.
void Tackle::ActivateColliders() {
    if (ControllerScript) ControllerScript->ColliderON();
    for (GameObject* f : {Own(), Opponent()}) {
        if (!f) continue;
        if (auto* body = f->GetComponent<Rigidbody>()) {
            body->useGravity = true;
            body->isKinematic = false;
            body->constraints = RigidbodyConstraints::FreezeRotation;
        }
        SetTrigger(f, false);
    }
}

void Tackle::ActivateRest() {
    SetTrigger(Own(), false);
    SetTrigger(Opponent(), false);
}

void Tackle::DelayShoBorder() { StartCoroutine(ShowGroundBarLater(), "DelayShoBorder"); }

Sequence Tackle::ShowGroundBarLater() {
    co_await Wait(1.45f);
    // Asked after the wait, so the bar stays hidden if the round ended during these 1.45 seconds.
    if (!BetweenRounds()) Show(GroundBarGO, true);
}

void Tackle::PlayGroundSound() {
    if (AudioSource* source = Player1AudioSource.get(); source && GroundSound) source->PlayOneShot(GroundSound.get());
}

void Tackle::PlayGrapSound() {
    if (AudioSource* source = Player2AudioSource.get(); source && GrapSound) source->PlayOneShot(GrapSound.get());
}

// Settles both fighters on the ground once the takedown is won: standing controls and AI movement
// go off, the ground bars come on, and the bodies are pinned at the final mark. EndGround and
// DeactivateGround undo it, each in its own way.
void Tackle::ActivateGroundLogic() {
    if (TutorialBool)
        if (GameObject* tutorial = TutorialGO.get()) tutorial->SendMessage("FreezeGround");
    if (TouchScript* touch = touchscript.get()) touch->enabled = false;
    Show(JoyStickGO, false);
    Show(Passiv_Ground_Bar, false);
    Show(Activ_Ground_Bar, false);
    GameObject* human = Player1GO.get();
    GameObject* ai = Player2GO.get();
    // Both fighters are searched for AI parts, and one that lacks them is simply passed over.
    for (GameObject* f : {human, ai}) {
        if (!f) continue;
        if (auto* combat = f->GetComponent<AICombat>()) combat->GroundBool2 = true;
        if (auto* movement = f->GetComponent<AIMovement>()) movement->enabled = false;
    }
    Show(AllButtonsGO, false);
    Show(GroundBarGO, true);
    if (auto* health = GetComponent<HealthScript>()) health->ResetGroundBtns();
    const bool humanBelow = AiBool;  // the fighter whose clip ends the takedown is on top
    // The bar follows who is below: the passive one when the AI made the takedown, the active one
    // when the human did.
    if (AiBool) Show(Passiv_Ground_Bar, true);
    else Show(Activ_Ground_Bar, true);
    // Both Tackle parts get the same answer, because RegularAttacks and DeactivateGround may run
    // on either fighter and each reads its own copy. After a takedown by the AI both copies are
    // true.
    for (GameObject* f : {human, ai})
        if (f)
            if (auto* t = f->GetComponent<Tackle>()) t->Player1_LAY_On_Ground_Bool = humanBelow;
    if (ai)
        if (auto* combat = ai->GetComponent<AICombat>()) combat->AI_IsON_TOP_Ground_Bool = humanBelow;
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) {
                // Without gravity, with every axis frozen and kinematic, the bodies stay where the
                // lines below put them instead of falling or being pushed apart.
                body->useGravity = false;
                body->constraints = RigidbodyConstraints::FreezeAll;
                body->isKinematic = true;
            }
    // Only this fighter moves to the mark. The heights are set afterwards because the mark brings
    // its own y, which would otherwise replace kGroundHeight.
    if (Transform* mark = TackleFinalPos.get()) {
        transform()->SetPosition(mark->position());
        transform()->SetRotation(mark->rotation());
    }
    SetHeight(Own(), kGroundHeight);
    SetHeight(Opponent(), kGroundHeight);
    // DeactivateGround takes this overlay weight back to 0.
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->SetLayerWeight(fight::kGroundOverlayLayer, 0.9f);
}

// Passes the present exchange_ without raising it, so this release belongs to the running exchange
// and lapses if another begins within the wait.
void Tackle::ExtraDelayEndGround() { StartCoroutine(ReleaseStrikes(exchange_), "ReleaseStrikes"); }

Sequence Tackle::ReleaseStrikes(unsigned exchange) {
    co_await Wait(1.5f);
    // If EndGroundDelay raises exchange_ from 3 to 4 during the wait, the release started with 3
    // leaves here and the one started with 4 clears the flags.
    if (exchange != exchange_) co_return;  // a newer exchange holds the strikes now
    if (GameObject* human = Player1GO.get())
        if (auto* input = human->GetComponent<InputScript>()) input->NoEventBool = false;
    if (GameObject* ai = Player2GO.get())
        if (auto* combat = ai->GetComponent<AICombat>()) combat->NoEventBool = false;
}

// Picks the strength of the strike from the clip playing on this fighter's ground layer. With
// regular punches at 10 and a multiplier of 1.5, a jab from the top gives 15 and one from below
// 7.5. Hammers and elbows use their own values, negated and without the multiplier. A state not
// named here leaves DamageValue2 as the last strike set it.
void Tackle::CheckDamageValue() {
    Animator* own = Player1AnimC.get();
    if (!own) return;
    const std::string state = own->GetCurrentStateName(fight::kGroundLayer);
    if (state == "Ground_RightJab" || state == "GroundLeftJab")
        DamageValue2 = Damage_RegularPunches * MultiplyDmgValue;
    else if (state == "GroundHammerRight")
        DamageValue2 = -Damage_RightGroundHammer;
    else if (state == "GroundHammerLeft")
        DamageValue2 = -Damage_LeftGroundHammer;
    else if (state == "ElbowRight")
        DamageValue2 = -Damage_RightElbow;
    else if (state == "ElbowLeft")
        DamageValue2 = -Damage_LeftElbow;
    else if (state == "RightPunchDefender" || state == "PassivGroundLeft")
        DamageValue2 = Damage_RegularPunches * MultiplyDmgValue * 0.5f;
}

// Deals one ground hit to the opponent. CheckDamageValue runs first because the strength depends
// on the clip playing at this moment. Code 700 without a special strike takes the clinch formula;
// any other hit uses DamageValue2.
void Tackle::Player1GroundAttack(int PassivInt) {
    CheckDamageValue();
    GameObject* opponent = Opponent();
    HealthScript* victim = opponent ? opponent->GetComponent<HealthScript>() : nullptr;
    if (!victim) return;
    if (!SpecialGroundPunches && PassivInt == 700) {
        // In the player's clinch its taps make the strikes harder; in the opponent's they weaken them.
        float factor = 0;
        // With the bar at 150 of 300 the factor is 0.5, so a multiplier of 1 and regular punches
        // of 5 give 1 * 0.5 * 5 * 4 = 10. In the opponent's clinch the default 1.25 gives 25. A
        // zero MaxSizeF would divide by zero and counts as 0, as does a missing mini-game.
        if (mma::CornerMiniGame* game = MiniGame())
            factor = game->Player1_Started_Clinch ? (game->MaxSizeF != 0 ? game->BarHeight() / game->MaxSizeF : 0.0f)
                                                  : game->RegenPowerClinch_AI;
        victim->LifeFloat = MultiplyDmgValue * factor * Damage_RegularPunches * 4;
        GroundIntake(victim, 700);
        SpecialGroundPunches = false;
        return;
    }
    victim->LifeFloat = DamageValue2;
    GroundIntake(victim, PassivInt);
    // A special strike covers one hit only; with the flag left on, later clinch hits would miss
    // the formula above.
    SpecialGroundPunches = false;
}

void Tackle::EndGroundPunch() {
    if (auto* own = GetComponent<Animator>()) own->SetInteger(kGroundInt, 0);
}

void Tackle::EndRegularAttack() {
    if (Animator* a = Player1AnimC.get()) a->SetInteger(kGroundInt, 0);
}

void Tackle::SubmissionEndOF() {
    if (Animator* a = Player1AnimC.get()) a->SetInteger(kSubmissionInt, 0);
}

// Raises the guard layer to full weight; LessIntensityBlock lowers it to 0.65, so some of the
// guard pose always stays blended in between the two.
void Tackle::MoreIntensityBlock() {
    if (auto* own = GetComponent<Animator>()) own->SetLayerWeight(fight::kGuardLayer, 1);
}

void Tackle::LessIntensityBlock() {
    if (auto* own = GetComponent<Animator>()) own->SetLayerWeight(fight::kGuardLayer, 0.65f);
}

// ---- takedowns: the contest's outcomes ----

void Tackle::ContinueGround() {
    // Ends the slow motion that RejectTacle put on both animators.
    SetSpeed(Player1AnimC.get(), 1);
    SetSpeed(Player2AnimC.get(), 1);
    Show(GroundBarGO, true);
    SetTrigger(Own(), false);
    SetTrigger(Opponent(), false);
    StartCoroutine(ShowGroundBarLater(), "DelayShoBorder");
    StartCoroutine(CameraToGroundLater(), "CameraToGroundLater");
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) {
                // The bodies become kinematic before this fighter is placed, so gravity and
                // contacts do not move it off the mark.
                body->useGravity = false;
                body->isKinematic = true;
            }
    if (Transform* mark = TackleFinalPos.get()) {
        transform()->SetPosition(mark->position());
        transform()->SetRotation(mark->rotation());
    }
    // Comes after the mark for the same reason as in ActivateGroundLogic: the mark's own y would
    // win otherwise.
    SetHeight(Own(), kGroundHeight);
}

void Tackle::ContinueGroundDelay() { StartCoroutine(ContinueGroundLater(), "ContinueGroundDelay"); }

Sequence Tackle::ContinueGroundLater() {
    co_await Wait(1.25f);
    // A round that ends within the 1.25 seconds leaves the takedown where it stands.
    if (!BetweenRounds()) ContinueGround();
}

void Tackle::Correcty_MY_POSITION() { StartCoroutine(CorrectPositionLater(), "Correcty_MY_POSITION"); }

Sequence Tackle::CorrectPositionLater() {
    co_await Wait(0.35f);
    // Only the AI's fighter steps back, by 0.1 along its heading; on the human's component the
    // wait ends without effect.
    if (!AiBool) co_return;
    Transform* t = transform();
    t->SetPosition(t->position() - t->forward() * 0.1f);
}

// ---- ground play ----

void Tackle::RegularAttacks() {
    Animator* own = Player1AnimC.get();
    if (!own) return;
    // The flag says whether the human lies below, so the AI reads it as it is and the human reads
    // it inverted. When it is true, the AI is on top and the human strikes from below.
    const bool onTop = AiBool ? Player1_LAY_On_Ground_Bool : !Player1_LAY_On_Ground_Bool;
    if (onTop) {
        // An idle attacker gets both jab triggers in one call, left and then right, since the next
        // line looks only for the left jab's state.
        if (own->IsInState(fight::kGroundLayer, kIdleAttacker)) own->SetTrigger(kGroundJabLeft);
        own->SetTrigger(own->IsInState(fight::kGroundLayer, kGroundLeftJab) ? kGroundJabLeft : kGroundJabRight);
    } else {
        // From below the hands alternate by state: a left punch in progress is followed by the
        // right, and anything else starts with the left.
        own->SetTrigger(own->IsInState(fight::kGroundLayer, kLeftPunchDefender) ? kGroundJabRDefender
                                                                                 : kGroundJabLDefender);
    }
}

// A special ground strike cancels the plain jabs and alternates its hands, right first.
void Tackle::SpecialGroundStrike(int& counter, const char* right, const char* left) {
    if (Animator* own = Player1AnimC.get()) {
        // Jab triggers still waiting are cleared first, or a plain jab could play in place of the
        // special strike or right after it.
        own->ResetTrigger(kGroundJabRight);
        own->ResetTrigger(kGroundJabLeft);
        // Keeps a hit with code 700 out of the clinch formula until Player1GroundAttack clears it
        // again.
        SpecialGroundPunches = true;
        // The counter is raised before the test: from 0 it becomes 1, which is odd and gives the
        // right hand, and the next call makes it 2 and gives the left.
        own->SetTrigger(++counter % 2 != 0 ? right : left);
    }
}

void Tackle::HammerSlamGroundF() {
    SpecialGroundStrike(HammerCounter, "GRHammerRight", "GRHammerLeft");
    Show(SuperBunchBtn2, false);
}

// Elbows and hammers count separately, so using one kind does not change which hand the other uses
// next.
void Tackle::ElbowGround() {
    SpecialGroundStrike(ElbowCounter, "GRElbowRight", "GRElbowLeft");
    Show(SuperBunchBtn1, false);
}

// Walks through SubmissionList in order instead of drawing: with {2, 3} the calls give kneebar,
// guillotine, kneebar and so on. The tutorial uses the guillotine each time.
void Tackle::RandomSubmission() {
    if (TutorialBool) {
        Submission4();
        ++SubmissionCounter;
        return;
    }
    if (SubmissionList.empty()) return;
    // The index is checked here, before use, because it may have run past the end since the last
    // call; the tutorial path raises it without looking at the list.
    if (SubmissionCounter >= static_cast<int>(SubmissionList.size()) || SubmissionCounter < 0) SubmissionCounter = 0;
    switch (SubmissionList[SubmissionCounter]) {
        case 1: Submission1(); break;
        case 2: Submission5(); break;
        case 3: Submission4(); break;
        default: break;  // an unknown code starts nothing
    }
    // Moves on even after an unknown code, so one bad entry does not block those behind it.
    ++SubmissionCounter;
}

// The numbers in these names are not the codes in SubmissionList: code 2 leads to Submission5 and
// code 3 to Submission4. Submission2 is no hold but a way into the clinch.
void Tackle::Submission1() { StartHold(Hold::Armbar); }
void Tackle::Submission3() { StartHold(Hold::Seated); }
void Tackle::Submission4() { StartHold(Hold::Guillotine); }
void Tackle::Submission5() { StartHold(Hold::Kneebar); }

// Resets both animators to a known start before a new pair of clips. Rebind throws away their
// parameters, so stance and speed have to be written after it.
void Tackle::RebindBoth() {
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->Rebind();
    // The stored values belong to the human and the AI, not to attacker and defender, so they are
    // handed out through Player1GO and Player2GO.
    if (GameObject* human = Player1GO.get())
        if (auto* a = human->GetComponent<Animator>()) {
            a->SetFloat(kIdleFloat, Player1_IdleFloat);
            a->SetFloat(kSpeed, Player1SpeedF);
        }
    if (GameObject* ai = Player2GO.get())
        if (auto* a = ai->GetComponent<Animator>()) {
            a->SetFloat(kIdleFloat, Player2_IdleFloat);
            a->SetFloat(kSpeed, Player2SpeedF);
        }
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->SetInteger(kGroundInt, 0);
}

// Starts a hold with this fighter as the attacker: it cancels pending returns, resets the
// animators, triggers the matching pair of clips, places the attacker and leaves the contest to a
// delayed step. The seated hold sets neither an event code nor a flag in the mini-game.
void Tackle::StartHold(Hold hold) {
    mma::CornerMiniGame* game = MiniGame();
    // Done for both fighters, since either may have a return to stand-up waiting; one that still
    // ran would pull them to their feet in the middle of the hold.
    NewExchange();
    if (GameObject* other = Opponent())
        if (auto* t = other->GetComponent<Tackle>()) t->NewExchange();
    if (game) {
        if (hold == Hold::Armbar) game->SubmissionEventInt = 1;
        if (hold == Hold::Kneebar) game->SubmissionEventInt = 5;
        if (hold == Hold::Guillotine) game->SubmissionEventInt = 4;
    }
    Show(GroundBarGO, false);
    Show(SuperBunchBtn3, false);
    // Must come before the triggers below, which a later rebind would wipe out.
    RebindBoth();
    Animator* own = Player1AnimC.get();
    Animator* other = Player2AnimC.get();
    switch (hold) {
        case Hold::Armbar:
            if (own) own->SetTrigger("ArmbarAttacker");
            if (other) other->SetTrigger("ArmbarDefender");
            break;
        case Hold::Kneebar:
            if (own) own->SetTrigger("KneebarAttacker");
            if (other) other->SetTrigger("KneebarDefender");
            break;
        case Hold::Guillotine:
            if (own) own->SetTrigger("GuitineAttacker");
            if (other) other->SetTrigger("GuitineDefender");
            break;
        case Hold::Seated:
            if (own) own->SetInteger(kSubmissionInt, 5);
            if (other) other->SetInteger(kSubmissionInt, 6);
            break;
    }
    // Replaces the full freeze from ActivateGroundLogic, leaving the positions free while the
    // rotation stays locked.
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) body->constraints = RigidbodyConstraints::FreezeRotation;
    // Only the attacker is placed. The kneebar keeps the attacker's heading, while the other holds
    // also take the rotation of their mark.
    switch (hold) {
        case Hold::Armbar: PlaceAt(Own(), GroundArmbarPos.get(), true); break;
        case Hold::Kneebar: PlaceAt(Own(), KneeBar_Start_Pos.get(), false); break;
        case Hold::Guillotine:
        case Hold::Seated: PlaceAt(Own(), GuitineStartPos.get(), true); break;
    }
    if (game) {
        if (hold == Hold::Armbar) game->ArmBarBool = true;
        if (hold == Hold::Kneebar) game->KneeBarBool = true;
        if (hold == Hold::Guillotine) game->GuitineBool = true;
    }
    // The contest waits for the opening clips: five seconds for the seated hold, three for the
    // others.
    StartCoroutine(StartHoldContestLater(hold == Hold::Seated ? 5.0f : 3.0f), "StartHoldContest");
}

Sequence Tackle::StartHoldContestLater(float seconds) {
    co_await Wait(seconds);
    if (BetweenRounds()) co_return;
    if (mma::CornerMiniGame* game = MiniGame()) {
        // The attacker decides which contest runs, and AiBool on this component tells whether that
        // is the AI.
        if (AiBool) game->StartMiniGameDMG_Player2();
        else game->StartMiniGameDMG_Player1();
    }
}

// Goes from the ground into a clinch, with this fighter at the bottom and the opponent on top.
// BtnInt only selects which button disappears; other values hide none and the rest still runs.
void Tackle::Submission2(int BtnInt) {
    if (BtnInt == 1) Show(SuperPassivBtn1, false);
    if (BtnInt == 2) Show(SuperPassivBtn2, false);
    if (BtnInt == 3) Show(SuperPassivBtn3, false);
    Show(AllButtonsGO, false);
    Show(GroundBarGO, false);
    RebindBoth();
    if (Animator* own = Player1AnimC.get()) own->SetTrigger(kGroundClinchBottom);
    if (Animator* other = Player2AnimC.get()) other->SetTrigger(kGroundClinchTop);
    // Here the opponent is moved to the mark, not this fighter.
    if (Transform* mark = EndGroundPosIdleGround.get())
        if (GameObject* other = Opponent()) {
            other->transform()->SetRotation(mark->rotation());
            other->transform()->SetPosition(mark->position());
        }
    Show(CornerMiniGame, true);
    if (mma::CornerMiniGame* game = MiniGame()) {
        // The contest depends on whose component this is: StartContinueMiniGame for the AI, the
        // variant for a player on the ground for the human.
        if (AiBool) game->StartContinueMiniGame();
        else game->StartContinueMiniGame_Player_On_Ground();
    }
}

void Tackle::GetOutOfGround_FromTop() {
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->SetInteger(kGroundInt, 0);
    if (Animator* own = Player1AnimC.get()) own->SetTrigger(kGroundClinchBottom);
    if (Animator* other = Player2AnimC.get()) other->SetTrigger(kGroundClinchTop);
    // The clinch clips get half a second before GetOutLater sends both animators on their way up.
    StartCoroutine(GetOutLater(), "GetOutOfGround_FromTop");
}

Sequence Tackle::GetOutLater() {
    co_await Wait(0.5f);
    // 500 is also the value DeactivateGround uses when both fighters are still alive.
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->SetInteger(kSubmissionInt, 500);
    GroundCam(false);
    // Adds two seconds to the half second already waited, so EndGround comes about 2.5 seconds
    // after GetOutOfGround_FromTop. The strikes are released half a second before it.
    EndGroundDelay(2);
}

Sequence Tackle::CameraToGroundLater() {
    co_await Wait(2.0f);
    GroundCam(true);
}

void Tackle::GroundCam(bool on) {
    if (CameraScript* cam = CamScript.get()) cam->GroundBool = on;
}

// ---- back to the feet ----

void Tackle::EndGroundDelay(float DelayT) {
    // Poses both fighters for standing at once, while controls, physics and AI come back only when
    // the delayed EndGround runs.
    DelayTimeF = DelayT;
    GroundCam(false);
    SetSpeed(Player1AnimC.get(), 1);
    SetSpeed(Player2AnimC.get(), 1);
    Upright(Own());
    Upright(Opponent());
    // Holds this fighter at stand height until EndGround sets the normal constraints.
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = RigidbodyConstraints::FreezePositionY;
    SetHeight(Own(), kStandHeight);
    SetHeight(Opponent(), kStandHeight);
    // A later call overtakes this one: its return and release are the ones that run.
    const unsigned exchange = ++exchange_;
    // Both coroutines carry the same number. If a first call took 1 and a second takes 2 before
    // the wait is over, the first pair finds 2 in exchange_ and does nothing.
    StartCoroutine(EndGroundLater(DelayTimeF, exchange), "EndGroundDelay");
    StartCoroutine(ReleaseStrikes(exchange), "ReleaseStrikes");
}

Sequence Tackle::EndGroundLater(float seconds, unsigned exchange) {
    co_await Wait(seconds);
    // Both tests follow the wait because either answer can change during it.
    if (exchange != exchange_ || BetweenRounds()) co_return;
    EndGround();
}

// Gives the fight back to standing play: camera, facing, physics, AI and controls.
// NotBetweenRoundBool and GameOverBool each hold back a part of this for one call and are then
// cleared.
void Tackle::EndGround() {
    SetSpeed(Player1AnimC.get(), 1);
    SetSpeed(Player2AnimC.get(), 1);
    GroundCam(false);
    if (CameraScript* cam = CamScript.get()) cam->GroundTONormal_Cam();
    GameObject* human = Player1GO.get();
    GameObject* ai = Player2GO.get();
    if (ai)
        if (auto* combat = ai->GetComponent<AICombat>()) combat->notmorenow = false;
    ResetGroundBtns(Own());
    ResetGroundBtns(Opponent());
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* look = f->GetComponent<LookAtScript>()) {
                look->enabled = true;
                look->ResetSmooth();
            }
    SetTrigger(Own(), false);
    SetTrigger(Opponent(), false);
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) {
                body->useGravity = true;
                body->constraints = RigidbodyConstraints::FreezeRotation;
                body->isKinematic = false;
            }
    // Either fighter may carry an AICombat. Its ground flags are cleared in every case, but it is
    // switched on again only when NotBetweenRoundBool is off.
    for (GameObject* f : {Opponent(), Own()}) {
        auto* combat = f ? f->GetComponent<AICombat>() : nullptr;
        if (!combat) continue;
        combat->GroundBool2 = false;
        combat->NoAttacksAIBool2 = false;
        combat->GroundStartedBool = false;
        if (!NotBetweenRoundBool) {
            combat->enabled = true;
            if (auto* movement = f->GetComponent<AIMovement>()) movement->enabled = true;
            Show(JoyStickGO, true);
            if (Controller* controller = ControllerScript.get()) controller->ColliderON();
        }
    }
    if (TouchScript* touch = touchscript.get()) touch->enabled = true;
    Show(JoyStickGO, true);
    // Cleared only after the loop, which reads it for both fighters.
    NotBetweenRoundBool = false;
    if (human)
        if (auto* a = human->GetComponent<Animator>()) a->SetFloat(kSpeed, Player1SpeedF);
    if (ai)
        if (auto* a = ai->GetComponent<Animator>()) a->SetFloat(kSpeed, Player2SpeedF);
    // After a finished fight the buttons stay hidden this one time; the flag is then reset for the
    // next fight.
    if (!GameOverBool) Show(AllButtonsGO, true);
    GameOverBool = false;
    Show(GroundBarGO, false);
    ActivatePhyisics();
}

void Tackle::ActivatePhyisics() {
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) {
                body->useGravity = true;
                body->constraints = RigidbodyConstraints::FreezeRotation;
                body->isKinematic = false;
            }
}

// Ends ground play at once, from whatever state it is in, without the waits of EndGroundDelay. The
// clip now playing and whether both fighters still have life decide how they rise and how long
// their facing stays off.
void Tackle::DeactivateGround() {
    if (CameraScript* cam = CamScript.get()) {
        cam->GroundBool = false;
        cam->GroundTONormal_Cam();
        cam->CamShakingBool = false;
    }
    GameObject* own = Own();
    GameObject* other = Opponent();
    Animator* ownAnim = Player1AnimC.get();
    Animator* otherAnim = Player2AnimC.get();
    for (GameObject* f : {own, other}) {
        SetHeight(f, kStandHeight);
        Upright(f);
    }
    for (Animator* a : {ownAnim, otherAnim})
        if (a) a->SetInteger(kGroundInt, 0);
    for (GameObject* f : {own, other}) {
        // A trigger capsule no longer rests on the floor, so the constraint below freezes the
        // height to keep the fighter from sinking.
        SetTrigger(f, true);
        if (auto* body = f ? f->GetComponent<Rigidbody>() : nullptr)
            body->constraints = RigidbodyConstraints::FreezePositionY;
    }
    if (mma::CornerMiniGame* game = MiniGame()) {
        // The bar is reset while the mini-game is still active, and only then is its object
        // switched off.
        game->ResetMiniBarAll();
        game->gameObject()->SetActive(false);
    }
    // Reverses the false that RejectTacle wrote.
    for (Animator* a : {ownAnim, otherAnim})
        if (a) a->SetBool(kRejectTacle, true);

    const bool bothAlive = LifeOf(own) > 0 && LifeOf(other) > 0;
    // The state is read before any of the exit triggers below are set, so it names the clip that
    // was interrupted.
    const std::string state = ownAnim ? ownAnim->GetCurrentStateName(fight::kGroundLayer) : std::string();
    // Bottom and top: the human lies below when Player1_LAY_On_Ground_Bool is set.
    GameObject* human = Player1GO.get();
    GameObject* ai = Player2GO.get();
    Animator* bottom = nullptr;
    Animator* top = nullptr;
    if (human && ai) {
        // Roles follow the position on the ground, not whose component runs this. With the human
        // below, the human's animator is bottom and the AI's is top; both stay null unless both
        // fighters exist.
        bottom = (Player1_LAY_On_Ground_Bool ? human : ai)->GetComponent<Animator>();
        top = (Player1_LAY_On_Ground_Bool ? ai : human)->GetComponent<Animator>();
    }
    if (std::find(std::begin(kGroundFightingStates), std::end(kGroundFightingStates), state) !=
        std::end(kGroundFightingStates)) {
        RotationDelayF = 0;
        // With both alive they change straight into the clinch. Otherwise 602 and 603 send bottom
        // and top to separate ends, and facing stays off for 200 seconds.
        if (bothAlive) {
            if (bottom) bottom->SetTrigger("InstantTransitionClinchBottom");
            if (top) top->SetTrigger("InstantTransitionClinchTop");
        } else {
            if (bottom) bottom->SetInteger(kSubmissionInt, 602);
            if (top) top->SetInteger(kSubmissionInt, 603);
            RotationDelayF = kFacingOffForGood;
        }
    } else {
        // Outside the listed states both animators get the same code, 500 when both live and 501
        // when one is beaten, whoever is on top.
        for (Animator* a : {ownAnim, otherAnim})
            if (a) a->SetInteger(kSubmissionInt, bothAlive ? 500 : 501);
        // Set on both paths: the delay of an earlier forced end is no guide for this one.
        RotationDelayF = bothAlive ? 0 : kFacingOffForGood;
    }
    // Hold states are not in the list above, so they have come through the other branch and its
    // delay is replaced here. Leaving a guillotine alive gives 0.75 seconds before the fighters
    // turn to each other.
    if (state == "Guitine Attacker Idle" || state == "GuitineDefenderIdle")
        RotationDelayF = bothAlive ? 0.75f : kFacingOffForGood;
    else if (state == "ArmBarLooped" || state == "ArmBarLoppedPassiv" || state == "KneeBarAttackerIdle" ||
             state == "KneeBarDefenderIdle")
        RotationDelayF = bothAlive ? 0 : kFacingOffForGood;
    StartCoroutine(RestoreFacingLater(RotationDelayF), "RestoreFacing");

    SetSpeed(ownAnim, 1);
    SetSpeed(otherAnim, 1);
    ResetGroundBtns(own);
    ResetGroundBtns(other);
    if (otherAnim) {
        // Stops a standing strike the opponent may still have under way, both its parameter and
        // its clip, so it does not carry on after the forced end.
        otherAnim->SetInteger(kAttack, 0);
        otherAnim->Play(fight::kNoAttack, fight::kStrikeLayer, 0);
    }
    if (other)
        if (auto* combat = other->GetComponent<AICombat>()) {
            // Unlike EndGround, this leaves the opponent's AICombat switched off, while movement
            // comes back below for both fighters.
            combat->enabled = false;
            combat->GroundBool2 = false;
            combat->NoAttacksAIBool2 = false;
            combat->GroundStartedBool = false;
        }
    for (GameObject* f : {own, other})
        if (f)
            if (auto* movement = f->GetComponent<AIMovement>()) movement->enabled = true;
    if (human)
        if (auto* a = human->GetComponent<Animator>()) a->SetFloat(kSpeed, Player1SpeedF);
    if (ai)
        if (auto* a = ai->GetComponent<Animator>()) a->SetFloat(kSpeed, Player2SpeedF);
    if (!GameOverBool) Show(AllButtonsGO, true);
    GameOverBool = false;
    Show(GroundBarGO, false);
    // Removes the overlay weight of 0.9 given in ActivateGroundLogic, so the ground pose no longer
    // blends into standing clips.
    for (Animator* a : {ownAnim, otherAnim})
        if (a) a->SetLayerWeight(fight::kGroundOverlayLayer, 0);
}

// Turns facing on again for both fighters after the delay DeactivateGround chose; EndGround does
// the same without waiting.
Sequence Tackle::RestoreFacingLater(float seconds) {
    co_await Wait(seconds);
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* look = f->GetComponent<LookAtScript>()) {
                look->enabled = true;
                look->ResetSmooth();
            }
}

// These strings are how the methods are reached by name, so a renamed method must keep its old
// string or those calls no longer find it.
MMA_COMPONENT(Tackle, "Tackle")
    .Method("RejectTacle", &Tackle::RejectTacle)
    .Method("TakeDownDamage", &Tackle::TakeDownDamage)
    .Method("CorrectyMyPosB", &Tackle::CorrectyMyPosB)
    .Method("ContinueGroundIdle", &Tackle::ContinueGroundIdle)
    .Method("StartFirstCorrectioN", &Tackle::StartFirstCorrectioN)
    .Method("ActivateColliders", &Tackle::ActivateColliders)
    .Method("ActivateRest", &Tackle::ActivateRest)
    .Method("DelayShoBorder", &Tackle::DelayShoBorder)
    .Method("PlayGroundSound", &Tackle::PlayGroundSound)
    .Method("PlayGrapSound", &Tackle::PlayGrapSound)
    .Method("SendHealthScriptPassiv", &Tackle::SendHealthScriptPassiv)
    .Method("FixTacklePosition", &Tackle::FixTacklePosition)
    .Method("ActivateGroundLogic", &Tackle::ActivateGroundLogic)
    .Method("ExtraDelayEndGround", &Tackle::ExtraDelayEndGround)
    .Method("Player1GroundAttack", &Tackle::Player1GroundAttack)
    .Method("EndGroundPunch", &Tackle::EndGroundPunch)
    .Method("EndRegularAttack", &Tackle::EndRegularAttack)
    .Method("SubmissionEndOF", &Tackle::SubmissionEndOF)
    .Method("MoreIntensityBlock", &Tackle::MoreIntensityBlock)
    .Method("LessIntensityBlock", &Tackle::LessIntensityBlock)
    .Method("EndOFGroundSpecial", &Tackle::EndOFGroundSpecial)
    .Method("ContinueGround", &Tackle::ContinueGround)
    .Method("ContinueGroundDelay", &Tackle::ContinueGroundDelay)
    .Method("Correcty_MY_POSITION", &Tackle::Correcty_MY_POSITION)
    .Method("RegularAttacks", &Tackle::RegularAttacks)
    .Method("HammerSlamGroundF", &Tackle::HammerSlamGroundF)
    .Method("ElbowGround", &Tackle::ElbowGround)
    .Method("RandomSubmission", &Tackle::RandomSubmission)
    .Method("Submission1", &Tackle::Submission1)
    .Method("Submission3", &Tackle::Submission3)
    .Method("Submission4", &Tackle::Submission4)
    .Method("Submission5", &Tackle::Submission5)
    .Method("Submission2", &Tackle::Submission2)
    .Method("GetOutOfGround_FromTop", &Tackle::GetOutOfGround_FromTop)
    .Method("EndGroundDelay", &Tackle::EndGroundDelay)
    .Method("EndGround", &Tackle::EndGround)
    .Method("ActivatePhyisics", &Tackle::ActivatePhyisics)
    .Method("DeactivateGround", &Tackle::DeactivateGround);

}  // namespace mma

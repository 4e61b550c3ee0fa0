/*
 * Carries a strike from its attack number to the opponent's reaction, and puts the fighter's
 * animator parameters back to rest afterwards. AttackFunction charges energy, writes damage and
 * sound onto the victim and arms one limb; when that limb touches a body, HitScript calls
 * PassivFunction, which sends the stored reaction to the victim's animator. The EndOf methods then
 * clear the parameters and disarm limbs. Special buttons go through SuperBtn to a strike number or
 * to the Controller, while FixedUpdate keeps speed, idling and button state current. Both fighters
 * run this code, and AI_Bool separates the opponent's branches from the player's.
 */
#include "fight/strikes/input_script.h"

#include <optional>

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/opponent/ai_combat.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/hit_script.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/physics/capsule_collider.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mma {

namespace {

// Parameter ids, the same for every controller.
const int kAttack = Animator::StringToHash("Attack");
const int kBigStepBackward = Animator::StringToHash("BigStepBackward");
const int kBigStepForward = Animator::StringToHash("BigStepForward");
const int kBigStepLeft = Animator::StringToHash("BigStepLeft");
const int kBigStepRight = Animator::StringToHash("BigStepRight");
const int kBlock = Animator::StringToHash("Block");
const int kBlockBreaker = Animator::StringToHash("BlockBreaker");
const int kBlockUp = Animator::StringToHash("BlockUp");
const int kDodgeInt = Animator::StringToHash("DodgeInt");
const int kEndingInt = Animator::StringToHash("EndingInt");
const int kHardBreak = Animator::StringToHash("HardBreak");
const int kIdleFloat2 = Animator::StringToHash("IdleFloat2");
const int kIdleInt = Animator::StringToHash("IdleInt");
const int kKO = Animator::StringToHash("KO");
const int kPassiv = Animator::StringToHash("Passiv");
const int kSpeed = Animator::StringToHash("Speed");
const int kStartFight = Animator::StringToHash("StartFight");
const int kStepBackward = Animator::StringToHash("StepBackward");
const int kStepForward = Animator::StringToHash("StepForward");
const int kStepLeft = Animator::StringToHash("StepLeft");
const int kStepRight = Animator::StringToHash("StepRight");
// The hash depends on the exact spelling, and this parameter starts with a small letter unlike the
// others.
const int kDistance = Animator::StringToHash("distance");

enum class Limb { LeftHand, RightHand, LeftLeg, RightLeg };
enum class Sound { Punch1, Punch2, Kick1, Kick2 };
// A side effect that comes with the start of the strike, whether or not it lands.
enum class Extra { None, KickSmall, KickBig, HardBreak };

// One row of the strike table. Limb and sound are separate because they do not follow each other:
// attack 100 arms the left hand but carries a kick sound.
struct Arming {
    Limb limb;
    int reaction;
    Sound sound;
    Extra extra = Extra::None;
};

// Which limb an attack number arms, the reaction it carries and its impact sound; numbers with
// no row arm nothing.
std::optional<Arming> ArmingFor(int n) {
    using L = Limb;
    using S = Sound;
    // Attack 14, for example, arms the right leg with reaction 7 and the first kick sound, while
    // 43 and 111 have no row and fall to the default. A new attack number needs a row here, or its
    // animation plays without being able to hit.
    switch (n) {
        case 1: return Arming{L::LeftHand, 1, S::Punch1};
        case 2: return Arming{L::LeftHand, 2, S::Punch1};
        case 3: return Arming{L::LeftHand, 3, S::Punch1};
        case 4: return Arming{L::RightHand, 1, S::Punch1};
        case 5: return Arming{L::RightHand, 4, S::Punch1};
        case 6: return Arming{L::RightHand, 3, S::Punch1};
        case 7: case 9: return Arming{L::LeftHand, 40, S::Punch2};
        case 8: return Arming{L::LeftHand, 41, S::Punch2};
        case 10: return Arming{L::RightHand, 40, S::Punch2};
        case 11: case 12: return Arming{L::RightHand, 42, S::Punch2};
        case 13: case 36: return Arming{L::RightLeg, 9, S::Kick1};
        case 14: case 19: return Arming{L::RightLeg, 7, S::Kick1};
        case 15: case 20: case 27: case 39: case 42: return Arming{L::RightLeg, 12, S::Kick1};
        case 35: return Arming{L::RightLeg, 12, S::Kick1, Extra::KickSmall};
        case 16: case 40: return Arming{L::LeftLeg, 6, S::Kick1};
        case 17: return Arming{L::RightLeg, 8, S::Kick1};
        case 18: case 23: return Arming{L::LeftLeg, 13, S::Kick1};
        case 21: case 26: case 38: return Arming{L::RightLeg, 13, S::Kick1};
        case 22: return Arming{L::RightLeg, 30, S::Kick1, Extra::KickSmall};
        case 24: return Arming{L::RightLeg, 13, S::Kick1, Extra::HardBreak};
        case 25: case 28: return Arming{L::LeftLeg, 13, S::Kick1, Extra::KickBig};
        case 29: case 30: return Arming{L::LeftLeg, 12, S::Kick1};
        case 31: return Arming{L::RightLeg, 13, S::Kick1, Extra::KickBig};
        case 32: return Arming{L::RightLeg, 30, S::Kick1};
        case 33: case 34: return Arming{L::RightLeg, 30, S::Kick1, Extra::KickSmall};
        case 37: return Arming{L::RightLeg, 11, S::Kick1};
        case 41: return Arming{L::LeftLeg, 7, S::Kick1};
        case 60: return Arming{L::LeftLeg, 8, S::Kick1};
        case 71: return Arming{L::RightLeg, 5, S::Kick1};
        case 70: case 72: case 103: return Arming{L::RightHand, 12, S::Kick1};
        case 100: case 117: return Arming{L::LeftHand, 12, S::Kick1};
        case 102: return Arming{L::LeftHand, 12, S::Kick2};
        case 101: return Arming{L::RightHand, 11, S::Kick1};
        case 104: return Arming{L::RightHand, 11, S::Kick2};
        case 105: case 114: case 116: return Arming{L::LeftHand, 11, S::Kick1};
        case 106: return Arming{L::LeftHand, 10, S::Kick1};
        case 107: case 115: return Arming{L::RightHand, 10, S::Kick1};
        case 108: return Arming{L::RightHand, 1, S::Kick1};
        case 109: return Arming{L::LeftHand, 1, S::Kick1};
        case 110: case 112: case 113: return Arming{L::RightHand, 5, S::Kick1};
        default: return std::nullopt;
    }
}

// Accepts each reaction code the strike table gives out, plus 14. With another value, such as 0 or
// 20, PassivFunction leaves the victim's Passiv parameter as it was.
bool IsStandingReaction(int code) {
    return (code >= 1 && code <= 14) || code == 30 || code == 40 || code == 41 || code == 42;
}

// Clears only the flag that HitScript tests; the capsule and the object stay active, unlike in
// Hide.
void Disarm(HitScript* limb) {
    if (limb) limb->HitCheckBool = false;
}

// Takes the limb out of play in three ways: flag, capsule and object. AttackFunction has to turn
// all three back on for the limb to hit again.
void Hide(HitScript* limb) {
    if (!limb) return;
    limb->HitCheckBool = false;
    if (auto* capsule = limb->GetComponent<CapsuleCollider>()) capsule->enabled = false;
    limb->gameObject()->SetActive(false);
}

const Color kGrey{0.5f, 0.5f, 0.5f, 1};


// Gives null both for an empty animator reference and for an object without the component, so
// callers need a single test.
template <class T>
T* OnObjectOf(const Ref<Animator>& animator) {
    Animator* a = animator.get();
    return a ? a->GetComponent<T>() : nullptr;
}

}  // namespace

// References that are already set are kept; only empty ones are looked up on this object. The
// health script is stored because FixedUpdate needs it on every physics step.
void InputScript::Start() {
    if (!PlayerAnimator) PlayerAnimator = GetComponent<Animator>();
    if (!LookAtScript) LookAtScript = GetComponent<mma::LookAtScript>();
    ownHealth_ = GetComponent<HealthScript>();
}

// Without a look script the distance reads as 0, which counts as close: SendDodge's range test
// passes and the idle timer does not run.
float InputScript::OtherDistance() const {
    mma::LookAtScript* look = LookAtScript.get();
    return look ? look->Distance : 0;
}

void InputScript::PlayOwn(AudioClip* clip) {
    if (!clip) return;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void InputScript::DisarmLimbs() {
    Hide(MyLeftHand.get());
    Hide(MyRightHand.get());
    Hide(MyLeftLegLow.get());
    Hide(MyRightLegLow.get());
}

// Leaves the legs alone, so a kick that is already armed can still land after a reaction or guard
// ends.
void InputScript::DisarmHands() {
    Disarm(MyLeftHand.get());
    Disarm(MyRightHand.get());
}

// Starts the strike's effects in a fixed order: old limbs off, then damage, cost and KO number,
// and the new limb last. By the time a contact is possible, the victim already holds this strike's
// values.
void InputScript::AttackFunction(int n) {
    // Leaves before energy, counters or limbs are touched, so a strike begun between rounds costs
    // nothing.
    if (NotBetweenTheRounds) return;
    if (n >= fight::kFirstSpecialPunch) VashkoPunchSound();
    if (LookAtScript) LookAtScript->Z_Angry();
    // A limb still armed from the previous strike would otherwise land with the new strike's
    // damage and reaction.
    DisarmLimbs();

    HealthScript* victim = OnObjectOf<HealthScript>(OtherPlayerAnimC);
    // A number outside the damage table carries no damage rather than the last strike's.
    const bool inTable = n >= 0 && n < static_cast<int>(AttackListDmg.size());
    if (victim) victim->LifeFloat = inTable ? AttackListDmg[n] : 0.0f;

    // The number alone decides: whatever lies above the regular punches counts as a kick, even
    // when the table arms a hand for it.
    if (n > fight::kLastRegularPunch)
        ++TotalKicksStarted;
    else
        ++TotalPunchesStarted;

    if (HealthScript* own = GetComponent<HealthScript>()) {
        const bool punch = n <= fight::kLastRegularPunch;
        // The opponent pays less than the player, and a kick costs twice a punch. A player with 50
        // energy is left with 12 after a kick; with 30 the clamp stops at 0. Low energy does not
        // refuse the strike, it only slows later ones through the Speed parameter.
        const float cost = own->AIBool ? (punch ? 15.0f : 30.0f) : (punch ? 19.0f : 38.0f);
        own->energy = Mathf::Clamp(own->energy - cost, 0.0f, own->StartEnergy);
        own->StopEnergyRegenBool = true;
    }
    if (victim) {
        victim->KOInt = n;
        victim->KOInteger = n;
    }

    // A number without a row leaves here with its energy already charged and its count already
    // raised, and the limbs stay hidden.
    const std::optional<Arming> arming = ArmingFor(n);
    if (!arming) return;
    HitScript* limb = nullptr;
    switch (arming->limb) {
        case Limb::LeftHand: limb = MyLeftHand.get(); break;
        case Limb::RightHand: limb = MyRightHand.get(); break;
        case Limb::LeftLeg: limb = MyLeftLegLow.get(); break;
        case Limb::RightLeg: limb = MyRightLegLow.get(); break;
    }
    // Kept on the striker until contact, when PassivFunction copies it to the victim's animator.
    // For attack 14 that is 7.
    AttackInt_Passiv = arming->reaction;
    if (victim) {
        switch (arming->sound) {
            case Sound::Punch1: victim->PunchSound = PunchSound1; break;
            case Sound::Punch2: victim->PunchSound = PunchSound2; break;
            case Sound::Kick1: victim->PunchSound = KickSound1; break;
            case Sound::Kick2: victim->PunchSound = KickSound2; break;
        }
    }
    // Undoes each of Hide's three steps; HitScript ignores a contact while the flag is down.
    if (limb) {
        limb->HitCheckBool = true;
        if (auto* capsule = limb->GetComponent<CapsuleCollider>()) capsule->enabled = true;
        limb->gameObject()->SetActive(true);
    }
    switch (arming->extra) {
        case Extra::KickSmall: VashkoKickSound_Smal(); break;
        case Extra::KickBig: VashkoKickSound_Big(); break;
        // Set on the opponent's animator as the strike starts, not when it lands. The opponent's
        // own HardBreakFalse clears it.
        case Extra::HardBreak:
            if (Animator* other = OtherPlayerAnimC.get()) other->SetBool(kHardBreak, true);
            break;
        case Extra::None: break;
    }
}

// Plays the stored reaction on the victim. A victim in the middle of a strike who takes a regular
// punch gets the reaction layer at weight 0.35, so the strike stays visible beneath it; in other
// cases the reaction takes full weight.
void InputScript::PassivFunction() {
    Animator* victim = OtherPlayerAnimC.get();
    Animator* own = PlayerAnimator.get();
    if (!victim) return;
    // Both tests are needed because number and state change at different moments: a strike just
    // requested has its number set while the layer is still at rest.
    const bool victimAttacking =
        !victim->IsInState(fight::kStrikeLayer, fight::kNoAttack) || victim->GetInteger(kAttack) != 0;
    // An attack number already back at 0 also counts as a regular punch; a striker without an
    // animator does not, and gives full weight.
    const bool regularPunch = own && own->GetInteger(kAttack) <= fight::kLastRegularPunch;
    victim->SetLayerWeight(fight::kReactionLayer, victimAttacking && regularPunch ? 0.35f : 1.0f);
    if (IsStandingReaction(AttackInt_Passiv)) victim->SetInteger(kPassiv, AttackInt_Passiv);
}

// Called on the player's script to make the other fighter dodge. The other must be close,
// unguarded, not striking and holding at most a regular punch number.
void InputScript::SendDodge(int n) {
    // Drawn ahead of the early returns, so each call uses up one random number even when no dodge
    // can follow.
    const int r = random().Range(0, 10000);
    if (AI_Bool) return;
    Animator* other = OtherPlayerAnimC.get();
    InputScript* otherInput = OnObjectOf<InputScript>(OtherPlayerAnimC);
    if (!other || !otherInput) return;
    // Dividing by 100 gives a percentage with two decimals. With a DodgeChance of 25, a draw of
    // 2499 becomes 24.99 and dodges, while 2500 becomes 25 and does not.
    if (otherInput->DodgeChance > static_cast<float>(r) / 100.0f && other->IsInState(fight::kGuardLayer, fight::kNoBlock) &&
        OtherDistance() < 1.6f && other->IsInState(fight::kStrikeLayer, fight::kNoAttack) &&
        other->GetInteger(kAttack) <= fight::kLastRegularPunch) {
        // The waiting punch is dropped first, so that its number is not still set alongside the
        // dodge.
        other->SetInteger(kAttack, 0);
        other->Play("ExitAnim");
        other->SetInteger(kDodgeInt, n);
    }
}

// Clears this fighter's own dodge. SendDodge sets the number on the other fighter, so the one who
// dodged has to run this.
void InputScript::CancledDodge() {
    if (PlayerAnimator) PlayerAnimator->SetInteger(kDodgeInt, 0);
}

// Disarms the legs too, unlike the other EndOf methods. Capsules and objects stay on until the
// next AttackFunction hides them.
void InputScript::EndOfAttack() {
    if (PlayerAnimator) PlayerAnimator->SetInteger(kAttack, 0);
    Disarm(MyLeftHand.get());
    Disarm(MyRightHand.get());
    Disarm(MyLeftLegLow.get());
    Disarm(MyRightLegLow.get());
}

void InputScript::EndOfHitTrigger() { DisarmHands(); }

// Clearing the attack number as well drops a strike requested during the reaction, which would
// otherwise still be waiting when it ends.
void InputScript::EndOfPassiv() {
    if (Animator* a = PlayerAnimator.get()) {
        a->SetInteger(kPassiv, 0);
        a->SetInteger(kAttack, 0);
    }
    DisarmHands();
}

// As after a reaction, a strike number set during the guard is discarded with it.
void InputScript::EndOfBlock() {
    if (Animator* a = PlayerAnimator.get()) {
        a->SetInteger(kBlock, 0);
        a->SetInteger(kAttack, 0);
    }
    DisarmHands();
}

void InputScript::EndOFKO() {
    if (PlayerAnimator) PlayerAnimator->SetInteger(kKO, 0);
}

void InputScript::EndingEnd() {
    if (Animator* a = PlayerAnimator.get()) {
        a->SetInteger(kKO, 0);
        a->SetInteger(kEndingInt, 0);
    }
}

void InputScript::EndOfEtnry() {
    if (PlayerAnimator) PlayerAnimator->SetBool(kStartFight, false);
}

// Clears all eight step flags together, so it need not know which step has ended and leaves no
// second one waiting.
void InputScript::EndOfMovement() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    for (int flag : {kStepForward, kStepBackward, kStepLeft, kStepRight, kBigStepForward, kBigStepBackward, kBigStepLeft,
                     kBigStepRight})
        a->SetBool(flag, false);
}

// Picks one of five idle blends with equal shares of 200 draws: 450 gives 0.5, and 800 or more
// gives 1. Zeroing IdleInt ends the variation that FixedUpdate asked for.
void InputScript::IdleEnd() {
    const int r = random().Range(0, 1000);
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    const float blend = r < 200 ? 0.0f : r < 400 ? 0.25f : r < 600 ? 0.5f : r < 800 ? 0.75f : 1.0f;
    a->SetFloat(kIdleFloat2, blend);
    a->SetInteger(kIdleInt, 0);
}

// Writes 0 when the other fighter is nearer than v and 1 otherwise. With v at 1.5, a distance of
// 1.2 gives 0 and exactly 1.5 gives 1.
void InputScript::CheckDistance(float v) {
    if (PlayerAnimator) PlayerAnimator->SetFloat(kDistance, v > OtherDistance() ? 0.0f : 1.0f);
}

// Only lowers this fighter's BlockBreaker flag; it breaks no block itself.
void InputScript::BlockBreaker() {
    if (PlayerAnimator) PlayerAnimator->SetBool(kBlockBreaker, false);
}

void InputScript::HardBreakFalse() {
    if (PlayerAnimator) PlayerAnimator->SetBool(kHardBreak, false);
}

// Plays through the audio source of a separate object rather than the fighter's own, and stays
// silent if object, source or clip is missing.
void InputScript::KnockDown_SoundF() {
    GameObject* go = KnockDownSoundGO.get();
    if (!go || !GroundKOSound) return;
    if (auto* source = go->GetComponent<AudioSource>()) source->PlayOneShot(GroundKOSound.get());
}

// The VashkoBool test sits here and in the two kick versions, so AttackFunction can call them
// without checking.
void InputScript::VashkoPunchSound() {
    if (VashkoBool) PlayOwn(VashkoPunchClip.get());
}

void InputScript::VashkoKickSound_Smal() {
    if (VashkoBool) PlayOwn(VashkoKick1Clip.get());
}

void InputScript::VashkoKickSound_Big() {
    if (VashkoBool) PlayOwn(VashkoKick2Clip.get());
}

// Only the player's script passes this on, so the opponent's own strikes do not make its AI block.
// The three methods below follow the same rule.
void InputScript::LowKickBlock() {
    if (!AI_Bool && AI_CombatScript) AI_CombatScript->LowKickBlock();
}

// RandomBlock gets 1 here and 0 in BodyBlockBool; that argument is all that separates the two
// calls.
void InputScript::HeadBlockBool() {
    if (!AI_Bool && AI_CombatScript) AI_CombatScript->RandomBlock(1);
}

void InputScript::BodyBlockBool() {
    if (!AI_Bool && AI_CombatScript) AI_CombatScript->RandomBlock(0);
}

void InputScript::MultiplayerBlock() {
    if (!AI_Bool && Multiplayerbool && AI_CombatScript) AI_CombatScript->RandomBlock(1);
}

// Plays the reaction once for each time the flag is raised; a second call finds it lowered and
// does nothing.
void InputScript::GotHitted2() {
    if (!HittedEnemyBool) return;
    PassivFunction();
    HittedEnemyBool = false;
}

// ---- the special buttons ----

void InputScript::SuperBtn1() { SuperBtn(1, SuperBtn1Int, SuperPunchBtn1, GroundBtnGO1); }
void InputScript::SuperBtn2() { SuperBtn(2, SuperBtn2Int, SuperPunchBtn2, GroundBtnGO2); }
void InputScript::SuperBtn3() { SuperBtn(3, SuperBtn3Int, SuperPunchBtn3, GroundBtnGO3); }

// Spends one special button. The mode picks the action: 1 punch, 2 kick, 3 takedown, 4 clinch, 5
// clinch with knee. It comes by reference so that the slot's own field is cleared; n must be 1 to
// 3, as the three callers pass it, because it indexes the slots unchecked.
void InputScript::SuperBtn(int n, int& mode, Ref<GameObject>& button, Ref<GameObject>& groundButton) {
    Controller* controller = ControllerScript.get();
    if (mode != 0) {
        switch (mode) {
            case 1: SuperPunchesFunc(n); break;
            case 2: SuperHardKicksFunc(n); break;
            case 3:
                // A style without takedowns leaves the button as it is.
                if (!controller || controller->TakeDownList.empty()) return;
                controller->GroundTakeDowns();
                break;
            case 4:
                if (controller) controller->ClinchFunction();
                break;
            case 5:
                if (controller) controller->Clinch_Knee_Kick();
                break;
            default: break;
        }
        // Emptied here and in the Controller, because StrikeButtonGate skips a button that is also
        // named as its slot's ground button. If the link stayed, a strike later put on the same
        // button would not be gated.
        groundButton = nullptr;
        if (controller) {
            Ref<GameObject>* slots[] = {&controller->GroundBtnGO1, &controller->GroundBtnGO2, &controller->GroundBtnGO3};
            *slots[n - 1] = nullptr;
        }
    }
    // The button works once: with the mode at 0, another press only hides it again.
    mode = 0;
    if (GameObject* go = button.get()) go->SetActive(false);
}

// Turns button n into an attack number through that button's index into the list. With n = 2, id2
// = 1 and a list of 13 and 15, the animator gets 15.
void InputScript::SpecialStrike(int n, const std::vector<int>& list, int id1, int id2, int id3) {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    if (AI_Bool) {
        // The opponent breaks off what it is throwing first.
        if (!a->IsInState(fight::kStrikeLayer, "None")) {
            a->SetInteger(kAttack, 0);
            if (a->IsInState(fight::kGroundLayer, fight::kNewState)) EndOfAttack();
        }
    }
    // The raised guard is dropped before n is checked, so even a call that throws nothing lowers
    // it.
    a->SetBool(kBlockUp, false);
    if (n < 1 || n > 3) return;
    const int id = n == 1 ? id1 : n == 2 ? id2 : id3;
    // An index the dealing did not keep in step with the list throws nothing.
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    // Only the animator's number is set here; energy, damage and arming wait for AttackFunction.
    a->SetInteger(kAttack, list[id]);
}

void InputScript::SuperPunchesFunc(int n) { SpecialStrike(n, SuperPunchesF, Punch_ID1, Punch_ID2, Punch_ID3); }

void InputScript::SuperHardKicksFunc(int n) { SpecialStrike(n, SuperKicksF, Kick_ID1, Kick_ID2, Kick_ID3); }

// Uses the fixed attack 15 rather than one from SuperKicksF. In the strike table it arms the right
// leg with reaction 12.
void InputScript::HighKick() {
    if (PlayerAnimator) PlayerAnimator->SetInteger(kAttack, 15);
    if (GameObject* go = SuperPunchBtn3.get()) go->SetActive(false);
}

// The special buttons take presses only while the player stands free: no clinch or ground phase,
// no guard. A button that carries a takedown or clinch is the controller's to gate.
void InputScript::StrikeButtonGate() {
    // Used without a null test: FixedUpdate, the caller, has already returned when there is no
    // animator.
    Animator* a = PlayerAnimator.get();
    // The guard is tested both as a flag and as a layer state, so the buttons are off from the
    // moment it is asked for until the layer is back at rest.
    const bool free = a->IsInState(fight::kGroundLayer, fight::kNewState) && !a->GetBool(kBlockUp) &&
                      a->IsInState(fight::kGuardLayer, fight::kNoBlock) && !NoEventBool;
    const std::pair<const Ref<GameObject>*, const Ref<GameObject>*> slots[] = {
        {&SuperPunchBtn1, &GroundBtnGO1}, {&SuperPunchBtn2, &GroundBtnGO2}, {&SuperPunchBtn3, &GroundBtnGO3}};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* go = slots[i].first->get();
        // Skips an empty slot and a button whose ground slot names the same object, so this gate
        // does not overwrite the Controller's setting.
        if (!go || go == slots[i].second->get()) continue;
        // The physics step runs this for both fighters; the button's parts are found again only
        // when the slot names another object.
        GateSlot& gate = gate_[i];
        if (gate.go.get() != go) {
            gate.go = Ref<GameObject>(go);
            gate.button = Ref<Button>(go->GetComponent<Button>());
            gate.image = Ref<Image>(go->GetComponent<Image>());
        }
        if (Button* b = gate.button.get()) b->interactable = free;
        if (Image* image = gate.image.get()) image->color = free ? Color::white() : kGrey;
    }
}

void InputScript::FixedUpdate() {
    Animator* a = PlayerAnimator.get();
    if (!a) return;
    // The idle timer: a long idle at a distance plays an idle variation.
    if (OtherDistance() > 1.25f && a->IsInState(fight::kIdleLayer, fight::kIdleState)) {
        // Leaving the idle state does not reset the timer here, so short spells add up. With a
        // step of 0.02 seconds, the player's variation comes on the 38th step and the opponent's
        // on the 13th.
        IdleTimer += time().fixedDeltaTime;
        if (IdleTimer > (AI_Bool ? 0.25f : 0.75f)) {
            a->SetInteger(kIdleInt, 1);
            IdleTimer = 0;
        }
    }
    // Strikes slow down as energy falls: full energy gives about 1, half gives 0.83 and none gives
    // 0.67. The test on StartEnergy avoids a division by zero and leaves the last speed in place.
    HealthScript* own = ownHealth_.get();
    if (a->IsInState(fight::kStrikeLayer, fight::kNoAttack))
        a->SetFloat(kSpeed, 1);
    else if (own && own->StartEnergy > 0)
        a->SetFloat(kSpeed, own->energy / own->StartEnergy / 3 + 0.6666f);
    // The player's script ends here; the interruptions below apply to the opponent alone.
    if (!AI_Bool) {
        StrikeButtonGate();
        return;
    }
    const int attack = a->GetInteger(kAttack);
    // The opponent breaks off its punches while it guards or is hit; its kicks go on. Sending a
    // kick's layer to rest while its number stays set would only restart the kick on every step.
    if (!a->IsInState(fight::kGuardLayer, fight::kNoBlock) && !a->IsInState(fight::kStrikeLayer, fight::kNoAttack) &&
        attack <= fight::kLastRegularPunch) {
        a->Play(fight::kNoAttack, fight::kStrikeLayer);
        if (attack >= 1) a->SetInteger(kAttack, 0);
    }
    // Read again because the guard branch may just have set it to 0, in which case the hit branch
    // has nothing left to stop.
    const int now = a->GetInteger(kAttack);
    // A hit cancels a punch even if its number is set but the strike layer has not started it yet.
    if (!a->IsInState(fight::kReactionLayer, fight::kNoPassiv) && now >= 1 && now <= fight::kLastRegularPunch) {
        a->SetInteger(kAttack, 0);
        a->Play(fight::kNoAttack, fight::kStrikeLayer);
    }
}

// Callers that use these string names depend on the exact spelling, including EndOFKO and
// EndOfEtnry, so renaming a C++ method must leave its string unchanged.
MMA_COMPONENT(InputScript, "InputScript")
    .Method("AttackFunction", &InputScript::AttackFunction)
    .Method("SendDodge", &InputScript::SendDodge)
    .Method("CancledDodge", &InputScript::CancledDodge)
    .Method("EndOfAttack", &InputScript::EndOfAttack)
    .Method("EndOfHitTrigger", &InputScript::EndOfHitTrigger)
    .Method("EndOfPassiv", &InputScript::EndOfPassiv)
    .Method("EndOfBlock", &InputScript::EndOfBlock)
    .Method("EndOFKO", &InputScript::EndOFKO)
    .Method("EndingEnd", &InputScript::EndingEnd)
    .Method("EndOfEtnry", &InputScript::EndOfEtnry)
    .Method("EndOfMovement", &InputScript::EndOfMovement)
    .Method("IdleEnd", &InputScript::IdleEnd)
    .Method("CheckDistance", &InputScript::CheckDistance)
    .Method("BlockBreaker", &InputScript::BlockBreaker)
    .Method("HardBreakFalse", &InputScript::HardBreakFalse)
    .Method("KnockDown_SoundF", &InputScript::KnockDown_SoundF)
    .Method("VashkoPunchSound", &InputScript::VashkoPunchSound)
    .Method("VashkoKickSound_Smal", &InputScript::VashkoKickSound_Smal)
    .Method("VashkoKickSound_Big", &InputScript::VashkoKickSound_Big)
    .Method("LowKickBlock", &InputScript::LowKickBlock)
    .Method("HeadBlockBool", &InputScript::HeadBlockBool)
    .Method("BodyBlockBool", &InputScript::BodyBlockBool)
    .Method("MultiplayerBlock", &InputScript::MultiplayerBlock)
    .Method("GotHitted2", &InputScript::GotHitted2)
    .Method("YouCanCounter", &InputScript::YouCanCounter)
    .Method("ResetInputScript", &InputScript::ResetInputScript)
    .Method("CheckGeneration", &InputScript::CheckGeneration)
    .Method("PassivFunction", &InputScript::PassivFunction)
    .Method("SuperBtn1", &InputScript::SuperBtn1)
    .Method("SuperBtn2", &InputScript::SuperBtn2)
    .Method("SuperBtn3", &InputScript::SuperBtn3)
    .Method("SuperPunchesFunc", &InputScript::SuperPunchesFunc)
    .Method("SuperHardKicksFunc", &InputScript::SuperHardKicksFunc)
    .Method("HighKick", &InputScript::HighKick);

}  // namespace mma

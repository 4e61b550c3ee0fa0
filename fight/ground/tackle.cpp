#include "fight/ground/tackle.h"

#include "fight/animation/fighter_animation.h"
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

namespace mma {

namespace {

// Heights of the fighters lying in ground play.
constexpr float kGroundHeight = 0.973f;

const int kRejectTacle = Animator::StringToHash("RejectTacle");
const int kGroundInt = Animator::StringToHash("GroundInt");
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");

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

void GroundIntake(GameObject* victim, int passivInt) {
    if (!victim) return;
    if (auto* health = victim->GetComponent<HealthScript>()) health->GetLifeGround(passivInt);
}

}  // namespace

GameObject* Tackle::Own() const { return gameObject(); }

GameObject* Tackle::Opponent() const {
    Animator* other = Player2AnimC.get();
    return other ? other->gameObject() : nullptr;
}

void Tackle::RejectTacle() {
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
            a->speed = 0.05f;
        }
}

void Tackle::TakeDownDamage(int TakeDownInt) {
    GameObject* opponent = Opponent();
    if (!opponent) return;
    auto* health = opponent->GetComponent<HealthScript>();
    if (!health) return;
    const bool known = TakeDownInt >= 0 && TakeDownInt < static_cast<int>(TakeDownDamageF.size());
    health->LifeFloat = known ? -TakeDownDamageF[TakeDownInt] : 0.0f;
    health->DoNot_KO_HIM_Now = true;
    GroundIntake(opponent, 0);
}

void Tackle::CorrectyMyPosB() {
    Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (AiBool ? 0.4f : 0.35f));
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y + 25, e.z});
}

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
    if (!world().Get<FightRoundState>().BetweenTheRoundBool) Show(GroundBarGO, true);
}

void Tackle::PlayGroundSound() {
    if (AudioSource* source = Player1AudioSource.get(); source && GroundSound) source->PlayOneShot(GroundSound.get());
}

void Tackle::PlayGrapSound() {
    if (AudioSource* source = Player2AudioSource.get(); source && GrapSound) source->PlayOneShot(GrapSound.get());
}

void Tackle::ActivateGroundLogic() {
    if (TouchScript* touch = touchscript.get()) touch->enabled = false;
    Show(JoyStickGO, false);
    Show(Passiv_Ground_Bar, false);
    Show(Activ_Ground_Bar, false);
    GameObject* human = Player1GO.get();
    GameObject* ai = Player2GO.get();
    for (GameObject* f : {human, ai}) {
        if (!f) continue;
        if (auto* combat = f->GetComponent<AICombat>()) combat->GroundBool2 = true;
        if (auto* movement = f->GetComponent<AIMovement>()) movement->enabled = false;
    }
    Show(AllButtonsGO, false);
    Show(GroundBarGO, true);
    if (auto* health = GetComponent<HealthScript>()) Reflect::Invoke(*health, "ResetGroundBtns", {});
    const bool humanBelow = AiBool;  // the fighter whose clip ends the takedown is on top
    if (AiBool) Show(Passiv_Ground_Bar, true);
    else Show(Activ_Ground_Bar, true);
    for (GameObject* f : {human, ai})
        if (f)
            if (auto* t = f->GetComponent<Tackle>()) t->Player1_LAY_On_Ground_Bool = humanBelow;
    if (ai)
        if (auto* combat = ai->GetComponent<AICombat>()) combat->AI_IsON_TOP_Ground_Bool = humanBelow;
    for (GameObject* f : {Own(), Opponent()})
        if (f)
            if (auto* body = f->GetComponent<Rigidbody>()) {
                body->useGravity = false;
                body->constraints = RigidbodyConstraints::FreezeAll;
                body->isKinematic = true;
            }
    if (Transform* mark = TackleFinalPos.get()) {
        transform()->SetPosition(mark->position());
        transform()->SetRotation(mark->rotation());
    }
    SetHeight(Own(), kGroundHeight);
    SetHeight(Opponent(), kGroundHeight);
    for (Animator* a : {Player1AnimC.get(), Player2AnimC.get()})
        if (a) a->SetLayerWeight(fight::kGroundOverlayLayer, 0.9f);
}

void Tackle::ExtraDelayEndGround() { StartCoroutine(ReleaseStrikes(), "ReleaseStrikes"); }

Sequence Tackle::ReleaseStrikes() {
    co_await Wait(1.5f);
    if (GameObject* human = Player1GO.get())
        if (auto* input = human->GetComponent<InputScript>()) input->NoEventBool = false;
    if (GameObject* ai = Player2GO.get())
        if (auto* combat = ai->GetComponent<AICombat>()) combat->NoEventBool = false;
}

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

void Tackle::Player1GroundAttack(int PassivInt) {
    CheckDamageValue();
    GameObject* opponent = Opponent();
    HealthScript* victim = opponent ? opponent->GetComponent<HealthScript>() : nullptr;
    if (!victim) return;
    if (!SpecialGroundPunches && PassivInt == 700) {
        // A clinch strike's strength is the tap mini-game's; without it there is no clinch strike.
        return;
    }
    victim->LifeFloat = DamageValue2;
    GroundIntake(opponent, PassivInt);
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

void Tackle::MoreIntensityBlock() {
    if (auto* own = GetComponent<Animator>()) own->SetLayerWeight(fight::kGuardLayer, 1);
}

void Tackle::LessIntensityBlock() {
    if (auto* own = GetComponent<Animator>()) own->SetLayerWeight(fight::kGuardLayer, 0.65f);
}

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
    .Method("EndOFGroundSpecial", &Tackle::EndOFGroundSpecial);

}  // namespace mma

/*
 * Times the tutorial's hints and lesson ends in answer to calls from the fight. The public methods
 * start sequences that wait a moment, then either show a hint and stop time through Freeze, or
 * clear the lesson away, with ResetFighters putting the fighters back between lessons. Awake has
 * to find the objects before Start records their places, because a reset returns to those places.
 * GroundCounter and EndOF_CLinch_COutner carry over between calls and choose the next hint. Time
 * is only stopped here; whatever answers the hint has to set timeScale again.
 */
#include "modes/tutorial_script.h"

#include <string>

#include "foundation/opponent_logic.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"

namespace mma {
namespace {

// Waits in seconds between the fight's call and the freeze or clean-up that answers it.
constexpr float kTakedownHintDelay = 0.6f;
constexpr float kClinchHintDelay = 0.6f;
constexpr float kGroundHintDelay = 0.65f;
constexpr float kGroundEndDelay = 1.5f;
constexpr float kClinchEndDelay = 1.25f;
constexpr float kCriticalEndDelay = 2.5f;

void Show(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// Hints start hidden, so the look-up includes inactive objects. Done once, at wake.
GameObject* FindAnyNamed(World& world, const std::string& name) {
    for (Transform* t : world.FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

// A fight component by its registered name: modes/ does not see the fight's types.
Component* ComponentNamed(const GameObject* go, const std::string& typeName) {
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        // typeid gives the object's actual class, so a component matches only by its own
        // registered name, not by a base class's; unregistered types are passed over.
        const TypeInfo* info = Reflect::Find(std::type_index(typeid(*c)));
        if (info && info->name == typeName) return c.get();
    }
    return nullptr;
}

}  // namespace

void TutorialScript::Awake() {
    World& w = world();
    auto fill = [&w](Ref<GameObject>& ref, const char* name) {
        // A reference the scene has set wins; the search runs only for empty ones and may leave
        // them null, which their users check for.
        if (!ref) ref = FindAnyNamed(w, name);
    };
    fill(GameLogic, "GameLogic");
    fill(Player1, "Player1");
    fill(Player2, "Player2");
    fill(MinibarGO, "MiniGameBorder");
    fill(MiniBarBtnGO, "MiniGameBtn");
    fill(TakeDownHints_GO, "TakeDownHints_GO");
    fill(NextEvent_ClinchGO_Hint, "NextEvent_ClinchGO_Hint");
    fill(KNee_CLinch_Hints_GO, "KNee_CLinch_Hints_GO");
    fill(GroundHints_GO, "GroundHints_GO");
    fill(Ground_Bottom_Hints, "Ground_Bottom_Hints");
    fill(Free_Ground_Bottom_Clinch_Hints_GO, "Free_Ground_Bottom_Clinch_Hints_GO");
    fill(GroundGrp, "GroundGrp");
    fill(Start_Specials_GO, "Start_Specials_GO");
    fill(Block_GO1, "Block_GO1");
    fill(AttackBar_GO, "AttackBar_GO");
    fill(JoyStickGO, "JoyStickGO");
    fill(BoostPanel_GO, "BoostPanel_GO");
}

void TutorialScript::Start() {
    // The lesson's start places: where the set-up put the fighters and the camera.
    GameObject* fighters[2] = {Player1.get(), Player2.get()};
    for (int i = 0; i < 2; ++i)
        if (fighters[i]) {
            startPos_[i] = fighters[i]->transform()->position();
            startRot_[i] = fighters[i]->transform()->rotation();
        }
    if (Camera* cam = Camera::main(world())) {
        // Stays false without a main camera, so a reset does not move a later one to the zero
        // position.
        hasCam_ = true;
        camPos_ = cam->transform()->position();
        camRot_ = cam->transform()->rotation();
    }
}

OpponentLogic* TutorialScript::Opponent() const { return FindOpponentLogic(Player2.get()); }

void TutorialScript::OpponentOff() {
    if (OpponentLogic* ai = Opponent()) {
        ai->SetLogicEnabled(false);
        ai->SetMovementEnabled(false);
    }
}

void TutorialScript::TouchInputOff() {
    // Only this component goes off; the rest of GameLogic keeps running, and nothing in this class
    // switches touch on again.
    if (Component* touch = ComponentNamed(GameLogic.get(), "TouchScript")) touch->enabled = false;
}

bool TutorialScript::Freeze(GameObject* hint) {
    if (!hint) return false;
    hint->SetActive(true);
    time().timeScale = 0;
    return true;
}

void TutorialScript::BarButton(bool interactable) {
    if (GameObject* go = MiniBarBtnGO.get())
        if (auto* button = go->GetComponent<Button>()) button->interactable = interactable;
}

// Switches the renderers and leaves the objects active, so the fighters can be rebound and moved
// while out of sight.
void TutorialScript::ShowFighters(bool value) {
    for (GameObject* f : {Player1.get(), Player2.get()})
        if (f)
            for (Renderer* r : f->GetComponentsInChildren<Renderer>(true)) r->enabled = value;
}

// Leaves the fighters hidden: callers wait one frame and then call ShowFighters(true), so the jump
// back to the start is not seen.
void TutorialScript::ResetFighters() {
    ShowFighters(false);
    GameObject* fighters[2] = {Player1.get(), Player2.get()};
    for (int i = 0; i < 2; ++i) {
        if (!fighters[i]) continue;
        if (auto* anim = fighters[i]->GetComponentInChildren<Animator>(true)) {
            anim->Rebind();
            // Set after Rebind, so that a rebind which clears the parameters cannot undo it; only
            // Player1 gets it.
            if (i == 0) anim->SetFloat("IdleFloat", 1);
        }
        fighters[i]->transform()->SetPosition(startPos_[i]);
        fighters[i]->transform()->SetRotation(startRot_[i]);
    }
    if (hasCam_)
        if (Camera* cam = Camera::main(world())) {
            cam->transform()->SetPosition(camPos_);
            cam->transform()->SetRotation(camRot_);
        }
    OpponentOff();
    TouchInputOff();
    Show(JoyStickGO.get(), false);
}

// ---- hint freezes ----

void TutorialScript::FreezeGround() { StartCoroutine(GroundDelay()); }

Sequence TutorialScript::GroundDelay() {
    co_await Wait(kGroundHintDelay);
    // The first call has phase 0 and shows GroundHints_GO; the second has phase 1 with the counter
    // at 2 and shows Ground_Bottom_Hints, as do later ones.
    const int phase = GroundCounter++;
    GameObject* hint = phase == 0 ? GroundHints_GO.get() : GroundCounter > 1 ? Ground_Bottom_Hints.get() : nullptr;
    Freeze(hint);
}

void TutorialScript::FreezeTutorial_TakeDown() { StartCoroutine(Freeze_Takedown_Hints()); }

Sequence TutorialScript::Freeze_Takedown_Hints() {
    co_await Wait(kTakedownHintDelay);
    if (OpponentLogic* ai = Opponent()) {
        // The opponent is switched on before time stops, so it is already enabled when the game
        // runs again.
        ai->SetGroundBool2(true);
        ai->SetLogicEnabled(true);
    }
    // The bar button is locked only if the hint really froze the game; without a hint the fight
    // goes on and the button stays usable.
    if (Freeze(TakeDownHints_GO.get())) BarButton(false);
}

void TutorialScript::FreezeTutorial_Clinch() {
    ++EndOF_CLinch_COutner;
    StartCoroutine(ClinchDelay());
}

Sequence TutorialScript::ClinchDelay() {
    co_await Wait(kClinchHintDelay);
    // FreezeTutorial_Clinch has already counted this call: 1 shows the clinch hint, 2 the knee
    // hint. From 3 on the hint is null, so the bar appears and the game runs on.
    GameObject* hint = EndOF_CLinch_COutner == 1   ? NextEvent_ClinchGO_Hint.get()
                       : EndOF_CLinch_COutner == 2 ? KNee_CLinch_Hints_GO.get()
                                                   : nullptr;
    Show(MinibarGO.get(), true);
    Freeze(hint);
}

void TutorialScript::FreezeGround_bottom_Clinch_Hints() { StartCoroutine(FreezeGround_Bottom_Clinch()); }

Sequence TutorialScript::FreezeGround_Bottom_Clinch() {
    co_await Wait(kGroundHintDelay);
    if (Freeze(Free_Ground_Bottom_Clinch_Hints_GO.get())) BarButton(false);
}

// ---- lesson ends ----

void TutorialScript::END_Ground() {
    // The opponent is stopped at once, before the sequence's wait, so that it does not attack
    // during the 1.5 seconds until the clean-up.
    if (OpponentLogic* ai = Opponent()) ai->SetNoAttacksAIBool2(true);
    OpponentOff();
    StartCoroutine(End_Of_GroundEvent());
}

Sequence TutorialScript::End_Of_GroundEvent() {
    co_await Wait(kGroundEndDelay);
    Show(GroundHints_GO.get(), false);
    Show(Ground_Bottom_Hints.get(), false);
    Show(GroundGrp.get(), false);
    Show(Start_Specials_GO.get(), true);
    if (OpponentLogic* ai = Opponent()) {
        ai->SetTutorialBool(false);
        ai->SetGroundBool2(false);
    }
    ResetFighters();
    Show(Block_GO1.get(), false);
    Show(AttackBar_GO.get(), false);
    co_await NextFrame();
    ShowFighters(true);
    // The opponent's own delayed steps may still switch it on; keep it off.
    co_await Wait(0.5f);
    OpponentOff();
    co_await Wait(0.5f);
    OpponentOff();
}

void TutorialScript::EndOf_Clinch_Event_Tutorial() {
    Debug().Log("END OF CLINCH EVENT");
    StartCoroutine(Reset_ClinchEvent());
}

Sequence TutorialScript::Reset_ClinchEvent() {
    co_await Wait(kClinchEndDelay);
    ResetFighters();
    if (OpponentLogic* ai = Opponent()) ai->SetTutorialBool(true);
    Show(Block_GO1.get(), false);
    Show(AttackBar_GO.get(), false);
    // Started without waiting for it, so the fighters show again in the next frame while its own
    // 1.5 seconds run. It then clears the tutorial flag set above and resets the fighters a second
    // time.
    StartCoroutine(End_Of_GroundEvent());
    co_await NextFrame();
    ShowFighters(true);
}

void TutorialScript::CriticalEventEnd() { StartCoroutine(CriticalEnd()); }

Sequence TutorialScript::CriticalEnd() {
    co_await Wait(kCriticalEndDelay);
    Show(GroundGrp.get(), false);
    // Unlike in ShowFighters, the objects themselves go inactive, scripts and animators included,
    // and no reset follows.
    Show(Player1.get(), false);
    Show(Player2.get(), false);
    Show(Block_GO1.get(), false);
    Show(AttackBar_GO.get(), false);
    if (Camera* cam = Camera::main(world())) {
        // CameraScript goes off before the animation starts, so that the two do not both drive the
        // camera.
        if (Component* fightCam = ComponentNamed(cam->gameObject(), "CameraScript")) fightCam->enabled = false;
        if (auto* anim = cam->gameObject()->GetComponent<Animator>()) anim->Play("TutorialEndCam");
    }
    TouchInputOff();
    Show(JoyStickGO.get(), false);
    Show(BoostPanel_GO.get(), true);
}

// The fight calls these by the quoted names, so a renamed method must keep its string.
MMA_COMPONENT(TutorialScript, "TutorialScript")
    .Method("FreezeGround", &TutorialScript::FreezeGround)
    .Method("FreezeTutorial_TakeDown", &TutorialScript::FreezeTutorial_TakeDown)
    .Method("FreezeTutorial_Clinch", &TutorialScript::FreezeTutorial_Clinch)
    .Method("FreezeGround_bottom_Clinch_Hints", &TutorialScript::FreezeGround_bottom_Clinch_Hints)
    .Method("END_Ground", &TutorialScript::END_Ground)
    .Method("EndOf_Clinch_Event_Tutorial", &TutorialScript::EndOf_Clinch_Event_Tutorial)
    .Method("CriticalEventEnd", &TutorialScript::CriticalEventEnd);

}  // namespace mma

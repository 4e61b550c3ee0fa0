// The three replays of a standing finish: the same recorded poses and finishing strike, each from
// another camera, at time scale 0.65, before the arena view.
#include "fight/ending/ending.h"
#include "fight/ending/replay_cams.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/media/color_correction_effect.h"

namespace mma {

namespace {

// Set once in Ending3 and still in force for the next two replays; Ending6, or Ending7 after a
// skip, puts it back to 1.
constexpr float kReplayScale = 0.65f;
constexpr float kReplaySeconds = 2.5f;
const int kAttack = Animator::StringToHash("Attack");

Animator* AnimatorOf(GameObject* go) { return go ? go->GetComponent<Animator>() : nullptr; }

// The colour effect is switched on outside the animator check, so a camera without an animator
// still gets it.
void Colorize(GameObject* cam, bool rebind) {
    if (Animator* a = AnimatorOf(cam)) {
        if (rebind) a->Rebind();
        a->enabled = true;
        a->Play("Colorize");
    }
    ColorCorrectionEffect::Switch(cam, true);
}

void ShowCamera(GameObject* go, bool on) {
    if (!go) return;
    go->SetActive(on);
    if (Camera* camera = go->GetComponent<Camera>()) camera->enabled = on;
}

void Flash(const Ref<GameObject>& overlay) {
    if (Animator* a = AnimatorOf(overlay.get())) {
        // The same overlay flashes at the start of each replay; the rebind clears the previous run
        // so that the animation begins again.
        a->Rebind();
        a->Play("FlashingAnimation");
    }
}

}  // namespace

// Each replay calls this, because Ending2 has moved the fighters to their marks and a replayed
// strike may shift them again.
void Ending::PutBackOnRecordedPoses() {
    if (GameObject* l = LooserPlayer.get()) {
        l->transform()->SetPosition(KO_Pos_Looser);
        l->transform()->SetEulerAngles(KO_Angle_Looser);
    }
    if (GameObject* w = WinnerPlayer.get()) {
        w->transform()->SetPosition(KO_Pos_Winner);
        w->transform()->SetEulerAngles(KO_Angle_Winner);
    }
}

// Writes the aims before the camera object is activated, so its first look already has a target.
// The replay component's own Player1WinsBool chooses between aim1 and aim2 and is not touched
// here.
void Ending::StartReplayCamera(GameObject* cam, GameObject* sub, GameObject* aim1, GameObject* aim2) {
    if (!cam) return;
    if (ReplayCams* replay = cam->GetComponent<ReplayCams>()) {
        replay->enabled = true;
        replay->Player1 = aim1;
        replay->Player1Head = aim1;
        replay->Player2 = aim2;
        replay->Player2Head = aim2;
    }
    ShowCamera(cam, true);
    Colorize(cam, true);
    Colorize(sub, false);
}

// First replay, and the first point where the skip button is shown. Passing the loser as both aims
// makes the camera's choice of side irrelevant.
Sequence Ending::Ending3() {
    if (GameObject* skip = SkipGO.get()) skip->SetActive(true);
    time().timeScale = kReplayScale;
    Flash(EndingFlashingUI);
    ResetCompleteController();
    ShowCamera(EndingCam1GO.get(), false);
    // The first camera looks at the loser from every side.
    StartReplayCamera(ReplayCamGO1.get(), ReplayCamGO1_SubCam.get(), LooserPlayer.get(), LooserPlayer.get());
    PutBackOnRecordedPoses();
    if (GameObject* rig = ReplayCamsGOS.get()) {
        // The camera rig is centred on the loser's recorded position and turned like the winner.
        // The winner must be back on the recorded pose first, or the rig would take the angle of
        // the victory mark.
        rig->transform()->SetPosition(KO_Pos_Looser);
        if (GameObject* w = WinnerPlayer.get()) rig->transform()->SetEulerAngles(w->transform()->eulerAngles());
    }
    // Set after the rebind and the pose, so the strike starts from the default state at the
    // recorded spot. LastPunchInt selects the same attack in all three replays.
    if (Animator* a = AnimatorOf(WinnerPlayer.get())) a->SetInteger(kAttack, LastPunchInt);
    co_await Wait(kReplaySeconds);
    if (!SkipBool) StartCoroutine(Ending4(), "Ending4");
}

Sequence Ending::Ending4() {
    ResetAgain();
    ResetCompleteController();
    // Each replay hides its predecessor's camera before starting its own.
    ShowCamera(ReplayCamGO1.get(), false);
    StartReplayCamera(ReplayCamGO2.get(), ReplayCamGO2_SubCam.get(), WinnerPlayer.get(), LooserPlayer.get());
    Flash(EndingFlashingUI);
    PutBackOnRecordedPoses();
    if (Animator* a = AnimatorOf(WinnerPlayer.get())) a->SetInteger(kAttack, LastPunchInt);
    co_await Wait(kReplaySeconds);
    if (!SkipBool) StartCoroutine(Ending5(), "Ending5");
}

Sequence Ending::Ending5() {
    Flash(EndingFlashingUI);
    ResetCompleteController();
    ShowCamera(ReplayCamGO2.get(), false);
    StartReplayCamera(ReplayCamGO3.get(), ReplayCamGO3_SubCam.get(), WinnerPlayer.get(), LooserPlayer.get());
    PutBackOnRecordedPoses();
    if (Animator* a = AnimatorOf(WinnerPlayer.get())) a->SetInteger(kAttack, LastPunchInt);
    co_await Wait(kReplaySeconds);
    // Hidden before the SkipBool test, so the last replay camera goes off even when the arena view
    // is not started from here.
    ShowCamera(ReplayCamGO3.get(), false);
    if (!SkipBool) StartCoroutine(Ending6(), "Ending6");
}

}  // namespace mma

/*
 * Runs the end of a fight as a chain of coroutines, where a step waits and then starts the next
 * one unless SkipBool has been set meanwhile. StartEndScene is the one-time entry: it switches
 * control off, records both fighters' poses and takes the slow-motion path or, for a decision,
 * SkipEnding. The steps share WinnerPlayer and LooserPlayer, which PickSides must fill before a
 * fighter is placed or animated, and the recorded poses, which the replays read back. Both paths
 * lead to Ending7, which checks for a big celebration and finally shows the results board.
 */
#include "fight/ending/ending.h"

#include <algorithm>
#include <string>

#include "fight/body/look_at_script.h"
#include "fight/ending/replay_cams.h"
#include "fight/presentation/camera_script.h"
#include "fight/ending/win_board.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/announcer.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "foundation/banner_ads.h"
#include "foundation/game_mode_record.h"
#include "foundation/play_single_audio.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/color_correction_effect.h"
#include "platform/media/mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"

namespace mma {

namespace {

constexpr float kArenaShininess = 0.164f;
constexpr float kLastShininess = 0.03900001f;
// Parameter names are hashed once at start-up; the strings must match the parameters in the
// animators exactly.
const int kKO = Animator::StringToHash("KO");
const int kEndingInt = Animator::StringToHash("EndingInt");
const int kBlockUp = Animator::StringToHash("BlockUp");

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// A camera object shown with its camera on, or hidden.
void ShowCamera(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) {
        g->SetActive(on);
        if (Camera* camera = g->GetComponent<Camera>()) camera->enabled = on;
    }
}

Animator* AnimatorOf(const Ref<GameObject>& go) { return go ? go->GetComponent<Animator>() : nullptr; }

// The animator is enabled before Play because scene animators may be kept disabled until their
// moment in the sequence.
void PlayOn(const Ref<GameObject>& go, const char* state, bool rebind = false) {
    if (Animator* a = AnimatorOf(go)) {
        if (rebind) a->Rebind();
        a->enabled = true;
        a->Play(state);
    }
}

// Copies position and rotation together; if either object is missing, the fighter stays where it
// stands.
void Place(const Ref<GameObject>& who, const Ref<GameObject>& mark) {
    GameObject* w = who.get();
    GameObject* m = mark.get();
    if (!w || !m) return;
    w->transform()->SetPosition(m->transform()->position());
    w->transform()->SetEulerAngles(m->transform()->eulerAngles());
}

template <class T>
T* On(const Ref<GameObject>& go) {
    return go ? go->GetComponent<T>() : nullptr;
}

// Accepts null, so it can take the result of On directly: a missing object or component makes the
// call do nothing.
template <class T>
void Enable(T* c, bool on) {
    if (c) c->enabled = on;
}

}  // namespace

// Clamps the draw to 100..103, or to 102..103 without the big celebration. With it, 99 becomes 100
// and 101 stays 101; without it, 99 to 102 all become 102 and only 103 stays 103.
int Ending::WinnerEndingCode(int b, bool bigCelebration) {
    const int lower = bigCelebration ? 100 : 102;
    return std::min(std::max(b, lower), 103);
}

void Ending::Start() { FindParts(); }

// Looks the components up once. StartEndScene and ResetAgain call it too, so they work even if
// they run before Start. Because of found_, a fighter or board assigned after the first call is
// not picked up.
void Ending::FindParts() {
    if (found_) return;
    found_ = true;
    controller_ = GetComponent<Controller>();
    touch_ = GetComponent<TouchScript>();
    start_ = GetComponent<StartScript>();
    if (GameObject* p2 = Player2GO.get()) {
        aiCombat_ = p2->GetComponent<AICombat>();
        aiMovement_ = p2->GetComponent<AIMovement>();
        tackle2_ = p2->GetComponent<Tackle>();
    }
    if (GameObject* p1 = Player1GO.get()) tackle1_ = p1->GetComponent<Tackle>();
    if (GameObject* board = WinboardGO.get()) board_ = board->GetComponent<WinBoard>();
}

// Depends only on Player1WinsBool, so the result flags must be final before this runs. Calling it
// again with the same flag changes nothing.
void Ending::PickSides() {
    WinnerPlayer = Player1WinsBool ? Player1GO : Player2GO;
    LooserPlayer = Player1WinsBool ? Player2GO : Player1GO;
}

void Ending::SetKO(int value) {
    for (const Ref<GameObject>* f : {&WinnerPlayer, &LooserPlayer})
        if (Animator* a = AnimatorOf(*f)) a->SetInteger(kKO, value);
}

// Picks the loser from Player1WinsBool instead of LooserPlayer, because StartEndScene calls this
// before PickSides has filled that field. The winner's LookAtScript is left as it is.
void Ending::ResetAgain() {
    FindParts();
    Enable(controller_.get(), false);
    Enable(touch_.get(), false);
    Show(JoyStickGO, false);
    if (StartScript* start = start_.get()) start->DisableInputScript();
    Enable(On<LookAtScript>(Player1WinsBool ? Player2GO : Player1GO), false);
    Enable(aiMovement_.get(), false);
    Enable(aiCombat_.get(), false);
}

void Ending::ResetCompleteController() {
    for (const Ref<GameObject>* f : {&Player1GO, &Player2GO})
        if (Animator* a = AnimatorOf(*f)) a->Rebind();
}

// Clears only the KO parameter and does not rebind, so unlike ResetCompleteController it leaves
// the current animation state alone.
void Ending::ResetBothPlayers() {
    for (const Ref<GameObject>* f : {&Player1GO, &Player2GO})
        if (Animator* a = AnimatorOf(*f)) a->SetInteger(kKO, 0);
}

void Ending::StartEndScene(int LastPunchInt2) {
    // The sequence runs once per fight: a second finish (a hit on a fallen fighter) changes nothing.
    if (ended_) return;
    ended_ = true;
    FindParts();
    ResetAgain();
    for (Tackle* t : {tackle1_.get(), tackle2_.get()})
        if (t) {
            // The flag is set as well as the component being disabled, since a disabled component
            // can still be called, as Ending2 does with EndGround.
            t->GameOverBool = true;
            t->enabled = false;
        }
    for (const Ref<GameObject>& go : ResetGOs) Show(go, false);
    Show(UI_BtnsGO, false);
    if (AICombat* ai = aiCombat_.get()) {
        ai->Blockchance = 0;
        ai->BlockingBool = false;
    }
    if (Animator* a = AnimatorOf(Player2GO)) a->SetBool(kBlockUp, false);
    for (const Ref<GameObject>* f : {&Player1GO, &Player2GO})
        if (InputScript* input = On<InputScript>(*f)) input->DodgeChance = 0;

    // The slow motion starts before the poses are recorded, as the fight had them.
    LastPunchInt = LastPunchInt2;
    const bool decision = WinnerByDecissionBool;
    // Ending1 reads WinnerPlayer only after its first wait, by which time PickSides below has
    // filled it.
    if (!decision) StartCoroutine(Ending1(), "Ending1");
    PickSides();
    if (GameObject* w = WinnerPlayer.get()) {
        // The poses must be taken here: Ending2 moves both fighters to the victory marks, and the
        // replays need the places where the finish happened.
        KO_Pos_Winner = w->transform()->position();
        KO_Angle_Winner = w->transform()->eulerAngles();
    }
    if (GameObject* l = LooserPlayer.get()) {
        KO_Pos_Looser = l->transform()->position();
        KO_Angle_Looser = l->transform()->eulerAngles();
    }
    // A decision has no finishing strike, so the slow motion, victory pose and replays are all
    // passed over.
    if (decision) SkipEnding();
}

// Slow motion at half speed with the camera roll, colour effect and flash. Time scale and colours
// are restored before Ending2 starts, so the victory pose plays at normal speed.
Sequence Ending::Ending1() {
    for (Tackle* t : {tackle1_.get(), tackle2_.get()})
        if (t) t->GameOverBool = true;
    if (CameraScript* cam = camScript.get()) cam->RotateCamBool = true;
    PlayKO_Sound();
    PlayOn(MainCamGO, "Colorize");
    Show(BlueImage, true);
    ColorCorrectionEffect::Switch(MainCamGO.get(), true);
    time().timeScale = 0.5f;
    Show(EndingFlashingUI, true);
    PlayOn(EndingFlashingUI, "FlashingAnimation");
    co_await Wait(0.5f);

    if (CameraScript* cam = camScript.get()) cam->RotateCamBool = false;
    for (Tackle* t : {tackle1_.get(), tackle2_.get()})
        if (t) t->GameOverBool = true;
    // KO is held at 100 for one short wait and then cleared, which gives the winner's animator a
    // pulse and not a lasting value.
    if (Animator* a = AnimatorOf(WinnerPlayer)) a->SetInteger(kKO, 100);
    co_await Wait(0.2f);

    if (Animator* a = AnimatorOf(WinnerPlayer)) a->SetInteger(kKO, 0);
    Enable(On<LookAtScript>(WinnerPlayer), true);
    co_await Wait(0.75f);

    time().timeScale = 1;
    ColorCorrectionEffect::Switch(MainCamGO.get(), false);
    Show(BlueImage, false);
    co_await Wait(1.25f);
    if (!SkipBool) StartCoroutine(Ending2(), "Ending2");
}

Sequence Ending::Ending2() {
    if (Tackle* t = tackle2_.get()) Reflect::Invoke(*t, "EndGround", {});
    ResetAgain();
    CrowdSound();
    Show(LogoTransitionGO, true);
    PlayOn(LogoTransitionGO, "BoxingLogoAnim");
    ShowCamera(MainCamGO, false);
    ShowCamera(EndingCam1GO, true);
    // Rebinding returns the animators to their default state, so it has to come before the Play
    // calls below or it would throw their poses away.
    ResetCompleteController();
    SetKO(0);
    if (Animator* a = AnimatorOf(LooserPlayer)) a->Play("SittingDazedKO");
    Place(WinnerPlayer, PosWinner);
    if (Animator* a = AnimatorOf(WinnerPlayer)) a->Play("EndingVictory");
    Place(LooserPlayer, PosLooser);
    co_await Wait(5.7f);
    co_await Wait(2);

    if (StartScript* start = start_.get()) {
        Show(start->VolumetricFogGO, true);
        Show(start->Normal_Fog, false);
    }
    // A finish in ground play has no strike to replay.
    if (EndingOnGroundBool) SkipEnding();
    // After a ground finish SkipEnding has just set SkipBool, so this test also keeps the replays
    // from starting beside Ending7.
    if (!SkipBool) StartCoroutine(Ending3(), "Ending3");
}

// The arena view, reached from the last replay or from SkipEnding after a decision. A decision
// gets the theme at once; other finishes get it after the wait. Normal time scale is set here
// because the replays leave it lowered.
Sequence Ending::Ending6() {
    SetShininess(kArenaShininess);
    Show(LaserLightsGO, true);
    if (WinnerByDecissionBool) EndingThemeSoundF();
    time().timeScale = 1;
    ShowCamera(EndingCamArenaView, true);
    ShowCrowd();
    ResetCompleteController();
    Enable(On<LookAtScript>(Player1GO), false);
    Enable(On<LookAtScript>(Player2GO), false);
    SetKO(0);
    PlaceEnd();
    if (Animator* a = AnimatorOf(LooserPlayer)) a->Play("WarmingUpP2");
    if (Animator* a = AnimatorOf(WinnerPlayer)) a->Play("WarmingUpP1");
    co_await Wait(5);

    // For a decision SkipEnding has already set SkipBool, so testing it here would stop the
    // sequence at the arena view. Other finishes do test it, since a skip during the wait has
    // started Ending7 already.
    if (WinnerByDecissionBool) {
        StartCoroutine(Ending7(), "Ending7");
    } else {
        EndingThemeSoundF();
        if (!SkipBool) StartCoroutine(Ending7(), "Ending7");
    }
}

// The last step on both paths. It sets the time scale again because a skip during a replay comes
// straight here without passing Ending6.
Sequence Ending::Ending7() {
    ShowCrowd();
    Show(LaserLightsGO, true);
    SetShininess(kLastShininess);
    ShowCamera(EndingCamArenaView, false);
    ShowCamera(LastCamGO, true);
    // Runs after LastCamGO has been switched on, because a big celebration plays its animation on
    // that camera.
    CheckGameMode();

    if (Announcer* announcer = On<Announcer>(AnnouncerGO)) {
        if (TKO_Bool) announcer->TKOSound();
        if (KO_Bool) announcer->KO_Sound();
        if (WinnerByDecissionBool) announcer->Winner_By_DecissionF();
        if (WinnerBySubmission) announcer->Winner_By_SubmissionF();
    }
    // The board's finish flags mean a win by that finish: a player knocked out or submitted has
    // won nothing, and the flags do not depend on an announcer being in the scene.
    if (WinBoard* board = board_.get(); board && Player1WinsBool) {
        if (TKO_Bool || KO_Bool) board->YouWonByKOBool = true;
        if (WinnerBySubmission) board->YouWonBySubmissionBool = true;
    }

    Show(SkipGO, false);
    time().timeScale = 1;
    if (Animator* a = AnimatorOf(LooserPlayer)) {
        a->Play("FinalIdleEnding_Looser");
        a->SetInteger(kEndingInt, 201);
    }
    if (Animator* a = AnimatorOf(WinnerPlayer)) {
        a->Play("FinalIdleEnding_Winner");
        // The draw covers 99 to 103, as the upper bound is exclusive; WinnerEndingCode then brings
        // it into the allowed range.
        a->SetInteger(kEndingInt, WinnerEndingCode(random().Range(99, 104), BigCelebrationBool));
    }
    co_await Wait(2);

    Interstitial();
    co_await Wait(4);

    ShowCamera(LastCamGO, false);
    if (GameObject* cam = VeryLastCamAngle.get()) {
        if (Animator* a = cam->GetComponent<Animator>()) a->enabled = true;
        ShowCamera(VeryLastCamAngle, true);
    }
    Show(WinboardGO, true);
}

// Shown_Ads works as a counter that holds the ad back while it is negative. From -1 the call
// stores 0 and shows nothing; from 0 the sum is 1, so the ad is requested and the counter returns
// to 0.
void Ending::Interstitial() {
    auto& prefs = world().Get<PrefsStore>();
    const int n = prefs.GetInt("Shown_Ads");
    if (n + 1 <= 0) {
        prefs.SetInt("Shown_Ads", n + 1);
        return;
    }
    Debug().Log("YEEHH VIDEEEOOO");
    if (GameObject* ads = world().Find("MyAds"))
        if (BannerAds* banner = ads->GetComponent<BannerAds>()) banner->ShowCommercial();
    prefs.SetInt("Shown_Ads", 0);
}

// Serves the skip button, decisions and ground finishes alike. It puts the scene into its end
// placement itself, since steps that would have done so may not run.
void Ending::SkipEnding() {
    Enable(On<LookAtScript>(Player1GO), false);
    Enable(On<LookAtScript>(Player2GO), false);
    if (StartScript* start = start_.get()) {
        Show(start->VolumetricFogGO, true);
        Show(start->Normal_Fog, false);
    }
    // Running coroutines are not cancelled. Each one wakes from its wait, sees this flag and does
    // not start its successor.
    SkipBool = true;
    Show(LaserLightsGO, true);
    for (const Ref<GameObject>* cam : {&EndingCam1GO, &MainCamGO, &ReplayCamGO1, &ReplayCamGO2, &ReplayCamGO3,
                                       &EndingCamArenaView})
        ShowCamera(*cam, false);
    ShowCamera(LastCamGO, true);
    ResetCompleteController();
    // PlaceEnd and SetKO work on the winner and loser fields, so the sides are chosen first.
    PickSides();
    SetKO(0);
    PlaceEnd();
    if (WinnerByDecissionBool)
        StartCoroutine(Ending6(), "Ending6");
    else
        StartCoroutine(Ending7(), "Ending7");
}

void Ending::PlaceEnd() {
    Place(LooserPlayer, LooserPlaceEndGO);
    Place(WinnerPlayer, WinnerPlaceEndGO);
}

void Ending::ShowCrowd() {
    // Crowd2D is hidden only when Crowd3D exists, so a scene without the latter keeps its crowd.
    if (GameObject* crowd = Crowd3D.get()) {
        crowd->SetActive(true);
        Show(Crowd2D, false);
    }
}

void Ending::SetShininess(float value) {
    StartScript* start = start_.get();
    GameObject* ring = start ? start->Ring_Mesh.get() : nullptr;
    // The count is checked before the material is fetched, so a renderer with no materials is left
    // alone.
    if (MeshRenderer* renderer = ring ? ring->GetComponent<MeshRenderer>() : nullptr)
        if (renderer->materialCount() > 0)
            if (Material* material = renderer->material()) material->SetFloat("_Shininess", value);
}

// ---- the big celebration ----

void Ending::CheckGameMode() {
    // Only a win by player 1 can be celebrated. Career mode goes by its own stage record, other
    // modes by the ladder route found for their name; a mode without a route ends here.
    if (!Player1WinsBool) return;
    const std::string mode = ReadGameMode(world());
    Debug().Log(mode);
    auto& saves = world().Get<SaveStore>();
    auto& prefs = world().Get<PrefsStore>();
    if (mode == "Career") {
        const std::string record = prefs.GetString("Current_Career_Fighter") + "Career.txt?tag=CareerStage";
        if (saves.Exists(record)) {
            // The stored stage is counted one higher for this win: a stored 59 is checked as 60
            // and celebrates, a stored 60 gives 61 and does not.
            const int s = saves.LoadInt(record) + 1;
            if (s > 50) CheckCelebration(s);
        }
        return;
    }
    const LadderRoute* route = FindLadderRoute(mode);
    if (!route) return;
    const bool tournament = route->limit == 3;
    const std::string weight = mode.substr(0, mode.find('_'));
    if (!saves.Exists(route->stageTag)) return;
    YourStageInt = saves.LoadInt(route->stageTag);
    const char* selected = tournament ? "My_Slected_Opponent_Stage_Tournament" : "My_Slected_Opponent_Stage";
    // The win counts as a step only if the chosen opponent stands at the stored stage. With limit
    // 3 and stage 2, beating opponent 2 gives 3 and celebrates; beating opponent 1 leaves 2 and
    // returns.
    if (prefs.GetInt(selected) == YourStageInt) YourStageInt += 1;
    if (YourStageInt < route->limit) return;
    // Only the lightweight tournament has a one-time key.
    std::string once;
    // The weight is the part of the mode name before the first underscore, so LW gives
    // Challange_LW_Once. The spelling is part of the stored key, and changing it would lose
    // existing values.
    if (!tournament) once = "Challange_" + weight + "_Once";
    else if (weight == "LW") once = "Tournament_LW_Once";
    PlayOn(LastCamGO, "BigCelebrationCam");
    StartBigCelebration();
    if (!once.empty() && prefs.GetInt(once) == 0) prefs.SetInt(once, 1);
    // Overrides the end mark that PlaceEnd gave player 1, so it has to run after that placement.
    Place(Player1GO, BigCelebrationPosition);
}

void Ending::CheckCelebration(int s) {
    static constexpr int kStages[] = {60, 70, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130};
    // Only the listed stages celebrate, and the match is exact: 85 does, 86 does not.
    if (std::find(std::begin(kStages), std::end(kStages), s) == std::end(kStages)) return;
    StartBigCelebration_Career();
    if (s == 130) {
        Show(BigCelebration_130, true);
        // Stage 130 replaces the camera animation that StartBigCelebration_Career has just
        // started, so this call must come second.
        PlayOn(LastCamGO, "BigCelebrationCam2");
    }
}

void Ending::StartBigCelebration() {
    // Shows first and hides second, so an object in both lists ends up hidden.
    for (const Ref<GameObject>& go : BigCelebrationShow) Show(go, true);
    for (const Ref<GameObject>& go : BigCelebrationHide) Show(go, false);
}

void Ending::StartBigCelebration_Career() {
    PlayOn(LastCamGO, "BigCelebrationCam");
    StartBigCelebration();
    Place(Player1GO, BigCelebrationPosition);
}

// ---- sounds ----

void Ending::PlayKO_Sound() {
    // Plays through the audio source on this object, while the other one-shot sounds here go
    // through KO_Sound_Source.
    if (AudioSource* source = GetComponent<AudioSource>())
        if (AudioClip* clip = KO_Sound.get()) source->PlayOneShot(clip);
}

void Ending::PlayKO_Sound2() {
    if (AudioSource* source = KO_Sound_Source.get())
        if (AudioClip* clip = KO_Sound2.get()) source->PlayOneShot(clip);
}

void Ending::PlayLogoTransitionSound() {
    if (AudioSource* source = KO_Sound_Source.get())
        if (AudioClip* clip = LogoTransitionSound.get()) source->PlayOneShot(clip);
}

void Ending::EndingThemeSoundF() {
    if (AudioSource* source = KO_Sound_Source.get())
        if (AudioClip* clip = EndingThemeSound.get()) source->PlayOneShot(clip);
}

void Ending::CrowdSound() {
    if (PlaySingleAudio* ambience = On<PlaySingleAudio>(AmbientSoundGO)) ambience->SucessSound();
}

// The strings are the names used for calls by name, so they must stay as they are even if a C++
// method is renamed.
MMA_COMPONENT(Ending, "Ending")
    .Method("StartEndScene", &Ending::StartEndScene)
    .Method("SkipEnding", &Ending::SkipEnding)
    .Method("ResetAgain", &Ending::ResetAgain)
    .Method("ResetCompleteController", &Ending::ResetCompleteController)
    .Method("ResetBothPlayers", &Ending::ResetBothPlayers)
    .Method("PlayKO_Sound", &Ending::PlayKO_Sound)
    .Method("PlayKO_Sound2", &Ending::PlayKO_Sound2)
    .Method("PlayLogoTransitionSound", &Ending::PlayLogoTransitionSound)
    .Method("CrowdSound", &Ending::CrowdSound)
    .Method("EndingThemeSoundF", &Ending::EndingThemeSoundF);

}  // namespace mma

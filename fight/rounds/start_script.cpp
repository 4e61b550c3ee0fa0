/*
 * Runs the fight from the introduction through each round and break. Start launches a chain of
 * timed sequences, RedCorner, BlueCorner and WalkIn, that ends in FirstStartFight; Update then
 * waits for the bell and calls EnableALL. When the clock runs out, RoundTimer calls NextRound,
 * which stops the fighters and scores the round, and NextRound1 seats them three seconds later.
 * Timers in Update change the corner views until BackToOldCam starts the next walk-in, which
 * shares the bell delay with the first.
 */
#include "fight/rounds/start_script.h"

#include "fight/presentation/camera_script.h"

#include "fight/animation/fighter_animation.h"
#include "fight/animation/fighter_controller.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/mid_position.h"
#include "fight/rounds/round_points.h"
#include "fight/rounds/round_timer.h"
#include "fight/rounds/skip_script.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "foundation/banner_ads.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/media/garbage_collector.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

constexpr float kStartDelay = 2.75f;     // from the walk-in's start to the bell
constexpr float kWalkInStop = 3.25f;     // fighters this close stop walking in
constexpr float kIntroShininess = 0.164f;
constexpr float kFightShininess = 0.03900001f;

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

void EnableCamera(const Ref<GameObject>& go) {
    if (GameObject* g = go.get())
        if (Camera* camera = g->GetComponent<Camera>()) camera->enabled = true;
}

template <class T>
void Enable(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->enabled = on;
}

void Play(const Ref<GameObject>& go, const char* state) {
    if (GameObject* g = go.get())
        if (Animator* animator = g->GetComponent<Animator>()) animator->Play(state);
}

void PlaceOn(const Ref<GameObject>& fighter, Vector3 position, Vector3 euler) {
    if (GameObject* f = fighter.get()) {
        f->transform()->SetPosition(position);
        f->transform()->SetEulerAngles(euler);
    }
}

// Calls into a part of the fight that another component owns by its name, so that the round flow
// runs whether or not that component answers it yet.
void Call(Component* c, const char* method) {
    if (c) Reflect::Invoke(*c, method, {});
}

Sounds* SoundsOn(const Ref<GameObject>& go) { return go ? go->GetComponent<Sounds>() : nullptr; }

}  // namespace

void StartScript::Awake() {
    round_ = &world().Get<FightRoundState>();
    // NextRound raises this flag and EnableALL lowers it at the bell; clearing it here keeps the
    // introduction from counting as a break.
    BetweenRounds() = false;
}

void StartScript::SetOnBoth(const char* parameter, bool value) {
    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a) a->SetBool(parameter, value);
}

void StartScript::SetOnBoth(const char* parameter, int value) {
    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a) a->SetInteger(parameter, value);
}

void StartScript::SetPlaying(bool playing) {
    for (JoyStickShow* show : {OptionsS.get(), JoystickShowS.get()})
        if (show) show->Playing_Bool = playing;
}

void StartScript::SetShininess(float value) {
    if (GameObject* ring = Ring_Mesh.get())
        if (MeshRenderer* renderer = ring->GetComponent<MeshRenderer>())
            if (renderer->materialCount() > 0)
                if (Material* material = renderer->material()) material->SetFloat("_Shininess", value);
}

// ---- the introduction ----

void StartScript::Start() {
    // The components are looked up once and kept. A missing fighter or component leaves its
    // reference empty, which the later steps test before use.
    GameObject* p1 = Player1.get();
    GameObject* p2 = Player2.get();
    if (p1) {
        Player1_HealthScript = p1->GetComponent<HealthScript>();
        Player1_Animator = p1->GetComponent<Animator>();
        Player1_rigidbody = p1->GetComponent<Rigidbody>();
        player1Inputscript = p1->GetComponent<InputScript>();
        player1Tackle_ = p1->GetComponent<Tackle>();
    }
    if (p2) {
        Player2_HealthScript = p2->GetComponent<HealthScript>();
        Player2_Animator = p2->GetComponent<Animator>();
        Player2_rigidbody = p2->GetComponent<Rigidbody>();
        player2Inputscript = p2->GetComponent<InputScript>();
        player2Tackle_ = p2->GetComponent<Tackle>();
        aiCombat_ = p2->GetComponent<AICombat>();
        aiMovement_ = p2->GetComponent<AIMovement>();
    }
    roundTimer_ = GetComponent<RoundTimer>();
    touch_ = GetComponent<TouchScript>();
    roundPoints_ = GetComponent<RoundPoints>();
    comboBars_ = GetComponent<ComboBarsScript>();

    // The fog effect's colour is the renderer's matter; switching it off and on restarts it.
    if (GameObject* fog = VolumetricFogGO.get()) {
        fog->SetActive(false);
        fog->SetActive(true);
    }
    SetShininess(kIntroShininess);
    if (Animator* a = Player1_Animator.get()) a->Play("StartAnimation");
    if (Animator* a = Player2_Animator.get()) a->Play("WarmingUp2");
    if (Sounds* sounds = SoundsOn(SoundsGO)) sounds->StartingSoundFunc();

    if (p1) {
        // These poses are where the fighters are put back for the first walk-in and after each
        // break, so both must already stand at their fighting places when Start runs.
        StartPosPlayer1 = p1->transform()->position();
        StartRotationPlayer1 = p1->transform()->eulerAngles();
    }
    if (p2) {
        StartPosPlayer2 = p2->transform()->position();
        StartRotationPlayer2 = p2->transform()->eulerAngles();
    }

    Show(BigPlayerBorderGO, false);
    // This loop has no end of its own and is started just once, here; NextFight relies on it still
    // running.
    StartCoroutine(MiddleZoneLoop());
    Show(FirstStartCam, true);
    // Without a skip the introduction lasts 13 seconds: 5 to the red corner, 4 more to the blue
    // corner and 4 more to FirstStartFight.
    StartCoroutine(RedCorner(5.0f));
    // The 3D crowd is for the introduction and FirstStartFight swaps it for the flat one. Without
    // a 3D crowd, the flat one is left as it is.
    if (Crowd3D) {
        Show(Crowd3D, true);
        Show(Crowd2D, false);
    }
}

// The corner object is switched on a quarter of a second before RedCornerOn enables its camera:
// with 5.0 that is at 4.75 and 5.0 seconds. SkipStartBool is tested after each wait because the
// skip can come during either.
Sequence StartScript::RedCorner(float totalWait) {
    co_await Wait(totalWait - 0.25f);
    if (SkipStartBool) co_return;
    Show(RedCornerStart, true);
    co_await Wait(0.25f);
    if (SkipStartBool) co_return;
    RedCornerOn();
}

// A chosen animation name wins over the list, and the list then keeps all its entries. Otherwise
// the entry at index names the state: in {3, 5, 7}, index 1 plays "WarmingUp5".
void StartScript::PlayWarmUp(Animator* animator, const std::string& chosen, std::size_t index, bool removeEntry) {
    if (!animator) return;
    if (!chosen.empty()) {
        animator->Play(chosen);
        return;
    }
    // A warm-up list too short for the draw plays no warm-up rather than read past its end.
    if (index >= WarmingUpList.size()) return;
    animator->Play("WarmingUp" + std::to_string(WarmingUpList[index]));
    if (removeEntry) WarmingUpList.erase(WarmingUpList.begin() + static_cast<std::ptrdiff_t>(index));
}

void StartScript::RedCornerOn() {
    // In multiplayer the skip happens by itself. SkipIntro sets SkipStartBool on this component
    // and runs FirstStartFight before returning, so the test that follows must come after it to
    // stop the rest of the corner scene.
    if (SpawnScript* spawn = GetComponent<SpawnScript>(); spawn && spawn->MultiplayerBool)
        if (SkipScript* skip = GetComponent<SkipScript>()) skip->SkipIntro();
    if (SkipStartBool) return;

    SetShininess(kFightShininess);
    Show(GroundLightsGO, false);
    EnableCamera(RedCornerStart);
    Show(FirstStartCam, false);

    // The last entry is never drawn.
    const int count = static_cast<int>(WarmingUpList.size());
    // With four entries the draw is 0, 1 or 2. With fewer than two, index equals the count and
    // lies outside the list, which PlayWarmUp answers by playing nothing.
    const int index = count >= 2 ? world().random().Range(0, count - 1) : count;
    if (Animator* a = Player1_Animator.get()) {
        a->SetBool("ExitBool", true);
        // The entry is removed so that BlueCornerOn cannot pick the same one for the second
        // fighter.
        PlayWarmUp(a, Player1AnimationWarmUpString, static_cast<std::size_t>(index), true);
    }
    StartCoroutine(BlueCorner());
}

Sequence StartScript::BlueCorner() {
    co_await Wait(3.75f);
    if (SkipStartBool) co_return;
    Show(BlueCornerStart, true);
    co_await Wait(0.25f);
    if (SkipStartBool) co_return;
    BlueCornerOn();
}

void StartScript::BlueCornerOn() {
    if (SkipStartBool) return;
    // WalkIn does not test SkipStartBool, so the button has to go before that sequence starts; a
    // later skip would run FirstStartFight twice.
    Show(SkipBtn, false);
    EnableCamera(BlueCornerStart);
    Show(RedCornerStart, false);
    StartCoroutine(WalkIn());
    if (Animator* a = Player2_Animator.get()) {
        a->SetBool("ExitBool", true);
        // Takes the second entry of what is left. From three entries, the first fighter uses up
        // one of the first two, so this one gets the third; from two, only one is left and no
        // warm-up plays.
        PlayWarmUp(a, Player2AnimationWarmUpString, 1, false);
    }
}

Sequence StartScript::WalkIn() {
    co_await Wait(4.0f);
    FirstStartFight();
}

// Both the full introduction and the skip end here. It clears the introduction's scenery, puts the
// fighters in their starting poses and begins the walk-in; controls stay off until Update reaches
// the bell.
void StartScript::FirstStartFight() {
    if (VolumetricFogGO) {
        Show(VolumetricFogGO, false);
        Show(Normal_Fog, true);
    }
    for (GameObject* fighter : {Player1.get(), Player2.get()})
        if (fighter)
            if (Transform* shirt = TransformDeepChildExtension::FindDeepChild(fighter->transform(), "RippedShirt"))
                world().Destroy(shirt->gameObject());
    Show(LogoTransitionGO, true);
    Play(LogoTransitionGO, "BoxingLogoAnim");
    if (Crowd3D) {
        Show(Crowd2D, true);
        Show(Crowd3D, false);
    }
    // Update needs both flags to count towards the bell: StartGameBool opens the walk-in phase and
    // StartDelaybool runs the delay within it.
    StartDelaybool = true;
    StartGameBool = true;
    SetShininess(kFightShininess);

    // Besides rebinding the animators, this sets the time scale back to 1, so the walk-in runs at
    // normal speed.
    DisableAnimations();
    SetOnBoth("StartFight", false);
    SetOnBoth("PlayerAhead", false);
    DisableAnimations();

    Show(MainCamera, true);
    Show(BlueCornerStart, false);

    PlaceOn(Player1, StartPosPlayer1, StartRotationPlayer1);
    PlaceOn(Player2, StartPosPlayer2, StartRotationPlayer2);
    for (Rigidbody* body : {Player1_rigidbody.get(), Player2_rigidbody.get()})
        if (body) body->isKinematic = false;
    // Raised after the rebinds and the placing, so the walk begins from the starting poses. Update
    // lowers it when the fighters are near enough, or EnableALL does at the bell.
    SetOnBoth("StartFight", true);

    Show(SkipBtn, false);
    Show(ScoreGO, false);
    for (GameObject* fighter : {Player1.get(), Player2.get()})
        if (fighter)
            if (LookAtScript* look = fighter->GetComponent<LookAtScript>()) look->enabled = true;
    world().Get<Resources>().UnloadUnusedAssets();
}

void StartScript::Update() {
    if (StartGameBool) {
        if (StartDelaybool) {
            StartDelayTimer += world().time().deltaTime;
            // The bell follows the elapsed time, not the distance. If the fighters are still apart
            // after 2.75 seconds, EnableALL ends the walk-in anyway by clearing StartFight.
            if (StartDelayTimer > kStartDelay) {
                EnableALL();
                StartDelaybool = false;
                StartDelayTimer = 0;
                if (Sounds* bell = SoundsOn(SoundGo)) bell->BoxingBell2();
                Show(AttackBtnsGO, true);
                // Closes the walk-in phase, so neither the delay nor the distance test runs again
                // until BackToOldCam opens the next one.
                StartGameBool = false;
            }
        }
        // StopBool lets the walk be stopped once per walk-in; NextRound1 clears it for the next
        // round.
        if (!StopBool && Player1 && Player2 &&
            Vector3::Distance(Player1->transform()->position(), Player2->transform()->position()) < kWalkInStop) {
            StopBool = true;
            SetOnBoth("StartFight", false);
        }
    }

    // The three timers below belong to the corner views. With those turned off, NextRound1 calls
    // BackToOldCam itself.
    if (SkipCornerBool) return;
    const float dt = world().time().deltaTime;
    // This timer and the next start together in ShowNextRoundQuipment. The blue corner therefore
    // appears after 6 seconds and the red one after 8, so the blue view lasts about 2 seconds.
    if (StartOutViewTimerBool) {
        OutViewTimer += dt;
        if (OutViewTimer > 6.0f) {
            OutsideViewNextRound();
            OutViewTimer = 0;
            StartOutViewTimerBool = false;
        }
    }
    if (RedViewTimerBool) {
        RedViewTimer += dt;
        if (RedViewTimer > 8.0f) {
            RedConerView();
            RedViewTimer = 0;
            RedViewTimerBool = false;
        }
    }
    // RedConerView starts this timer, so BackToOldCam comes 3 seconds after the red corner
    // appears, about 11 seconds after NextRound1 and 14 after the end of the round.
    if (StartNewRoundTimerBool) {
        StartNewRoundTimer += dt;
        if (StartNewRoundTimer > 3.0f) {
            BackToOldCam();
            StartNewRoundTimer = 0;
            StartNewRoundTimerBool = false;
        }
    }
}

// ---- switches ----

void StartScript::EnableALL() {
    // Hands control to the fighters at the bell, in the first round and after each break. What
    // NextRound switches off has to be switched on again here, or it stays dead for the next
    // round.
    BetweenRounds() = false;
    Show(LaserLightsGO, false);

    if (AICombat* ai = aiCombat_.get()) ai->NoEventBool = false;
    if (InputScript* input = player1Inputscript.get()) input->NoEventBool = false;
    for (InputScript* input : {player1Inputscript.get(), player2Inputscript.get()})
        if (input) input->NotBetweenTheRounds = false;

    Enable(Player1_HealthScript, true);
    Enable(Player2_HealthScript, true);
    Enable(player1Tackle_, true);
    Enable(player2Tackle_, true);

    Show(GroundBtns1, false);
    Show(GroundBtns2, false);
    Show(AllGround_PassivGO, false);
    Show(AttackBtns, true);

    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a) {
            // The layer count is tested first because an animator may lack the overlay layer. The
            // weight is 0 while fighting, and EndFight raises it to 1.
            if (a->layerCount() > fight::kOverlayLayer) a->SetLayerWeight(fight::kOverlayLayer, 0);
            a->SetBool("StartFight", false);
        }

    Enable(roundTimer_, true);
    Enable(Controller_Script, true);
    Enable(aiCombat_, true);
    Enable(aiMovement_, true);
    Enable(player1Inputscript, true);
    Enable(player2Inputscript, true);

    Show(SkipBtn, false);
    Show(ScoreGO, false);
    Enable(touch_, true);
    Show(JoyStickGO, true);
    SetPlaying(true);

    if (ComboBarsScript* bars = comboBars_.get()) bars->ShowComboBtns();
    Show(BigPlayerBorderGO, true);

    // NextRound finds this object and shows the banner at the start of a break; the bell hides it
    // again.
    if (GameObject* ads = Commercial_Ads_GO.get())
        if (BannerAds* banner = ads->GetComponent<BannerAds>()) banner->HideBanner();
}

void StartScript::DisableInputScript() {
    // In the tutorial nothing below happens, so a caller that must stop the input there has to do
    // it itself, as NextRound does.
    if (TutorialBool) return;
    Enable(touch_, false);
    Show(JoyStickGO, false);
    SetPlaying(false);
    Enable(roundTimer_, false);
    Enable(player1Inputscript, false);
    Enable(player2Inputscript, false);
}

// Follows each rebind to give the animators their idle and speed values again. Speed is also the
// parameter RandomRage scales, so a rage factor still on it is overwritten here.
void StartScript::RestoreIdleAndSpeed() {
    if (Animator* a = Player1_Animator.get()) {
        a->SetFloat("IdleFloat", Player1_IdleFloat);
        a->SetFloat("Speed", Player1SpeedF);
    }
    if (Animator* a = Player2_Animator.get()) {
        a->SetFloat("IdleFloat", Player2_IdleFloat);
        a->SetFloat("Speed", Player2SpeedF);
    }
}

// Rebinds the animator of the given fighter only, but restores the values of both.
void StartScript::DisableAnimatorValues(GameObject* PlayerGOs) {
    if (PlayerGOs)
        if (Animator* a = PlayerGOs->GetComponent<Animator>()) a->Rebind();
    RestoreIdleAndSpeed();
}

// Despite the name, the animators stay enabled: they are rebound, given the fighter controller and
// rebound again. The values are restored last because the final rebind comes after the restores
// inside DisableAnimatorValues.
void StartScript::DisableAnimations() {
    DisableAnimatorValues(Player1.get());
    DisableAnimatorValues(Player2.get());
    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a) {
            fight::UseFighterController(*a);
            a->Rebind();
        }
    RestoreIdleAndSpeed();
    world().time().timeScale = 1;
}

// MidPosition counts entries and exits, so one missed contact would leave its number wrong from
// then on. The recount each second limits such an error to about a second.
Sequence StartScript::MiddleZoneLoop() {
    for (;;) {
        co_await Wait(1.0f);
        ResetIt();
    }
}

void StartScript::ResetIt() {
    MidPosition* zone = PlayerMId_Script.get();
    if (!zone) return;
    // Switching the zone off and on makes the engine report the fighters inside as entering anew.
    zone->gameObject()->SetActive(false);
    // Zeroed while the zone is off, so that the entries reported after it comes back on are
    // counted from 0.
    zone->PlayersInTheRing = 0;
    zone->gameObject()->SetActive(true);
}

// Plays the introduction again with a first wait of 4 seconds instead of 5. The start poses and
// component references from Start are kept.
void StartScript::NextFight() {
    if (Crowd3D) {
        Show(Crowd3D, true);
        Show(Crowd2D, false);
    }
    if (Animator* a = Player1_Animator.get()) a->Play("WarmingUpP1");
    if (Animator* a = Player2_Animator.get()) a->Play("WarmingUpP2");
    if (Sounds* sounds = SoundsOn(SoundsGO)) sounds->StartingSoundFunc();
    Show(BigPlayerBorderGO, false);
    Show(FirstStartCam, true);
    StartCoroutine(RedCorner(4.0f));
}

void StartScript::EndFight() {
    if (Sounds* sounds = SoundsOn(SoundsGO)) sounds->BoxingBell2();
    Enable(Controller_Script, false);
    HealthScript* h1 = Player1_HealthScript.get();
    HealthScript* h2 = Player2_HealthScript.get();
    // Player 1 wins only with strictly more life. At 40 against 40, or if either health script is
    // missing, the victory goes to player 2.
    Animator* winner = (h1 && h2 && h1->life > h2->life) ? Player1_Animator.get() : Player2_Animator.get();
    if (winner) {
        winner->SetBool("StopFightBool", true);
        winner->Play("VictoryJump");
    }
    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a && a->layerCount() > fight::kOverlayLayer) a->SetLayerWeight(fight::kOverlayLayer, 1);
    DisableInputScript();
    Enable(aiMovement_, false);
    Enable(aiCombat_, false);
}

// Gives the animator the fighter controller and leaves it enabled, whatever the name and the log
// line say.
void StartScript::DisableAnimationPlayer1() {
    Debug().Log("NO ANIMATOR PLAYER 1");
    if (Animator* a = Player1_Animator.get()) fight::UseFighterController(*a);
}

void StartScript::DisableAnimationPlayer2() {
    Debug().Log("NO ANIMATOR PLAYER 2");
    if (Animator* a = Player2_Animator.get()) fight::UseFighterController(*a);
}

// ---- round breaks ----

void StartScript::ResetBetweenRound() {
    // Clears attacks, blocks and injuries so that no strike begun before the bell carries over
    // into the break.
    if (Controller* controller = Controller_Script.get()) controller->ColliderOff();
    SetOnBoth("Attack", 0);
    SetOnBoth("BlockUp", false);
    SetOnBoth("Injured", false);
}

void StartScript::NextRound() {
    // Called by RoundTimer when the clock runs out. It freezes the round at once, scores it and
    // starts the sequence that leads to the corners.
    BetweenRounds() = true;
    ResetBetweenRound();

    // A round can end while the fight is on the ground. The ground state is then left through the
    // tackle component, and the bodies are made kinematic so that physics does not move them;
    // BackToOldCam lets them go again.
    if (AICombat* ai = aiCombat_.get(); ai && ai->GroundBool2) {
        Call(player1Tackle_.get(), "DeactivateGround");
        Debug().Log("NEXT ROUND!");
        for (Rigidbody* body : {Player1_rigidbody.get(), Player2_rigidbody.get()})
            if (body) body->isKinematic = true;
    }

    for (InputScript* input : {player1Inputscript.get(), player2Inputscript.get()})
        if (input) input->NotBetweenTheRounds = true;
    if (Controller* controller = Controller_Script.get()) controller->ColliderOff();
    if (AICombat* ai = aiCombat_.get()) {
        ai->NoTMoreThenOneClinchEvent2 = 0;
        ai->NO_Clinch_Counter2 = 0;
        ai->NotMoreThenTwoGround = 0;
        ai->notmorenow = false;
    }

    Enable(touch_, false);
    Show(JoyStickGO, false);
    SetPlaying(false);
    Show(AttackBtnsGO, false);

    if (Sounds* sounds = SoundsOn(SoundsGO)) sounds->BoxingBell2();

    Enable(Controller_Script, false);
    Enable(aiCombat_, false);
    Enable(aiMovement_, false);
    Enable(player1Inputscript, false);
    Enable(player2Inputscript, false);
    SetOnBoth("StopFightBool", true);

    // A tie in landed strikes goes to the player.
    InputScript* in1 = player1Inputscript.get();
    InputScript* in2 = player2Inputscript.get();
    // A missing input script counts as 0 hits, so with neither present the round also goes to
    // player 1. At 12 hits each, player 1 gets the 10 points.
    const bool player1Wins = (in1 ? in1->RoundHits : 0) >= (in2 ? in2->RoundHits : 0);
    if (RoundPoints* points = roundPoints_.get()) points->CalcRoundText2(player1Wins);
    // The hits are cleared after the scoring has read them, so each round is judged on its own
    // strikes.
    if (in1) in1->RoundHits = 0;
    if (in2) in2->RoundHits = 0;

    // Most of this has already been switched off above; what it adds is stopping the round clock.
    DisableInputScript();
    SetOnBoth("Attack", 0);

    // With 2.5, the music starts after 1 second and NextRound1 runs 2 seconds later, 3 seconds
    // after the bell.
    StartCoroutine(StopSequence(2.5f));

    // Stays on through the whole break until CoachBetweenRoundReset turns it off.
    for (HealthScript* h : {Player1_HealthScript.get(), Player2_HealthScript.get()})
        if (h) h->BetweenTheRoundsRegen = true;
    Show(AttackBtnsGO, false);

    Commercial_Ads_GO = world().Find("MyAds");
    if (GameObject* ads = Commercial_Ads_GO.get())
        if (BannerAds* banner = ads->GetComponent<BannerAds>()) banner->ShowBanner();
}

Sequence StartScript::StopSequence(float wait) {
    co_await Wait(1.0f);
    if (Sounds* sounds = SoundsOn(SoundsGO)) sounds->MusicBetweenRounds2();
    co_await Wait(wait - 0.5f);
    NextRound1();
}

void StartScript::NextRound1() {
    Debug().Log("NEXT ROUND 1");
    if (CameraScript* cam = camScript.get()) {
        cam->GroundBool = false;
        cam->CamShakingBool = false;
    }
    if (AICombat* ai = aiCombat_.get()) ai->NoEventBool = false;
    if (InputScript* input = player1Inputscript.get()) input->NoEventBool = false;
    Enable(aiMovement_, false);
    Enable(aiCombat_, false);

    // The bell delay is armed but does not count yet, because Update ignores it while
    // StartGameBool is false. BackToOldCam sets that flag when the fighters leave their corners.
    StartDelaybool = true;
    StartGameBool = false;

    ShowNextRoundQuipment();

    // Has to come before CoachBetweenRound, since a rebind after it would throw the fighters out
    // of their sitting animations.
    DisableAnimations();
    SetOnBoth("BlockUp", false);
    SetOnBoth("StopFightBool", false);
    SetOnBoth("PlayerAhead", false);
    // CoachBetweenRound moves the fighters on to their seats, so this place lasts only for a
    // fighter whose seat is not set.
    PlaceOn(Player1, StartPosPlayer1, StartRotationPlayer1);
    PlaceOn(Player2, StartPosPlayer2, StartRotationPlayer2);

    Show(NextRoundCamGO, true);
    Show(MainCamera, false);

    CoachBetweenRound();

    // Part of the life back: 15 % of what is left and 10 % of the start, through the defence.
    if (HealthScript* h = Player1_HealthScript.get()) {
        // With 40 life left of a starting 100, this gives 6 + 10 = 16. LifeFloat carries the
        // amount to UpdateLife, so it must be set before the call.
        addlife1 = 0.15f * h->life + 0.1f * h->StartLife;
        h->LifeFloat = addlife1;
        h->UpdateLife();
    }
    if (HealthScript* h = Player2_HealthScript.get()) {
        addlife2 = 0.15f * h->life + 0.1f * h->StartLife;
        h->LifeFloat = addlife2;
        h->UpdateLife();
    }
    for (HealthScript* h : {Player1_HealthScript.get(), Player2_HealthScript.get()})
        if (h) h->GetEnergy(200);

    // Resets the clock while it is still disabled; EnableALL starts it at the bell.
    if (RoundTimer* clock = roundTimer_.get()) clock->ResetTimer();
    StopBool = false;

    // Without the corner views nothing would bring the fighters back: go straight to the walk-in.
    if (SkipCornerBool) BackToOldCam();
}

void StartScript::ShowNextRoundQuipment() {
    if (SkipCornerBool) return;
    StartOutViewTimerBool = true;
    RedViewTimerBool = true;
    StartCoroutine(CollectGarbage());
}

Sequence StartScript::CollectGarbage() {
    // The collection falls a second into the break, while the fighters sit, and not in the middle
    // of a round.
    co_await Wait(1.0f);
    world().Get<GarbageCollector>().Collect();
}

void StartScript::CoachBetweenRound() {
    Show(AttackBtns, false);
    Show(BetweenRoundAllGO, true);
    Show(LogoTransitionGO, true);
    Play(LogoTransitionGO, "BoxingLogoAnim");
    Play(Zorvat_Coach1, "Yelling");
    Play(Zorvat_Coach3, "Yelling");
    Play(Zorvat_Coach2, "Kneeling");
    Play(Zorvat_Coach4, "Kneeling");
    if (Animator* a = Player1_Animator.get()) a->Play("PlayerSitting");
    if (Animator* a = Player2_Animator.get()) a->Play("PlayerSitting");
    for (Rigidbody* body : {Player1_rigidbody.get(), Player2_rigidbody.get()})
        if (body) {
            // Kinematic and fully frozen, the bodies stay where the seats put them. BackToOldCam
            // undoes both, and without that the fighters could not walk in again.
            body->isKinematic = true;
            body->constraints = RigidbodyConstraints::FreezeAll;
        }
    if (GameObject* seat = Player1SittingPos.get())
        PlaceOn(Player1, seat->transform()->position(), seat->transform()->eulerAngles());
    if (GameObject* seat = Player2SittingPos.get())
        PlaceOn(Player2, seat->transform()->position(), seat->transform()->eulerAngles());
    // Only the camera and animator components are enabled here. Which corner is seen is decided
    // later, when OutsideViewNextRound and RedConerView switch the objects on and off.
    for (const Ref<GameObject>* cam : {&BlueCornerCam, &RedCornerCam}) {
        EnableCamera(*cam);
        if (GameObject* g = cam->get())
            if (Animator* animator = g->GetComponent<Animator>()) animator->enabled = true;
    }
    Show(GlasGO, true);
}

void StartScript::CoachBetweenRoundReset() {
    for (GameObject* fighter : {Player1.get(), Player2.get()})
        if (fighter)
            if (LookAtScript* look = fighter->GetComponent<LookAtScript>()) look->enabled = true;
    Show(BetweenRoundAllGO, false);
    Show(GlasGO, false);
    for (HealthScript* h : {Player1_HealthScript.get(), Player2_HealthScript.get()})
        if (h) h->BetweenTheRoundsRegen = false;
}

void StartScript::OutsideViewNextRound() {
    Show(BlueCornerCam, true);
    if (Animator* a = Player1_Animator.get()) a->Play("Drinking");
    Show(NextRoundCamGO, false);
}

void StartScript::RedConerView() {
    Show(RedCornerCam, true);
    Show(BlueCornerCam, false);
    if (Animator* a = Player2_Animator.get()) a->Play("Sitting2");
    // Starts the last timer of the break, which leads to BackToOldCam.
    StartNewRoundTimerBool = true;
}

// Reverses the seating and opens the next walk-in. It is reached from the last view timer in
// Update or, without corner views, straight from NextRound1.
void StartScript::BackToOldCam() {
    for (GameObject* fighter : {Player1.get(), Player2.get()})
        if (fighter)
            if (CapsuleCollider* capsule = fighter->GetComponent<CapsuleCollider>()) capsule->isTrigger = false;
    for (Rigidbody* body : {Player1_rigidbody.get(), Player2_rigidbody.get()})
        if (body) {
            body->isKinematic = false;
            body->useGravity = true;
            body->constraints = RigidbodyConstraints::None;
            // The last assignment is the one that stays: the bodies can move freely again but
            // physics cannot tip them over.
            body->constraints = RigidbodyConstraints::FreezeRotation;
        }
    CoachBetweenRoundReset();
    Show(MainCamera, true);
    Show(RedCornerCam, false);
    // The seats' facing stays; the facing component turns them to each other.
    if (GameObject* f = Player1.get()) f->transform()->SetPosition(StartPosPlayer1);
    if (GameObject* f = Player2.get()) f->transform()->SetPosition(StartPosPlayer2);
    // Ends the sitting animations. It has to precede StartFight below, so that the walk starts
    // from a freshly bound animator.
    for (Animator* a : {Player1_Animator.get(), Player2_Animator.get()})
        if (a) a->Rebind();
    RestoreIdleAndSpeed();
    for (Rigidbody* body : {Player1_rigidbody.get(), Player2_rigidbody.get()})
        if (body) body->isKinematic = false;
    SetOnBoth("StartFight", true);
    // With StartDelaybool armed in NextRound1, this starts the 2.75 seconds to the bell, and
    // Update then brings the controls back through EnableALL.
    StartGameBool = true;
    Show(SkipBtn, false);
}

// These strings are how the methods are reached by name, so renaming a method must leave its
// string unchanged or such calls no longer find it.
MMA_COMPONENT(StartScript, "StartScript")
    .Method("RedCornerOn", &StartScript::RedCornerOn)
    .Method("BlueCornerOn", &StartScript::BlueCornerOn)
    .Method("FirstStartFight", &StartScript::FirstStartFight)
    .Method("EnableALL", &StartScript::EnableALL)
    .Method("DisableInputScript", &StartScript::DisableInputScript)
    .Method("DisableAnimations", &StartScript::DisableAnimations)
    .Method("ResetIt", &StartScript::ResetIt)
    .Method("NextFight", &StartScript::NextFight)
    .Method("EndFight", &StartScript::EndFight)
    .Method("DisableAnimationPlayer1", &StartScript::DisableAnimationPlayer1)
    .Method("DisableAnimationPlayer2", &StartScript::DisableAnimationPlayer2)
    .Method("NextRound", &StartScript::NextRound)
    .Method("NextRound1", &StartScript::NextRound1)
    .Method("BackToOldCam", &StartScript::BackToOldCam);

}  // namespace mma

/*
 * Rolls for a rage at intervals and, once a roll succeeds, scales both fighters' Speed parameters,
 * shows the effects for 8.75 seconds and then puts the speeds back. Start looks up the components
 * and samples the base speeds; Update drives the roll timer and the rage timer, calling MoreDamage
 * to begin and ReduceDamage to end. RageBool marks a running rage, while RageBoolOnce shuts the
 * rolls off and is not cleared by any method here. Once a fighter's end is decided, Update winds a
 * running rage down through Reset and does nothing further.
 */
#include "fight/presentation/random_rage.h"

#include "fight/damage/health_script.h"
#include "fight/opponent/ai_combat.h"
#include "fight/presentation/camera_script.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"

namespace mma {
namespace {

const int kSpeed = Animator::StringToHash("Speed");
const std::string kResetRageEvent = "Reset_Rage_Event";

constexpr float kFaster = 1.15f, kSlower = 0.9f;
constexpr float kAiAggression = 0.5f;

template <class T>
T* Find(const Ref<GameObject>& go) {
    GameObject* g = go.get();
    return g ? g->GetComponent<T>() : nullptr;
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void RandomRage::Start() {
    anim1_ = Find<Animator>(Player1);
    anim2_ = Find<Animator>(Player2);
    overlayAnim_ = Find<Animator>(RageBGImage);
    health1_ = Find<HealthScript>(Player1);
    health2_ = Find<HealthScript>(Player2);
    combat2_ = Find<AICombat>(Player2);
    cam_ = Find<CameraScript>(MainCamGO);
    // ReduceDamage writes these samples back, so a Speed that other code changes after this point
    // is lost when a rage ends. Without an animator the base stays at 1.
    if (Animator* a = anim1_.get()) BaseSpeedP1 = a->GetFloat(kSpeed);
    if (Animator* a = anim2_.get()) BaseSpeedP2 = a->GetFloat(kSpeed);
}

// Once either fighter's end has been decided the fight is over for the rage too.
bool RandomRage::FightOver() const {
    HealthScript* h1 = health1_.get();
    HealthScript* h2 = health2_.get();
    return (h1 && h1->DontCalcITonEndBool) || (h2 && h2->DontCalcITonEndBool);
}

void RandomRage::Update() {
    const float dt = time().deltaTime;
    if (FightOver()) {
        // A rage still running is wound down at once; none starts over the ending or the board.
        if (RageBool) Reset();
        RageBoolOnce = true;
        return;
    }
    if (!RageBoolOnce) {
        RandomTimer += dt;
        if (RandomTimer > Interval) {
            const int draw = random().Range(1000, 100000);
            // The draw divided by 1000 starts at 1.0, so a percentage of 1 or less never wins. At
            // 25, a draw of 24999 gives 24.999 and starts the rage, while 25000 does not.
            if (RandomRangePercentage > static_cast<float>(draw) / 1000.0f) {
                MoreDamage();
                RageBool = true;
                RageBoolOnce = true;
            }
            // A lost roll also restarts the wait, so the next one comes a full Interval later.
            RandomTimer = 0;
        }
    }
    if (RageBool) {
        RageTimer += dt;
        // The overlay speeds up as the rage goes on: 1 at the start, 2 after 5.1 seconds and about
        // 2.7 at the end.
        if (Animator* overlay = overlayAnim_.get()) overlay->speed = RageTimer / 5.1f + 1;
        if (RageTimer > kRageSeconds) {
            ReduceDamage();
            RageBool = false;
            RageTimer = 0;
        }
    }
}

// Scales the current Speed values: with both at 1, the raging fighter goes to 1.15 and the other
// to 0.9. It does not set RageBool, so Update does that after the call; otherwise the rage timer
// would not run to end the effects.
void RandomRage::MoreDamage() {
    Animator* a1 = anim1_.get();
    Animator* a2 = anim2_.get();
    if (!AIBool) {
        Show(RageImgPlayer, true);
        Show(RageBGImage, true);
        RageSoundFunc();
        if (HealthScript* h = health1_.get()) h->GetEnergy(200);
        if (a1) {
            GetSpeedFP1 = a1->GetFloat(kSpeed) * kFaster;
            a1->SetFloat(kSpeed, GetSpeedFP1);
        }
        if (a2) {
            GetSpeedFP2 = a2->GetFloat(kSpeed) * kSlower;
            a2->SetFloat(kSpeed, GetSpeedFP2);
        }
        if (CameraScript* cam = cam_.get()) cam->CamRotatePlayer1 = true;
    } else {
        Show(RageImgPlayer, true);
        if (AICombat* combat = combat2_.get()) combat->MoreAgressivF = kAiAggression;
        if (HealthScript* h = health2_.get()) h->GetEnergy(200);
        if (a1) {
            GetSpeedFP1 = a1->GetFloat(kSpeed) * kSlower;
            a1->SetFloat(kSpeed, GetSpeedFP1);
        }
        if (a2) {
            GetSpeedFP2 = a2->GetFloat(kSpeed) * kFaster;
            a2->SetFloat(kSpeed, GetSpeedFP2);
        }
    }
}

// Restores the sampled speeds instead of dividing the factors out. AIBool is read again here, so
// it must still hold the value it had in MoreDamage for the matching effects to be undone.
void RandomRage::ReduceDamage() {
    // Only the tutorial's rage lesson slows time; anywhere else the time scale belongs to others
    // (the ending's slow motion, the replays).
    if (TutorialBool) time().timeScale = 1;
    if (Animator* a = anim1_.get()) a->SetFloat(kSpeed, BaseSpeedP1);
    if (Animator* a = anim2_.get()) a->SetFloat(kSpeed, BaseSpeedP2);
    if (!AIBool) {
        Show(RageImgPlayer, false);
        Show(RageBGImage, false);
        if (CameraScript* cam = cam_.get()) cam->CamRotatePlayer1 = false;
        if (Animator* overlay = overlayAnim_.get()) overlay->speed = 1;
        if (TutorialBool)
            if (GameObject* tutorial = TutorialGO.get()) tutorial->SendMessage(kResetRageEvent);
    } else {
        Show(RageImgPlayer, false);
        if (CameraScript* cam = cam_.get()) cam->CamRotatePlayer2 = false;
        if (AICombat* combat = combat2_.get()) combat->MoreAgressivF = 0;
    }
}

void RandomRage::RageSoundFunc() {
    AudioSource* source = Find<AudioSource>(SoundsGO);
    if (!source || !RageSound) return;
    source->clip = RageSound;
    source->Play();
}

void RandomRage::Reset() {
    RageBool = false;
    RageTimer = 0;
    RandomTimer = 0;
    ReduceDamage();
}

// Unlike Reset, this clears the timers without calling ReduceDamage, so speeds and images stay as
// they are.
void RandomRage::StartAgain() {
    RageBool = false;
    RageTimer = 0;
    RandomTimer = 0;
}

MMA_COMPONENT(RandomRage, "RandomRage")
    .Method("MoreDamage", &RandomRage::MoreDamage)
    .Method("ReduceDamage", &RandomRage::ReduceDamage)
    .Method("RageSoundFunc", &RandomRage::RageSoundFunc)
    .Method("Reset", &RandomRage::Reset)
    .Method("StartAgain", &RandomRage::StartAgain);

}  // namespace mma

/*
 * Turns hits into lost life, stun, cuts and the end of the fight, and restores life and stamina
 * over time. An attacker writes the pending hit into fields such as LifeFloat and then calls
 * GetLife2 or GetLifeGround. An emptied fighter goes on to StandUpKnockOut or GroundFinish, which
 * set DontCalcITonEndBool against further damage. FixedUpdate pays recoverable damage back as life
 * after a pause without hits. Stand-up hits also feed CriticalCounter, which starts the stun
 * coroutines once it passes its threshold. Start must run first: it finds the other fighter and
 * the scale of the bars.
 */
#include "fight/damage/health_script.h"

#include <algorithm>

#include "fight/animation/fighter_animation.h"
#include "fight/presentation/camera_script.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/damage_rules.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "foundation/play_single_audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mma {

namespace {

// The parameter names are hashed once, so the animator calls below pass an integer. The spelling
// must match the animator's parameters.
const int kAttack = Animator::StringToHash("Attack");
const int kBlockBreaker = Animator::StringToHash("BlockBreaker");
const int kBlockUp = Animator::StringToHash("BlockUp");
const int kCelebrationPunch = Animator::StringToHash("CelebrationPunch");
const int kGroundInt = Animator::StringToHash("GroundInt");
const int kInjured = Animator::StringToHash("Injured");
const int kKO = Animator::StringToHash("KO");
const int kPassiv = Animator::StringToHash("Passiv");
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");

// Names kept once, so that a hit builds no strings.
const std::string kNewState = fight::kNewState;
const std::string kClinchDefender = "ClinchIdleDefnder";
const std::string kDrops = "Drops";
const std::string kColorize = "Colorize";
const std::string kOverlay = "_Overlay";
// Calls on components that other parts of the fight own, by the names they register.
const std::string kStartSingleShake = "StartSingleShake";
const std::string kRandomCamMovementGround = "RandomCamMovementGround";
const std::string kRecievesBlocks = "RecievesBlocks";
const std::string kCriticalEventEnd = "CriticalEventEnd";

constexpr float kRegenHold = 2;        // seconds without a landed hit before life recovers
constexpr float kRecoveryStamina = 20;  // life recovers only above this stamina
constexpr float kCounterWindow = 3;     // three hits on the opponent within it start its counter
// Seconds between two one-point drains of the critical counter.
constexpr float kDrainInterval = 1.65f;
constexpr float kStunTime = 5;
constexpr int kStunRelief = 6;          // the critical counter drops by this after a stun
constexpr int kStunKnockout = 6;        // hit weight during one stun that knocks out when passed

template <class T>
T* On(const Ref<Animator>& animator) {
    Animator* a = animator.get();
    return a ? a->GetComponent<T>() : nullptr;
}

// An empty reference is passed over, so callers need not check whether the scene supplied the
// component.
template <class T>
void Enable(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->enabled = on;
}

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

// ---- start and the physics step ----

void HealthScript::Start() {
    if (GameObject* cheer = CherringSoundGO.get()) cheeringAudio = cheer->GetComponent<PlaySingleAudio>();
    // References that are already set are kept; the search fills just the empty ones.
    if (!this_InpustScript) this_InpustScript = GetComponent<InputScript>();
    if (!ThisAudioSource) ThisAudioSource = GetComponent<AudioSource>();
    if (!PlayerAnimator) PlayerAnimator = GetComponent<Animator>();
    if (!My_LifeBar_Rect && LifeBar) My_LifeBar_Rect = LifeBar->GetComponent<RectTransform>();
    if (!EnergyBar_Transform && EnergyBar) EnergyBar_Transform = EnergyBar->GetComponent<RectTransform>();
    if (GameObject* cam = MainCamGO.get()) mainCamAnimator_ = cam->GetComponent<Animator>();
    if (GameObject* sound = CriticalSoundGO.get()) criticalSound_ = sound->GetComponent<PlaySingleAudio>();
    if (Image* icon = BodyImage.get()) bodyIconAnimator_ = icon->GetComponent<Animator>();
    // The other fighter is found through its animator, or through its input script when no
    // animator is set. With neither, other_ stays empty and GetLife2 reckons with an attacker
    // without stamina.
    GameObject* other = OtherPlayerAnimC ? OtherPlayerAnimC->gameObject() : nullptr;
    if (!other && Other_Inputscript) other = Other_Inputscript->gameObject();
    if (other) {
        other_ = other->GetComponent<HealthScript>();
        otherLook_ = other->GetComponent<LookAtScript>();
        otherTackle_ = other->GetComponent<Tackle>();
    }
    ownLook_ = GetComponent<LookAtScript>();
    ownTackle_ = GetComponent<Tackle>();
    // Both fighters end up with the same opponent logic: the AI fighter takes its own, the human
    // takes the other side's.
    GameObject* ai = AIBool ? gameObject() : other;
    if (ai) {
        aiCombat_ = ai->GetComponent<AICombat>();
        aiMovement_ = ai->GetComponent<AIMovement>();
    }
    if (StartScript* start = StartScriptS.get()) touch_ = start->GetComponent<TouchScript>();

    energy = StartEnergy;
    MaxEnergyPool = StartEnergy;
    // A start life of 1000 at 80 percent becomes 800. The scaling comes before the bar factor and
    // the regeneration step because both are derived from its result.
    StartLife = StartLife * lifePercentage / 100;
    life = StartLife;
    // The width found here counts as full life: 300 wide at 1000 life gives 0.3 per point, so 500
    // life draws 150. A life of 0 yields the factor 0 instead of a division by zero.
    if (RectTransform* bar = My_LifeBar_Rect.get()) LifeBarStartSize = bar->sizeDelta.x;
    LifePointMultiplicator = life != 0 ? LifeBarStartSize / life : 0.0f;
    if (RectTransform* bar = EnergyBar_Transform.get()) EnergyBarStartSize = bar->sizeDelta.x;
    EnergyPointMultiplicator = StartEnergy != 0 ? EnergyBarStartSize / StartEnergy : 0.0f;
    // Life given back per physics step, 0.8 at a start life of 1000.
    RecovyryRegenHealth = StartLife * 0.0008f;
    // Every fighter starts at 100 stamina; the first physics step brings a smaller pool down to size.
    energy = 100;
    DrawLife();
    DrawEnergy();
    if (AIBool) SetUpSpecialBars();
    // Stamina per physics step before the curve scales it: a pool of 750 gives 1.4.
    energyRegen2 = StartEnergy / 750 + 0.4f;
    StartCoroutine(CrititcalRegen());
}

void HealthScript::FixedUpdate() {
    const float step = time().fixedDeltaTime;
    // The window opens with the first hit and does not slide. Hits at 0, 1 and 2 seconds start the
    // counter; with hits at 0, 2.5 and 3.5 seconds the count is cleared just after 3, and the last
    // hit opens a new window.
    if (AIBool && MultiHitCounter > 0) {
        HitTimerF += step;
        if (HitTimerF < kCounterWindow && MultiHitCounter >= 3) {
            MultiHitCounter = 0;
            HitTimerF = 0;
            const int draw = random().Range(0, 100);
            if (AICombat* ai = aiCombat_.get()) {
                // The attack number is written before the call, so that the counter finds it
                // already chosen.
                ai->RandomAttack = draw >= 50 ? 19 : 20;
                ai->CombatAI_Counter();
            }
        }
        if (HitTimerF > kCounterWindow) {
            HitTimerF = 0;
            MultiHitCounter = 0;
        }
    }
    // The hold is updated before it is read, so life starts to recover in the very step in which
    // the flag falls.
    WaitWithRegenCounter();
    if (energy > kRecoveryStamina && !LifeRegenBool) RecoveryDamageF(RecovyryRegenHealth);
    if (TutorialBool) {
        TutorialRegenTimer += step;
        if (TutorialRegenTimer > 0.5f) {
            // UpdateLife takes its amount from LifeFloat, so the pending hit value is overwritten
            // with a heal of 300, which the defence then scales.
            LifeFloat = 300;
            UpdateLife();
            TutorialRegenTimer = 0;
        }
    }
    // The pause flag of spent or granted stamina clears after the scene's interval; the
    // regeneration itself does not wait for it.
    if (StopEnergyRegenBool) {
        Timer += step;
        if (Timer > IntervalRegen) {
            StopEnergyRegenBool = false;
            Timer = 0;
        }
    }
    RegenEnergySmooth(energyRegen2);
}

// ---- stand-up hits ----

void HealthScript::GetLife2() {
    // Counted before the guard is looked at, so blocked hits also bring the opponent's counter
    // closer.
    ++MultiHitCounter;
    // Codes from 13 up get the kick's extra of 5, lower ones the punch's 15. Two kicks without a
    // lower code in between make the crowd cheer, and the count starts over.
    if (KOInt >= 13) {
        AddSomeSmalExtraStartDMG = damage::kKickExtra;
        ++HardKickCounter;
        CameraCall(kStartSingleShake);
        if (HardKickCounter >= 2) {
            if (PlaySingleAudio* cheer = cheeringAudio.get()) cheer->SucessSound();
            HardKickCounter = 0;
        }
    } else {
        AddSomeSmalExtraStartDMG = damage::kPunchExtra;
        HardKickCounter = 0;
    }
    PlayPunchSound();
    // After the end no more life is taken; a late hit still sounds and sets its knockout animation
    // again.
    if (DontCalcITonEndBool) {
        KO_SoundF();
        CheckAttackKoInt(KOInteger);
        return;
    }

    Animator* own = PlayerAnimator.get();
    // A raised guard takes the whole stand-up hit: the return below comes before any damage,
    // recovery pause or critical weight, even for the second hit that breaks the guard.
    // BlockCounter is shared with GetLifeGround, so one blocked hit standing and one on the ground
    // can add up to a break.
    if (own && own->GetBool(kBlockUp)) {
        Debug().Log("BLOCK COUNTER");
        PlayBlockSound();
        if (++BlockCounter >= 2) {
            Debug().Log("BLOCK BREAK");
            BlockCounter = 0;
            own->SetBool(kBlockBreaker, true);
            own->SetBool(kBlockUp, false);
            if (AIBool)
                if (AICombat* ai = aiCombat_.get()) {
                    ai->BlockingBool = false;
                    ai->BlockTimer = 0;
                }
        }
        if (CountBlocking_Tutorial)
            if (GameObject* tutorial = Tutorial_GO.get()) tutorial->SendMessage(kRecievesBlocks);
        return;
    }

    // On the opponent's intake, outside the tutorial, the player's special buttons are dealt here.
    if (AIBool && !TutorialBool) DealStandUpSpecial();

    // Hits are negative, so the smaller number is the harder hit: -2000 is cut to -1700.
    if (LifeFloat < damage::kLargestHit) LifeFloat = damage::kLargestHit;
    // Restarts the two-second hold in WaitWithRegenCounter, during which FixedUpdate gives no life
    // back.
    RegenTimer = 0;
    LifeRegenBool = true;

    const HealthScript* attacker = other_.get();
    const damage::Side attackerSide{attacker ? attacker->energy : 0, attacker ? attacker->StartEnergy : 0};
    life += damage::StandingDamage(LifeFloat, DefenceValue, AddSomeSmalExtraStartDMG, attackerSide,
                                   {energy, StartEnergy});
    if (!TutorialBool) {
        RecorveryDamage += damage::StandingRecoverable(LifeFloat, DefenceValue, AddSomeSmalExtraStartDMG);
        // With a start life of 1000 the cap is 150: at 46 recoverable per hit, the fourth hit
        // would reach 184 and is cut to 150.
        RecorveryDamage = std::min(RecorveryDamage, damage::kStandingRecoveryCap * StartLife);
    }
    DrawRecoverable();
    // Runs before the drops are chosen, so the hit that opens the first cut can already show
    // blood.
    ShowCuts(true);

    if (!TutorialBool_Critical) {
        Animator* attackerAnim = OtherPlayerAnimC.get();
        int weight = 1;
        if (attackerAnim && !attackerAnim->IsInState(fight::kGroundLayer, kNewState)) {
            // A strike out of a clinch, ground or hold position: sweat, or blood once cut, and more weight.
            Animator* drops = OnceCutBool[0] ? BloodDropsAnimC.get() : WaterDropsAnimC.get();
            if (drops) {
                drops->gameObject()->SetActive(true);
                drops->Play(kDrops);
            }
            // A plain hit keeps the weight 1. One from these positions weighs 3, or 4 when it
            // lands on the opponent outside a stun.
            weight = CriticalDamageBool ? 3 : (AIBool ? 4 : 3);
        }
        // During a stun the weight goes to CriticalInt, which leaves CriticalCounter as it stood
        // when the stun began.
        if (CriticalDamageBool)
            CriticalInt += weight;
        else
            CriticalCounter += weight;
    }
    ShowNewCriticalRegen();

    if (InputScript* striker = Other_Inputscript.get()) {
        ++striker->RoundHits;
        if (KOInt > fight::kLastRegularPunch)
            ++striker->TotalKicks;
        else
            ++striker->TotalPunches;
    }
    if (CriticalCounter > MaxStepsCounter && !CriticalDamageBool) StartCoroutine(BodyHurtedAlot());
    // Besides empty life, too much weight within one stun ends the fight: two hits of weight 3
    // make 6 and are survived, a third makes 9 and passes the limit.
    if (life <= 0 || (CriticalDamageBool && CriticalInt > kStunKnockout)) StandUpKnockOut();
    if (life > StartLife) life = StartLife;
    // Drawn after the knockout, which sets life to 0, so the bar gets no negative width.
    DrawLife();
}

void HealthScript::StandUpKnockOut() {
    life = 0;
    // Movement and combat logic belong to the AI fighter on either side, so the opponent is
    // stopped whether it lost or won.
    if (AIMovement* movement = aiMovement_.get()) movement->ResetMovement();
    if (AICombat* ai = aiCombat_.get()) ai->NoAttacksAIBool2 = true;
    for (Animator* a : {PlayerAnimator.get(), OtherPlayerAnimC.get()})
        if (a) a->SetInteger(kAttack, 0);
    StartCoroutine(delayCelebration());
    if (Ending* ending = EndingS.get()) ending->KO_Bool = true;
    CriticalInt = 0;
    CriticalCounter = 0;
    if (TutorialBool)
        if (GameObject* tutorial = Tutorial_GO.get()) tutorial->SendMessage(kCriticalEventEnd);
    // KOInteger picks the knockout animation, whereas the ending further down receives KOInt.
    CheckAttackKoInt(KOInteger);
    Enable(Controller_Script, false);
    Enable(touch_, false);
    // In the tutorial StartScript is not asked to disable the input and no ending scene starts;
    // the message above informs the tutorial object instead.
    if (!TutorialBool)
        if (StartScript* start = StartScriptS.get()) start->DisableInputScript();
    SetLookAt(false);
    Enable(aiMovement_, false);
    // A knockout on the opponent's component means that the human has won.
    if (AIBool)
        if (Ending* ending = EndingS.get()) ending->Player1WinsBool = true;
    if (!TutorialBool) HandOverToEnding(KOInt);
    Show(TimerGO, false);
    // From here on both intakes return before they touch life, so they cannot run the finish a
    // second time.
    DontCalcITonEndBool = true;
}

Sequence HealthScript::delayCelebration() {
    co_await Wait(0.35f);
    if (Animator* winner = OtherPlayerAnimC.get()) winner->SetTrigger(kCelebrationPunch);
}

// The ending sequence takes the finish with its code: the attack number, or a ground code.
void HealthScript::HandOverToEnding(int code) {
    if (Ending* ending = EndingS.get()) ending->StartEndScene(code);
}

// ---- ground hits ----

void HealthScript::GetLifeGround(int PassivInt) {
    // On the human's intake the opponent is the one striking, so its count goes up, even for hits
    // after the end.
    if (!AIBool)
        if (AICombat* ai = aiCombat_.get()) ++ai->SpecialAttackPunches;
    Animator* own = PlayerAnimator.get();
    // Kinds 1 to 4 set the reaction and a code from 200 to 203 before the end check. When such a
    // strike finishes the fight, KnockoutFor maps the code back to the same animation value: kind
    // 3 gives 202 and then 132.
    switch (PassivInt) {
        case 1: case 2:
            if (own) own->SetInteger(kPassiv, PassivInt == 1 ? 130 : 131);
            KOInteger = PassivInt == 1 ? 200 : 201;
            CameraCall(kRandomCamMovementGround);
            break;
        case 3: case 4:
            if (own) own->SetInteger(kPassiv, 132);
            KOInteger = PassivInt == 3 ? 202 : 203;
            break;
        default: break;
    }
    if (DontCalcITonEndBool) return;

    // On the opponent's intake, with its guard down and no hold running, the player's ground
    // special buttons are dealt here.
    if (AIBool && !(own && own->GetBool(kBlockUp)) && !SubmissionContestRuns()) DealGroundSpecial();

    if (LifeFloat < damage::kLargestHit) LifeFloat = damage::kLargestHit;
    RegenTimer = 0;
    LifeRegenBool = true;
    // Example: -100 at defence 1 becomes -103 and books 66.95 as recoverable below. Neither side's
    // stamina is considered.
    const float a = LifeFloat * DefenceValue + damage::kGroundExtra;
    life += a;
    // The rescue works once: a hit that would empty the fighter leaves it 10 life and uses the
    // flag up.
    if (DoNot_KO_HIM_Now && life <= 0) {
        life = damage::kTakedownRescueLife;
        DoNot_KO_HIM_Now = false;
    }
    if (!TutorialBool) RecorveryDamage += a * -0.65f;
    // With a start life of 1000, kinds 3 and 4 cannot push the human below 50: life is set back to
    // 50 and the other side's GetOutOfGround_FromTop is called. The opponent has the same floor
    // while its own tackle component has Player1_LAY_On_Ground_Bool set; otherwise these strikes
    // can finish it.
    if ((PassivInt == 3 || PassivInt == 4) && life < 0.05f * StartLife) {
        const Tackle* mine = ownTackle_.get();
        const bool humanAtBottom = mine && mine->Player1_LAY_On_Ground_Bool;
        if (humanAtBottom || !AIBool) {
            life = 0.05f * StartLife;
            if (Tackle* attacker = otherTackle_.get()) attacker->GetOutOfGround_FromTop();
        }
    }
    if (!TutorialBool) RecorveryDamage = std::min(RecorveryDamage, damage::kGroundRecoveryCap * StartLife);
    DrawRecoverable();
    ShowCuts(false);
    // Kind 700 sounds even while the mini-game bar is shown, which mutes the sounds further down.
    if (PassivInt == 700) PlayPunchSoundGround();

    const bool miniGameShown = MiniGameBarBorderGO && MiniGameBarBorderGO->activeSelf();
    // The damage has been taken above, so on the ground the guard changes the sound and wears down
    // towards its break at the second hit, but does not soften the blow.
    if (own && own->GetBool(kBlockUp)) {
        if (!miniGameShown) PlayBlockSound();
        if (++BlockCounter >= 2) {
            BlockCounter = 0;
            own->SetBool(kBlockUp, false);
            Debug().Log("BREAK BLOCK!");
            if (AIBool)
                if (AICombat* ai = aiCombat_.get()) ai->BlockingBool = false;
        }
        // A guard does not save an emptied fighter: the fight ends as after any other hit.
        if (life > 0) return;
    } else if (!miniGameShown) {
        PlayPunchSoundGround();
    }
    if (life <= 0) GroundFinish(PassivInt);
    if (life > StartLife) life = StartLife;
    DrawLife();
}

void HealthScript::GroundFinish(int PassivInt) {
    Animator* own = PlayerAnimator.get();
    Animator* attacker = OtherPlayerAnimC.get();
    for (Animator* x : {own, attacker})
        if (x) x->SetInteger(kGroundInt, 0);
    // Kinds 500 and 700 put both animators at 501, and 500 also makes 501 the code for the ending.
    // The other kinds play the knockout that KOInteger picks.
    if (PassivInt == 500 || PassivInt == 700) {
        for (Animator* x : {own, attacker})
            if (x) x->SetInteger(kSubmissionInt, 501);
        if (PassivInt == 500) KOInteger = 501;
    } else {
        CheckAttackKoInt(KOInteger);
    }
    // The ground phase is closed through the human's tackle component, whichever side lost.
    Tackle* human = AIBool ? otherTackle_.get() : ownTackle_.get();
    if (human) human->DeactivateGround();
    if (Tackle* mine = ownTackle_.get()) Show(mine->GroundBarGO, false);

    if (Ending* ending = EndingS.get()) {
        // Kinds 1 and 2 count as TKO and the rest as a submission, unless the loser is in the
        // clinch defender state, which turns the result into a knockout.
        if (PassivInt == 1 || PassivInt == 2)
            ending->TKO_Bool = true;
        else
            ending->WinnerBySubmission = true;
        if (own && own->IsInState(fight::kGroundLayer, kClinchDefender)) {
            ending->WinnerBySubmission = false;
            ending->KO_Bool = true;
        }
        ending->EndingOnGroundBool = true;
    }
    life = 0;
    CriticalInt = 0;
    CriticalCounter = 0;
    Enable(Controller_Script, false);
    Enable(touch_, false);
    if (StartScript* start = StartScriptS.get()) start->DisableInputScript();
    SetLookAt(false);
    Enable(aiMovement_, false);
    // StandUpKnockOut sets a no-attacks flag; here the opponent's combat component is switched off
    // altogether.
    Enable(aiCombat_, false);
    if (AIBool)
        if (Ending* ending = EndingS.get()) ending->Player1WinsBool = true;
    // The code must be settled by now: 200 to 203 come from the strike kinds in GetLifeGround, 501
    // from a submission above.
    HandOverToEnding(KOInteger);
    Show(TimerGO, false);
    DontCalcITonEndBool = true;
}

void HealthScript::CheckAttackKoInt(int AttackInt) {
    // The lookup names one parameter, but a submission needs both halves of the pair: the loser
    // gets 500 and the other animator 501. A code without an entry changes nothing.
    const damage::KnockoutAnimation ko = damage::KnockoutFor(AttackInt);
    Animator* own = PlayerAnimator.get();
    switch (ko.parameter) {
        case damage::KnockoutParameter::KO:
            if (own) own->SetInteger(kKO, ko.value);
            break;
        case damage::KnockoutParameter::Passiv:
            if (own) own->SetInteger(kPassiv, ko.value);
            break;
        case damage::KnockoutParameter::Submission:
            if (own) own->SetInteger(kSubmissionInt, 500);
            if (Animator* attacker = OtherPlayerAnimC.get()) attacker->SetInteger(kSubmissionInt, 501);
            break;
        case damage::KnockoutParameter::None: break;
    }
}

void HealthScript::ResetKO() {
    if (Animator* own = PlayerAnimator.get()) own->SetInteger(kKO, 0);
}

void HealthScript::ShowCuts(bool jolt) {
    // Stages are walked upwards, so a hit that passes several at once leaves the deepest texture
    // on the mesh: life 300 of 1000 lies below 805, 610 and 415 but not 220, and stage 3 remains.
    // OnceCutBool keeps a stage from being announced again when life recovers and drops once more.
    for (int k = 1; k <= damage::kCutStages; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (life >= damage::CutThreshold(StartLife, k) || OnceCutBool[i]) continue;
        if (SkinnedMeshRenderer* mesh = PlayerMeshM.get())
            if (Material* material = mesh->material()) material->SetTexture(kOverlay, CutsTexture[i].get());
        if (PlaySingleAudio* cheer = cheeringAudio.get()) cheer->SucessSound();
        OnceCutBool[i] = true;
        if (jolt) CameraCall(kStartSingleShake);
    }
}

// ---- sounds ----

void HealthScript::PlayOn(AudioClip* clip) {
    // One source serves the punch, block and knockout sounds, so a later call within the same hit
    // replaces the clip: a blocked punch ends up with the block sound. An empty clip leaves the
    // source as it is.
    AudioSource* source = ThisAudioSource.get();
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void HealthScript::PlayPunchSound() { PlayOn(PunchSound.get()); }
void HealthScript::PlayPunchSoundGround() { PlayOn(GroundPunchSound.get()); }
void HealthScript::PlayBlockSound() { PlayOn(BlockSound.get()); }
void HealthScript::KO_SoundF() { PlayOn(KO_SOund.get()); }

// The fight camera is another part's component: its shakes are asked of whatever on the main
// camera answers to them.
void HealthScript::CameraCall(const std::string& method) {
    // Each component of the main camera that has the method gets the call, so no camera type needs
    // to be known here.
    GameObject* cam = MainCamGO.get();
    if (!cam) return;
    for (const auto& c : cam->components())
        if (c && Reflect::FindMethod(*c, method)) Reflect::Invoke(*c, method, {});
}

// The camera turns to the side of the stunned fighter.
void HealthScript::SideView(bool on) {
    CameraScript* cam = camScript.get();
    if (!cam) return;
    // CamRotatePlayer2 stands for the opponent's side, CamRotatePlayer1 for the human's.
    if (AIBool) cam->CamRotatePlayer2 = on;
    else cam->CamRotatePlayer1 = on;
}

void HealthScript::SetLookAt(bool on) {
    Enable(ownLook_, on);
    Enable(otherLook_, on);
}

// ---- bars and texts ----

void HealthScript::DrawLife() {
    if (RectTransform* bar = My_LifeBar_Rect.get()) bar->sizeDelta.x = LifePointMultiplicator * life;
    if (Text* text = LifeText.get()) text->text = FormatFixed0(life);
}

void HealthScript::DrawRecoverable() {
    // The border reaches past the life bar by the recoverable part: 500 life with 100 recoverable
    // at 0.3 per point draws 180 against 150.
    if (RectTransform* border = HealthBGBorder.get())
        border->sizeDelta.x = LifePointMultiplicator * (RecorveryDamage + life);
}

void HealthScript::DrawEnergy() {
    if (RectTransform* bar = EnergyBar_Transform.get()) bar->sizeDelta.x = energy * EnergyPointMultiplicator;
    // Drawn every physics step; the text is formatted again only when the stamina moved.
    if (Text* text = EnergyText.get(); text && (energy != energyDrawn_ || text != energyDrawnOn_.get())) {
        // Reached on the first call as well, because energyDrawn_ starts as NaN, which is unequal
        // to any number.
        text->text = FormatFixed0(energy);
        energyDrawn_ = energy;
        energyDrawnOn_ = Ref<Text>(text);
    }
}

void HealthScript::IconColour() {
    // A counter of 5 at a threshold of 10 gives 0.5 and the colour (1, 0.5, 0.5, 1), so the icon
    // turns from white to red. A threshold of 0 shows full red instead of dividing by zero.
    ColorValue = MaxStepsCounter != 0 ? static_cast<float>(CriticalCounter) / static_cast<float>(MaxStepsCounter)
                                      : 1.0f;
    if (Image* icon = BodyImage.get()) icon->color = {1, 1 - ColorValue, 1 - ColorValue, 1};
}

// ---- life and stamina over time ----

void HealthScript::UpdateLife() {
    life = std::min(StartLife, life + LifeFloat * DefenceValue);
    DrawLife();
}

void HealthScript::GetEnergy(float EnergyLoose) {
    // The factor applies to granted and spent stamina alike: 100 becomes 150 for the opponent and
    // 190 for the human. The inner max keeps the upper bound at 0 or more, since std::clamp needs
    // its bounds in order.
    energy = std::clamp(energy + EnergyLoose * (AIBool ? 1.5f : 1.9f), 0.0f, std::max(StartEnergy, 0.0f));
    StopEnergyRegenBool = true;
}

void HealthScript::StromatchHit(float EnergyLoose) {
    // Unlike GetEnergy this applies no factor and sets no pause flag, and it redraws the bar at
    // once.
    energy = std::clamp(energy + EnergyLoose, 0.0f, std::max(StartEnergy, 0.0f));
    DrawEnergy();
}

void HealthScript::RecoveryDamageF(float RecoveryHealth) {
    if (TutorialBool) return;
    // The last payment can overdraw the pool; the next call brings it back to 0 here.
    if (RecorveryDamage <= 0) {
        RecorveryDamage = 0;
        return;
    }
    // Never above the maximum: the corner and the clinch top life up while recoverable damage remains.
    life = std::min({std::max(life + RecoveryHealth, 0.0f), life + RecorveryDamage, std::max(life, StartLife)});
    // Example with 998 of 1000 life, 50 recoverable and a step of 5: the three bounds above are
    // 1003, 1048 and 1000, so life becomes 1000, while the pool pays the full 5 and drops to 45.
    RecorveryDamage -= RecoveryHealth;
    if (RectTransform* bar = My_LifeBar_Rect.get()) bar->sizeDelta.x = LifePointMultiplicator * life;
    // The bar moves with each payment, but the text is formatted on every fifth one.
    if (++noteveryFrame >= 5) {
        noteveryFrame = 0;
        if (Text* text = LifeText.get()) text->text = FormatFixed0(life);
    }
}

void HealthScript::RegenEnergySmooth(float RegenEnergy) {
    // The curve is read at the filled share of the pool. A pool of 0 counts as full, which avoids
    // the division, and the clamp below then holds stamina at 0.
    const float share = StartEnergy > 0 ? std::min(energy / StartEnergy, 1.0f) : 1.0f;
    const float factor = StaminaRegenerationCruve.Evaluate(share);
    energy = std::clamp(energy + factor * RegenEnergy, 0.0f, std::max(StartEnergy, 0.0f));
    DrawEnergy();
}

void HealthScript::PauseRegen() {
    // Has the same effect on recovery as a landed hit: the full hold starts again.
    RegenTimer = 0;
    LifeRegenBool = true;
}

void HealthScript::WaitWithRegenCounter() {
    // Without hits the timer keeps wrapping at two seconds and clears a flag that is already
    // clear. A hit sets it back to 0, so the hold is counted from that hit.
    RegenTimer += time().fixedDeltaTime;
    if (RegenTimer > kRegenHold) {
        LifeRegenBool = false;
        RegenTimer = 0;
    }
}

void HealthScript::Restart() {
    energy = StartEnergy;
    MaxEnergyPool = StartEnergy;
    StartLife = StartLife * lifePercentage / 100;
    life = StartLife;
    // The width measured in Start is used again, because DrawLife has since changed the bar's own
    // width along with life.
    LifePointMultiplicator = StartLife != 0 ? LifeBarStartSize / StartLife : 0.0f;
    if (RectTransform* bar = My_LifeBar_Rect.get()) bar->sizeDelta.x = LifeBarStartSize;
    if (RectTransform* bar = EnergyBar_Transform.get()) EnergyBarStartSize = bar->sizeDelta.x;
    EnergyPointMultiplicator = StartEnergy != 0 ? EnergyBarStartSize / StartEnergy : 0.0f;
    energy = 100;
    DrawLife();
    DrawEnergy();
    if (AIBool) SetUpSpecialBars();
    energyRegen2 = StartEnergy / 35 + 8;
}

void HealthScript::CriticalRegen() {
    // The counter rests during a stun; BodyHurtedAlot takes its own 6 points off at the end.
    if (CriticalDamageBool) return;
    CriticalCounter = std::max(CriticalCounter - 1, 0);
    IconColour();
}

void HealthScript::ShowNewCriticalRegen() {
    if (CriticalDamageBool) return;
    // A stun can leave the counter negative: with a threshold of 3, one that starts at 4 ends at
    // -2.
    if (CriticalCounter < 0) CriticalCounter = 0;
    IconColour();
}

Sequence HealthScript::CrititcalRegen() {
    if (TutorialBool) co_return;
    for (;;) {
        // Kept in a local so that the check after the wait can notice a break that began meanwhile
        // and wait a full interval more. For the opponent, a critcialMultiplayerregen of 0.65 and
        // a StrengthDif of 1 shorten the interval to 1 second.
        const bool breakWait = BetweenTheRoundsRegen;
        // A wait that comes out at 0 or less still lasts a frame: the engine's waits always suspend.
        co_await Wait(breakWait ? kDrainInterval
                                : AIBool ? (kDrainInterval - critcialMultiplayerregen) * StrengthDif : kDrainInterval);
        if (!breakWait && BetweenTheRoundsRegen) co_await Wait(kDrainInterval);
        CriticalRegen();
    }
}

// Holds the stun for five seconds, while TiredFunc runs beside it for the same time to block the
// fighter's attacks. CriticalDamageBool routes hit weight to CriticalInt meanwhile and keeps
// GetLife2 from starting a second stun.
Sequence HealthScript::BodyHurtedAlot() {
    if (PlaySingleAudio* sound = criticalSound_.get()) sound->SucessSound();
    Enable(bodyIconAnimator_, true);
    CriticalDamageBool = true;
    if (HealthScript* other = other_.get()) {
        // The amounts equal a GetEnergy grant of 200, with 200 * 1.5 = 300 and 200 * 1.9 = 380,
        // but are written directly and so must not be scaled again.
        other->energy = std::clamp(other->energy + (other->AIBool ? 300.0f : 380.0f), 0.0f,
                                   std::max(other->StartEnergy, 0.0f));
        other->StopEnergyRegenBool = true;
        if (RectTransform* bar = other->EnergyBar_Transform.get()) bar->sizeDelta.x = other->EnergyBarStartSize;
    }
    if (Animator* cam = mainCamAnimator_.get()) cam->Play(kColorize);
    Show(BlueImage, true);
    if (ColorCorrectionEffect* effect = colorcurves.get()) effect->enabled = true;
    if (AIBool)
        if (AIMovement* movement = aiMovement_.get()) movement->StepCounter += 100;
    SideView(true);
    StartCoroutine(TiredFunc(kStunTime, true));
    co_await Wait(kStunTime);
    // In the tutorial the stun flag, side view and colours are not taken back here.
    if (TutorialBool) co_return;
    SideView(false);
    CriticalDamageBool = false;
    CriticalInt = 0;
    // Points are taken off rather than cleared: with a threshold of 10, a stun at 11 leaves 5, and
    // 6 more points bring on the next one.
    CriticalCounter -= kStunRelief;
    Enable(bodyIconAnimator_, false);
    if (ColorCorrectionEffect* effect = colorcurves.get()) effect->enabled = false;
    Show(BlueImage, false);
}

// Blocks attacks and sets the injured flag for TiredTime seconds. CriticalBool widens the block,
// to the input script on the opponent's side and to the controller on the human's.
Sequence HealthScript::TiredFunc(float TiredTime, bool CriticalBool) {
    InputScript* input = this_InpustScript.get();
    auto setFlags = [&](bool on) {
        if (AIBool) {
            if (AICombat* ai = aiCombat_.get()) ai->NoAttacksAIBool2 = on;
            if (CriticalBool && input) input->NoPunchesKnockedOn = on;
        } else {
            if (input) input->NoPunchesKnockedOn = on;
            if (CriticalBool)
                if (Controller* controller = Controller_Script.get()) controller->NoPunchesKnockedOn = on;
        }
    };
    setFlags(true);
    if (Animator* own = PlayerAnimator.get()) own->SetBool(kInjured, true);
    co_await Wait(TiredTime);
    if (Animator* own = PlayerAnimator.get()) {
        own->SetLayerWeight(fight::kOverlayLayer, 0);
        own->SetBool(kInjured, false);
    }
    // Taken from the reference again, since a raw pointer from before the wait may no longer be
    // valid. The flags below are then cleared whatever CriticalBool was.
    input = this_InpustScript.get();
    if (AIBool) {
        if (AICombat* ai = aiCombat_.get()) ai->NoAttacksAIBool2 = false;
        if (input) input->NoPunchesKnockedOn = false;
    } else {
        if (input) input->NoPunchesKnockedOn = false;
        if (Controller* controller = Controller_Script.get()) controller->NoPunchesKnockedOn = false;
    }
}

// Registers the methods under the names by which other components can call them, as CameraCall
// does with the camera; a renamed method needs its string and the callers' strings kept in step.
MMA_COMPONENT(HealthScript, "HealthScript")
    .Method("GetLife2", &HealthScript::GetLife2)
    .Method("GetLifeGround", &HealthScript::GetLifeGround)
    .Method("CheckAttackKoInt", &HealthScript::CheckAttackKoInt)
    .Method("ResetKO", &HealthScript::ResetKO)
    .Method("PlayPunchSound", &HealthScript::PlayPunchSound)
    .Method("PlayPunchSoundGround", &HealthScript::PlayPunchSoundGround)
    .Method("PlayBlockSound", &HealthScript::PlayBlockSound)
    .Method("KO_SoundF", &HealthScript::KO_SoundF)
    .Method("UpdateLife", &HealthScript::UpdateLife)
    .Method("GetEnergy", &HealthScript::GetEnergy)
    .Method("StromatchHit", &HealthScript::StromatchHit)
    .Method("RecoveryDamageF", &HealthScript::RecoveryDamageF)
    .Method("RegenEnergySmooth", &HealthScript::RegenEnergySmooth)
    .Method("PauseRegen", &HealthScript::PauseRegen)
    .Method("WaitWithRegenCounter", &HealthScript::WaitWithRegenCounter)
    .Method("Restart", &HealthScript::Restart)
    .Method("CriticalRegen", &HealthScript::CriticalRegen)
    .Method("ShowNewCriticalRegen", &HealthScript::ShowNewCriticalRegen);

}  // namespace mma

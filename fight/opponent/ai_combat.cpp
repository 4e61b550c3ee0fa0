/*
 * Decides when the opponent strikes, guards, clinches and fights on the ground, and turns each
 * decision into animator parameters or calls on the Tackle component. Update advances the clocks
 * on every 5th frame, draws RandomAttack for the current distance and calls CombatAI, CombatAI3 or
 * ON_GroundAI, which read that field rather than an argument. A standing choice sets the first
 * strike and often starts Combination, which holds NoMoreAttack while its follow-ups run.
 * StrikeGate gathers the conditions for a standing strike and is asked again before each
 * follow-up, since a guard, hit or takedown may come in between. FindParts fills the component
 * references the rest depends on.
 */
#include "fight/opponent/ai_combat.h"

#include <string>

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

const int kAttack = Animator::StringToHash("Attack");
const int kBlockUp = Animator::StringToHash("BlockUp");
const int kDodgeInt = Animator::StringToHash("DodgeInt");
const int kLowKickBlock = Animator::StringToHash("LowKickBlock");
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");

const std::string kNewState = fight::kNewState, kNoPassiv = fight::kNoPassiv, kNoBlock = fight::kNoBlock,
                  kNoAttack = fight::kNoAttack;
const std::string kLeftJab = "LeftJab", kLeftHook = "LeftHook", kLeftUppercut = "LeftUppercut",
                  kLeftJabBody = "LeftJabBody", kRightUppercutBody = "RightUppercutBody",
                  kLeftHookBody = "LeftHookBody";
const std::string kDefenderStates[] = {"IdleDefender", "RightPunchDefender", "LeftPunchDefender"};
const std::string kAttackerStates[] = {"IdleAttacker", "Ground_RightJab", "GroundLeftJab"};

const std::string kClinchDown = "CD", kClinchKnee = "CK";

constexpr int kStepFrames = 5;          // decisions on every 5th frame
// The bands are open at both ends: at a distance of exactly 1.25 or 1.65 no band matches and no
// strike is chosen on that step.
constexpr float kNearBand = 1.25f, kMiddleBand = 1.65f, kFarBand = 2.0f;
// MoreAgressivF is subtracted from the near and middle intervals but not from the far one, which
// therefore acts as a floor for long-range strikes.
constexpr float kNearInterval = 1.95f, kMiddleInterval = 2.05f, kFarInterval = 1.75f;
// Two thresholds keep the tired state from flickering: it is entered at 20 or below and left only
// above 60.
constexpr float kStrikeStamina = 20, kRecoveredStamina = 60, kOpeningStamina = 50;
constexpr float kGuardLength = 1.25f;
constexpr float kGroundInterval = 0.45f;
constexpr float kClinchClock = 19, kClinchRestart = -30;
// The upper limit of an attempt, 1.4, lies inside the 1.5 that ClinchStart accepts, so a try that
// passes ClinchTry is not turned down there for distance.
constexpr float kClinchNear = 0.35f, kClinchTryFar = 1.4f, kClinchFar = 1.5f;
constexpr int kClinchPunches = 60;
constexpr float kComboReach = 1.95f;
constexpr float kClinchSpacing = 0.8f, kKneeClinchSpacing = 0.95f;

// Both directions restart the guard clock, so a raised guard gets its full length. Without an
// animator the flags still change, and Update's timing goes on working.
void SetGuard(Animator* a, AICombat& ai, bool up) {
    if (a) a->SetBool(kBlockUp, up);
    ai.BlockTimer = 0;
    ai.BlockingBool = up;
}

// A fraction 0.00, 0.01 ... 0.99.
float Hundredth(Random& r) { return static_cast<float>(r.Range(0, 100)) / 100.0f; }

// Looks for T beside the given animator, which is how the human's components are reached from
// Player1Animator. Gives null when the animator is unset.
template <class T>
T* OnObjectOf(const Ref<Animator>& animator) {
    Animator* a = animator.get();
    return a ? a->GetComponent<T>() : nullptr;
}

}  // namespace

void AICombat::Start() {
    FindParts();
    // Hands over the block chance as it stands at start, before anything during the fight changes
    // it.
    if (mma::AIMovement* movement = AIMovement.get()) movement->StartBlockChance = Blockchance;
}

// Fills empty references only, so those already assigned win and repeated calls do no harm.
// ClinchStart calls it again to pick up parts that were absent at Start. The human's parts stay
// empty while Player1Animator is unset.
void AICombat::FindParts() {
    if (!AI_Inputscript) AI_Inputscript = GetComponent<InputScript>();
    if (!TackleScript) TackleScript = GetComponent<Tackle>();
    if (!AI_HealthScript) AI_HealthScript = GetComponent<HealthScript>();
    if (!AI_LoockAtScript) AI_LoockAtScript = GetComponent<LookAtScript>();
    if (!AI_Animator) AI_Animator = GetComponent<Animator>();
    if (!player1HealthScript) player1HealthScript = OnObjectOf<HealthScript>(Player1Animator);
    if (!playerInput_) playerInput_ = OnObjectOf<InputScript>(Player1Animator);
    if (!playerTackle_) playerTackle_ = OnObjectOf<Tackle>(Player1Animator);
}

// A missing health component counts as zero stamina, so Update's strike choices, which need more
// than 20, are not made.
float AICombat::Stamina() const {
    const HealthScript* h = AI_HealthScript.get();
    return h ? h->energy : 0;
}

bool AICombat::AnyState(const Animator* a, int layer, const std::string* names, int n) const {
    if (!a) return false;
    for (int i = 0; i < n; ++i)
        if (a->IsInState(layer, names[i])) return true;
    return false;
}

// ---- the frame step ----

void AICombat::Update() {
    // The counter makes the whole body run once in five calls; timers below must advance by step,
    // not by deltaTime, or they would run five times too slowly.
    if (++notEveryFrame < kStepFrames) return;
    notEveryFrame = 0;
    // Treats the current frame's duration as that of all five. At 0.02 s a frame the step is 0.1
    // s, so thresholds are met to about that precision.
    const float step = kStepFrames * time().deltaTime;
    Animator* own = AI_Animator.get();
    const Animator* human = Player1Animator.get();
    const InputScript* ownInput = AI_Inputscript.get();
    const InputScript* humanInput = playerInput_.get();
    const bool ownKnocked = ownInput && ownInput->NoPunchesKnockedOn;
    mma::AIMovement* movement = AIMovement.get();
    const float distance = movement ? movement->Distance : 0;

    // In the tutorial the clinch clock stands still, so the opponent starts no clinch from here.
    if (!TutorialBool) {
        GroundTimerF += step;
        ClinchTry();
    }

    if (GroundBool2) {
        if (!DeactivateGroundForNow) {
            AttackTimer += step;
            // Integer division leaves 1 (from 1499 to 1999) or 2 (from 2000 to 2498), nearly even
            // odds between the two ground choices.
            RandomAttack = random().Range(1499, 2499) / 1000;
            if (AttackTimer > kGroundInterval) {
                ON_GroundAI();
                AttackTimer = 0;
            }
        }
    } else if (!NoAttacksAIBool2 && !BlockingBool && !ownKnocked && own && own->IsInState(fight::kOverlayLayer, kNewState) &&
               !NoMoreAttack) {
        // The clock moves only while the conditions above hold, so guarding, being knocked or a
        // running combination pauses the wait for the next strike instead of using it up.
        AttackTimer += step;
        if (human && human->IsInState(fight::kGroundLayer, kNewState)) {
            const bool fresh = Stamina() > kStrikeStamina;
            if (AttackTimer > kNearInterval - MoreAgressivF && distance < kNearBand) {
                // Gives 1 to 20. The two ends have about half the weight of the others, because 1
                // covers only 1499 to 1999 and 20 only 20000 to 20498.
                RandomAttack = random().Range(1499, 20499) / 1000;
                if (fresh) {
                    CombatAI3();
                    AttackTimer = 0;
                } else {
                    // The timer is left running here, unlike in the other bands, so a strike can
                    // come on the first step after stamina passes 20 again.
                    gotoncebelow20 = true;
                }
            }
            if (AttackTimer > kMiddleInterval - MoreAgressivF) {
                if (distance > kNearBand && distance < kMiddleBand) {
                    // Draws 1 to 9, the full set of cases in CombatAI; the special strikes of
                    // CombatAI3 are out of reach at this distance.
                    RandomAttack = random().Range(1499, 9499) / 1000;
                    if (Stamina() > kStrikeStamina)
                        CombatAI();
                    else
                        gotoncebelow20 = true;
                    // Reset even if the strike was refused by its gate or by low stamina, so the
                    // next try waits a full interval.
                    AttackTimer = 0;
                }
                // The far interval matters only when MoreAgressivF exceeds 0.30. At 0.5 the outer
                // test passes after 1.55 s, but this one still holds the strike until 1.75 s.
                if (distance > kMiddleBand && distance < kFarBand && AttackTimer > kFarInterval) {
                    RandomAttack = random().Range(1499, 2499) / 1000;
                    if (Stamina() > kStrikeStamina)
                        CombatAI3();
                    else
                        gotoncebelow20 = true;
                    AttackTimer = 0;
                }
            }
        }
    }

    if (BlockingBool) {
        BlockTimer += step;
        // The random part shortens the guard: with 0.40 drawn it lasts 0.85 s instead of 1.25 s.
        float length = kGuardLength - RandomBlockChanceTimer;
        if (MultiplayerBool) {
            // In multiplayer the random part lengthens the guard and is drawn anew on each step.
            // The guard falls on the first step whose draw is below the time already spent past
            // 1.25 s, so at the latest soon after 2.24 s.
            const float f = Hundredth(random());
            RandomBlockChanceTimer = -f;
            length = kGuardLength + f;
        }
        if (BlockTimer > length) SetGuard(own, *this, false);
    }

    // Raising the guard on each step also zeroes BlockTimer, which keeps the timeout above from
    // ending it before stamina has recovered. The flag is set in both modes but acted on only in
    // multiplayer.
    if (MultiplayerBool && gotoncebelow20) {
        SetGuard(own, *this, true);
        if (movement) movement->DefensiveMovement();
        if (Stamina() > kRecoveredStamina) {
            gotoncebelow20 = false;
            SetGuard(own, *this, false);
        }
    }

    if (const HealthScript* h = AI_HealthScript.get(); h && h->MaxStepsCounter < h->CriticalCounter + 7)
        if (movement) movement->DefensiveMovement2();

    // Runs last so that an opening overrides a guard raised earlier in the same step. A tired
    // human counts as an opening in multiplayer only, a knocked one in both modes.
    const HealthScript* humanHealth = player1HealthScript.get();
    if ((MultiplayerBool && humanHealth && humanHealth->energy < kOpeningStamina) ||
        (humanInput && humanInput->NoPunchesKnockedOn)) {
        BlockingBool = false;
        if (own) own->SetBool(kBlockUp, false);
        // Beyond the plain strike intervals of 1.75 to 2.05 s, so the next step can strike without
        // waiting.
        AttackTimer = 4;
    }
}

void AICombat::ClinchTry() {
    const MidPosition* middle = MidPositionScript.get();
    // These early exits leave GroundTimerF alone, so once past 19 s the attempt is repeated on
    // each step until the conditions fit.
    if (GroundTimerF <= kClinchClock || !middle || middle->PlayersInTheRing != 2 || NoEventBool || GroundBool2) return;
    const Animator* human = Player1Animator.get();
    const LookAtScript* look = AI_LoockAtScript.get();
    const InputScript* ownInput = AI_Inputscript.get();
    if (!human || !look || !ownInput) return;
    // A higher GroundFighterInt asks for fewer punches: 4 gives 60 / 4 = 15, so the 16th punch
    // opens the way. Zero avoids the division, and the ClinchTwice2 test below then rules out a
    // clinch anyway.
    const int needed = GroundFighterInt != 0 ? kClinchPunches / GroundFighterInt : 0;
    auto enoughPunches = [&] { return ownInput->TotalPunches > needed; };
    if (!human->IsInState(fight::kGroundLayer, kNewState) || look->Distance <= kClinchNear ||
        look->Distance >= kClinchTryFar || !enoughPunches())
        return;

    const int r = random().Range(0, 10000);
    // RandomGroundF works as a percentage with a ceiling. At 30, r from 0 to 2999 succeeds, or 30
    // %; values above 44 all give 45 %, because r beyond 4499 is refused.
    if (r <= 4499 && RandomGroundF > static_cast<float>(r / 100) && !NotCloseToTheEndOfTheRound) {
        if (const HealthScript* humanHealth = player1HealthScript.get())
            for (const std::string& code : humanHealth->SpecialGenerationList) {
                const bool down = code == kClinchDown, knee = code == kClinchKnee;
                if (!down && !knee) continue;
                // Tested for each code, because a clinch started by an earlier entry raises both
                // counters and must keep a later entry from starting a second one.
                if (ClinchTwice2 >= GroundFighterInt || NoTMoreThenOneClinchEvent2 != 0 || !enoughPunches()) continue;
                if (down)
                    ClinchFunction();
                else
                    Clinch_Knee_Kick();
                ++NoTMoreThenOneClinchEvent2;
                ++ClinchTwice2;
            }
    }
    // Win or lose, the draw costs the turn: from -30 the clock needs more than 49 s to pass 19
    // again.
    GroundTimerF = kClinchRestart;
}

// ---- strike choices ----

bool AICombat::StrikeGate(bool dodgeToo) const {
    const Animator* a = AI_Animator.get();
    const InputScript* input = AI_Inputscript.get();
    if (!a || BlockingBool || GroundBool2 || NoAttacksAIBool2) return false;
    if (!a->IsInState(fight::kReactionLayer, kNoPassiv) || a->GetBool(kBlockUp)) return false;
    if (dodgeToo && a->GetInteger(kDodgeInt) != 0) return false;
    if (!a->IsInState(fight::kGuardLayer, kNoBlock) || (input && input->NoPunchesKnockedOn)) return false;
    return a->IsInState(fight::kOverlayLayer, kNewState);
}

void AICombat::StartCombination(Follow second) { StartCoroutine(Combination(second)); }

void AICombat::CombatAI3() {
    if (!StrikeGate(false)) return;
    SetGuard(AI_Animator.get(), *this, false);
    const InputScript* input = AI_Inputscript.get();
    // Special strikes need at least six punches first; until then their numbers fall back to a jab
    // combination.
    const bool earned = input && input->TotalPunches > 5;
    switch (RandomAttack) {
        case 1: case 4: case 9: case 13: TapJabHead(); StartCombination(Follow::Jab); break;
        case 2: case 14: SwipeR(); StartCombination(Follow::Uppercut); break;
        // The only ordinary choice here that stands alone, with no follow-up.
        case 3: SwipeUP(); break;
        case 5: case 8: SwipeR(); StartCombination(Follow::Jab); break;
        case 6: SwipeDown(); StartCombination(Follow::Hook); break;
        case 7: TapJabHead(); StartCombination(Follow::Uppercut); break;
        case 10: SwipeDown(); StartCombination(Follow::Jab); break;
        case 11: SwipeRLow(); StartCombination(Follow::Uppercut); break;
        case 12: TapJabBody(); StartCombination(Follow::Hook); break;
        case 15: case 17: case 19:
            if (earned) {
                RandomSuperHit();
            } else {
                TapJabHead();
                StartCombination(Follow::Jab);
            }
            break;
        case 16: case 18: case 20:
            if (earned) {
                RandomSuperKick();
            } else {
                TapJabHead();
                StartCombination(Follow::Jab);
            }
            break;
        default: break;
    }
}

void AICombat::CombatAI() {
    if (!StrikeGate(true)) return;
    SetGuard(AI_Animator.get(), *this, false);
    switch (RandomAttack) {
        case 1: case 4: TapJabHead(); StartCombination(Follow::Jab); break;
        case 2: SwipeR(); StartCombination(Follow::Uppercut); break;
        case 3: SwipeUP(); StartCombination(Follow::Hook); break;
        case 5: SwipeR(); StartCombination(Follow::Jab); break;
        case 6: SwipeDown(); StartCombination(Follow::Hook); break;
        case 7: case 8: case 9: TapJabHead(); StartCombination(Follow::Uppercut); break;
        default: break;
    }
}

// Reuses the number Update drew last. Only the near band draws 19 or 20, so after a choice from
// another range this merely lowers the guard.
void AICombat::CombatAI_Counter() {
    if (GroundBool2) return;
    SetGuard(AI_Animator.get(), *this, false);
    const InputScript* input = AI_Inputscript.get();
    if (!input || input->TotalPunches <= 5) return;
    if (RandomAttack == 19)
        RandomSuperHit();
    else if (RandomAttack == 20)
        RandomSuperKick();
}

// ---- strikes ----

void AICombat::BasicStrike(int first, int second, const std::string& leftState, bool alwaysClearGuard) {
    Animator* a = AI_Animator.get();
    if (NoAttacksAIBool2 || !a) return;
    // A left strike still playing overrides the stored hand, so the same side is not used twice
    // running.
    if (a->IsInState(fight::kStrikeLayer, leftState)) LastPunchLeftBool = true;
    if (alwaysClearGuard || !MultiplayerBool) {
        a->SetBool(kBlockUp, false);
        BlockingBool = false;
    }
    a->SetInteger(kAttack, LastPunchLeftBool ? second : first);
    LastPunchLeftBool = !LastPunchLeftBool;
}

void AICombat::TapJabHead() { BasicStrike(1, 4, kLeftJab, false); }
void AICombat::SwipeR() { BasicStrike(2, 5, kLeftHook, true); }
void AICombat::SwipeUP() { BasicStrike(3, 6, kLeftUppercut, false); }
void AICombat::TapJabBody() { BasicStrike(7, 10, kLeftJabBody, true); }
void AICombat::SwipeRLow() { BasicStrike(8, 11, kRightUppercutBody, false); }
void AICombat::SwipeDown() { BasicStrike(9, 12, kLeftHookBody, false); }

void AICombat::RandomSuperHit() {
    InputScript* input = AI_Inputscript.get();
    if (NoAttacksAIBool2 || !input) return;
    // An opponent without special punches throws what an unearned special throws.
    if ((input->TotalPunches + input->TotalKicks) / 5 < SuperPunchesCounter2 || SuperPunchesF.empty()) {
        TapJabHead();
        StartCombination(Follow::Jab);
        return;
    }
    ++SuperPunchesCounter2;
    ++input->TotalPunches;
    SetGuard(AI_Animator.get(), *this, false);
    // The index is checked before use because it must fit the list as it is now; out of range it
    // starts over. Afterwards it steps on, so the specials come in list order and wrap round.
    if (SuperPunchesCounter < 0 || SuperPunchesCounter >= static_cast<int>(SuperPunchesF.size())) SuperPunchesCounter = 0;
    if (Animator* a = AI_Animator.get()) a->SetInteger(kAttack, SuperPunchesF[SuperPunchesCounter]);
    if (++SuperPunchesCounter >= static_cast<int>(SuperPunchesF.size())) SuperPunchesCounter = 0;
}

void AICombat::RandomSuperKick() {
    InputScript* input = AI_Inputscript.get();
    if (NoAttacksAIBool2 || !input) return;
    // Kicks are counted in counterinty here, not in TotalKicks, so the allowance can differ from
    // the one RandomSuperHit computes.
    if ((input->TotalPunches + counterinty) / 5 < SuperPunchesCounter2 || SuperKicksF.empty()) {
        TapJabHead();
        StartCombination(Follow::Jab);
        return;
    }
    ++SuperPunchesCounter2;
    ++counterinty;
    SetGuard(AI_Animator.get(), *this, false);
    if (SuperKicksCounter < 0 || SuperKicksCounter >= static_cast<int>(SuperKicksF.size())) SuperKicksCounter = 0;
    if (Animator* a = AI_Animator.get()) a->SetInteger(kAttack, SuperKicksF[SuperKicksCounter]);
    if (++SuperKicksCounter >= static_cast<int>(SuperKicksF.size())) SuperKicksCounter = 0;
}

// ---- combinations ----

bool AICombat::ComboGate() const {
    const mma::AIMovement* movement = AIMovement.get();
    return StrikeGate(true) && movement && movement->Distance < kComboReach;
}

Sequence AICombat::DoubleAttackAI() { return Combination(Follow::Jab); }
Sequence AICombat::DoubleAttackAI2() { return Combination(Follow::Uppercut); }
Sequence AICombat::DoubleAttackAI3() { return Combination(Follow::Hook); }

Sequence AICombat::Combination(Follow second) {
    // Leaves before NoMoreAttack is set, so a refused combination has nothing to release.
    if (!ComboGate()) co_return;
    AttackTimer = 0;
    NoMoreAttack = true;
    co_await Wait(0.25f);
    // The gate is asked again after each wait. A failed check skips only that strike; the sequence
    // still runs on to its release.
    if (ComboGate()) {
        switch (second) {
            case Follow::Jab: TapJabHead(); break;
            case Follow::Uppercut: SwipeUP(); break;
            case Follow::Hook: SwipeR(); break;
            case Follow::None: break;
        }
    }
    co_await Wait(0.5f);
    if (ComboGate())
        if (Animator* a = AI_Animator.get()) a->SetInteger(kAttack, random().Range(1499, 7499) / 1000);
    // Released whatever the gate says: a combination cut short by a hit must not stop the
    // opponent striking for the rest of the fight.
    NoMoreAttack = false;
}

// ---- guard ----

void AICombat::RandomBlock(int /*HeadBlockBool: head and body strikes are treated alike*/) {
    Animator* a = AI_Animator.get();
    if (!a) return;
    if (!a->IsInState(fight::kGuardLayer, kNoBlock) || !a->IsInState(fight::kGroundLayer, kNewState) ||
        !a->IsInState(fight::kStrikeLayer, kNoAttack))
        return;
    // A guard already up keeps its clock, so repeated hits do not prolong it. While attacks are
    // disabled the roll is still made, but the guard's random length stays as last drawn.
    if (NoAttacksAIBool2 || BlockingBool) {
        if (AI_HealthScript) AI_HealthScript->BlockCounter = 0;
        if (BlockingBool) return;
        if (Blockchance > random().Range(0, 100)) {
            SetGuard(a, *this, true);
        } else {
            a->SetBool(kBlockUp, false);
            BlockingBool = false;
        }
        return;
    }
    // Blockchance is a percentage: 30 succeeds for draws 0 to 29, 0 never does and 100 always
    // does.
    if (Blockchance > random().Range(0, 100)) {
        SetGuard(a, *this, true);
        RandomBlockChanceTimer = Hundredth(random());
    } else {
        a->SetBool(kBlockUp, false);
        BlockingBool = false;
    }
}

void AICombat::LowKickBlock() {
    if (Blockchance <= random().Range(0, 100)) return;
    // Uses a trigger and leaves BlockUp alone, but BlockingBool below brings it under Update's
    // guard timeout, which holds back strikes until it ends.
    if (Animator* a = AI_Animator.get()) a->SetTrigger(kLowKickBlock);
    BlockTimer = 0;
    RandomBlockChanceTimer = Hundredth(random());
    BlockingBool = true;
}

// ---- clinch ----

void AICombat::ClinchFunction() { ClinchStart(false); }
void AICombat::Clinch_Knee_Kick() { ClinchStart(true); }

// All refusals come before the first change, so a rejected clinch leaves both fighters as they
// were. From NoEventBool on, input, movement and strikes are off for the hold.
void AICombat::ClinchStart(bool knee) {
    FindParts();
    const LookAtScript* look = AI_LoockAtScript.get();
    const MidPosition* middle = MidPositionScript.get();
    Animator* own = AI_Animator.get();
    Animator* human = Player1Animator.get();
    if (!look || !middle || !own || !human) return;
    if (look->Distance <= kClinchNear || look->Distance >= kClinchFar || middle->PlayersInTheRing != 2) return;
    // Only the plain clinch yields to a running event; the knee variant goes ahead regardless.
    if (!knee && NoEventBool) return;

    // Set here as well as in ClinchTry, so a clinch started by another route also delays the next
    // automatic one.
    GroundTimerF = kClinchRestart;
    if (InputScript* input = playerInput_.get()) input->NoEventBool = true;
    NoEventBool = true;

    if (TouchScript* touch = touchscript.get()) touch->enabled = false;
    if (GameObject* stick = JoyStickGO.get()) stick->SetActive(false);
    Tackle* panelOwner = playerTackle_ ? playerTackle_.get() : TackleScript.get();
    if (panelOwner)
        if (GameObject* buttons = panelOwner->AllButtonsGO.get()) buttons->SetActive(false);
    if (mma::AIMovement* movement = AIMovement.get()) movement->enabled = false;
    NoAttacksAIBool2 = true;

    if (Controller* controller = ControllerPlayer1.get()) controller->ColliderOff();

    // Both bodies leave physics before they are moved, since colliders this close together could
    // otherwise push each other apart.
    for (Animator* a : {own, human}) {
        if (auto* capsule = a->GetComponent<CapsuleCollider>()) capsule->isTrigger = true;
        if (auto* body = a->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    LookAtScript* looks[] = {AI_LoockAtScript.get(), playerLookAtScript.get()};
    for (LookAtScript* l : looks)
        if (l) {
            l->InstantRotation();
            l->FacingSmmoth = false;
            l->TimerFloat = 0;
        }

    // Both animators are reset before the paired codes go in; the other order would expose the
    // codes to the reset. The codes must match, 200 with 201 or 202 with 203, for the two clips to
    // belong together.
    own->Rebind();
    human->Rebind();
    own->SetInteger(kSubmissionInt, knee ? 202 : 200);
    human->SetInteger(kSubmissionInt, knee ? 203 : 201);

    Transform* ownT = own->transform();
    Transform* humanT = human->transform();
    Dir = ownT->position() - humanT->position();
    for (LookAtScript* l : looks)
        if (l) l->InstantRotation();
    const float spacing = knee ? kKneeClinchSpacing : kClinchSpacing;
    // Points from the human to the opponent, so the opponent closes the gap. With the human at 0
    // and the opponent at 1.2, a plain clinch puts the opponent at 0.8, and the next line returns
    // the human to 0.
    const Vector3 towards = Dir.normalized();
    ownT->SetPosition(humanT->position() + towards * spacing);
    humanT->SetPosition(ownT->position() - towards * spacing);
    // Comes after the facing calls, so the opponent's rotation is the marker's when one is set.
    if (Transform* stay = ClinchStayPos.get()) ownT->SetRotation(stay->rotation());

    if (CornerMiniGame* game = MiniGameBorderScript.get()) game->StartStay_Clinch_Attacker(0);
}

// ---- ground ----

void AICombat::ON_GroundAI() {
    SetGuard(AI_Animator.get(), *this, false);
    Tackle* tackle = TackleScript.get();
    const Animator* human = Player1Animator.get();
    auto regular = [tackle] {
        if (tackle) tackle->RegularAttacks();
    };
    // Read once on entry, so resetting SpecialAttackPunches further down does not alter the choice
    // being made.
    const bool due = SpecialAttackPunches > neededSpecialPunches;
    auto defenderTest = [&] {
        return AI_IsON_TOP_Ground_Bool && AnyState(human, fight::kGroundLayer, kDefenderStates, 3);
    };
    if (RandomAttack == 1) {
        if (!AI_IsON_TOP_Ground_Bool) {
            // From below, choice 1 is a regular attack even when a special is due; the special
            // waits for choice 2.
            regular();
        } else if (due) {
            if (tackle) tackle->HammerSlamGroundF();
            SpecialAttackPunches = 0;
            ++Submission_ON_TopCounter;
        } else {
            regular();
        }
        // After three specials from the top the opponent pauses, but only while the human is in a
        // defender state. Otherwise the count stays at three or more and a later call tries again.
        if (Submission_ON_TopCounter >= 3 && defenderTest()) {
            Submission_ON_TopCounter = 0;
            // Stops Update's whole ground branch, timer included, until the flag is cleared.
            DeactivateGroundForNow = true;
            AttackTimer = -3;
        }
    } else if (RandomAttack == 2) {
        if (!AI_IsON_TOP_Ground_Bool) {
            if (!due) {
                // When a special is due but the human is in none of the attacker states, nothing
                // is thrown and the count is kept, so the submission is tried again on a later
                // draw of 2.
                regular();
            } else if (AnyState(human, fight::kGroundLayer, kAttackerStates, 3)) {
                if (!TutorialBool) {
                    if (tackle) tackle->Submission2(0);
                    SpecialAttackPunches = 0;
                }
            }
        } else if (due) {
            ++Submission_ON_TopCounter;
            if (tackle) tackle->ElbowGround();
            SpecialAttackPunches = 0;
        } else {
            regular();
        }
        if (Submission_ON_TopCounter >= 3 && defenderTest()) {
            Submission_ON_TopCounter = 0;
            SpecialAttackPunches = 0;
            DeactivateGroundForNow = true;
            AttackTimer = -3;
        }
    }
}

// LowKickBlock is called by the human's strike component only. Registered by name it would also
// answer the opponent's own low-kick clips, which share the event, and guard against itself.
void AICombat::SetMovementEnabled(bool value) {
    if (mma::AIMovement* movement = AIMovement.get()) movement->enabled = value;
}

MMA_COMPONENT(AICombat, "AICombat")
    .Method("RandomBlock", &AICombat::RandomBlock)
    .Method("CombatAI_Counter", &AICombat::CombatAI_Counter);

}  // namespace mma

#include "fight/opponent/ai_combat.h"

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/random.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

void RaiseGuard(Animator& a, AICombat& ai) {
    a.SetBool("BlockUp", true);
    ai.BlockTimer = 0;
    ai.BlockingBool = true;
}

void LowerGuard(Animator& a, AICombat& ai) {
    a.SetBool("BlockUp", false);
    ai.BlockingBool = false;
}

}  // namespace

void AICombat::RandomBlock(int /*HeadBlockBool: head and body strikes are treated alike*/) {
    Animator* a = AI_Animator.get();
    if (!a) return;
    if (!a->IsInState(fight::kGuardLayer, fight::kNoBlock) || !a->IsInState(fight::kGroundLayer, fight::kNewState) ||
        !a->IsInState(fight::kStrikeLayer, fight::kNoAttack))
        return;
    if (NoAttacksAIBool2 || BlockingBool) {
        if (AI_HealthScript) AI_HealthScript->BlockCounter = 0;
        if (BlockingBool) return;
        if (Blockchance > random().Range(0, 100))
            RaiseGuard(*a, *this);
        else
            LowerGuard(*a, *this);
        return;
    }
    if (Blockchance > random().Range(0, 100)) {
        RaiseGuard(*a, *this);
        RandomBlockChanceTimer = random().Range(0, 100) / 100.0f;
    } else {
        LowerGuard(*a, *this);
    }
}

void AICombat::LowKickBlock() {
    if (Blockchance <= random().Range(0, 100)) return;
    if (Animator* a = AI_Animator.get()) a->SetTrigger("LowKickBlock");
    BlockTimer = 0;
    RandomBlockChanceTimer = random().Range(0, 100) / 100.0f;
    BlockingBool = true;
}

// LowKickBlock is called by the human's strike component only. Registered by name it would also
// answer the opponent's own low-kick clips, which share the event, and guard against itself.
MMA_COMPONENT(AICombat, "AICombat").Method("RandomBlock", &AICombat::RandomBlock);

}  // namespace mma

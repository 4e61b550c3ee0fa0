/*
 * Turns a trigger contact on an armed limb into a single hit: the victim's health script is called
 * first, then the striker plays the reaction.
 */
#include "fight/strikes/hit_script.h"

#include "fight/damage/health_script.h"
#include "fight/strikes/input_script.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"

namespace mma {

void HitScript::OnTriggerEnter(Collider& other) {
    if (!HitCheckBool) return;
    if (!other.gameObject()->CompareTag(AI_Bool ? "BodyP1" : "BodyP2")) return;
    if (HealthScript* victim = otherHealthScript.get()) victim->GetLife2();
    // Disarmed before the reaction runs, so further contacts of this swing return at the first
    // check.
    HitCheckBool = false;
    if (mma::InputScript* striker = InputScript.get()) {
        striker->HittedEnemyBool = true;
        striker->PassivFunction();
        striker->HittedEnemyBool = false;
    }
}

MMA_COMPONENT(HitScript, "HitScript");

}  // namespace mma

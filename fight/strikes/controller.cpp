#include "fight/strikes/controller.h"

#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"

namespace mma {

void Controller::ColliderON() {
    for (auto* list : {&Player1Collider, &Player2Collider})
        for (const Ref<GameObject>& limb : *list)
            if (GameObject* go = limb.get()) go->SetActive(true);
    Animator* other = OtherPlayerAnimC.get();
    if (!other) return;
    if (auto* movement = other->GetComponent<AIMovement>()) movement->enabled = true;
    if (auto* ai = other->GetComponent<AICombat>()) ai->NoAttacksAIBool2 = false;
}

MMA_COMPONENT(Controller, "Controller").Method("ColliderON", &Controller::ColliderON);

}  // namespace mma

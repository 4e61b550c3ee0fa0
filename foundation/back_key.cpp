/*
 * Lets back-key components ask whether Escape was released this frame and run a button's click
 * handlers without a touch.
 */
#include "foundation/back_key.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace mma {

bool BackKeyReleased(World& world) { return world.Get<Input>().GetKeyUp(KeyCode::Escape); }

void ClickButtonOn(GameObject* target) {
    if (!target) return;
    if (auto* button = target->GetComponent<Button>()) button->onClick.Invoke();
}

}  // namespace mma

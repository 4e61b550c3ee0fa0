/*
 * Gates Press, which pointer clicks also go through, behind IsInteractable().
 */
#include "platform/ui/button.h"

namespace mma {

MMA_COMPONENT(Button, "Button").Method("Press", &Button::Press);

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace mma

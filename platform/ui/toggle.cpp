/*
 * Flips an on/off state: Press needs an interactable control, while SetIsOn works from code
 * regardless.
 */
#include "platform/ui/toggle.h"

namespace mma {

MMA_COMPONENT(Toggle, "Toggle").Method("Press", &Toggle::Press);

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Press() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace mma

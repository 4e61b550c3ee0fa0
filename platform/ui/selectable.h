// The base of the controls a player can use: buttons, toggles, sliders, scroll bars, text input.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, enabled and on an active object: what a touch or a Press needs.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // What a completed tap on the control does (EventSystem calls it).
    virtual void OnPointerClick() {}
};

}  // namespace mma

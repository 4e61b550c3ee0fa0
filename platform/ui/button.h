// A button. Press() is the click a player's tap gives: it runs onClick once, and only while the
// button is interactable, enabled and on an active object. onClick.Invoke() runs the bindings
// whatever the button's state, as code calling the event directly does.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mma {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void Press();
    void OnPointerClick() override { Press(); }
};

}  // namespace mma

// An on/off control. A tap (or Press) flips it; setting isOn to a new value runs onValueChanged.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mma {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void Press();
    void OnPointerClick() override { Press(); }

private:
    bool isOn_ = true;
};

}  // namespace mma

// A scroll bar: a value from 0 to 1 (snapped to numberOfSteps when that is above 1) and the
// handle's size. SetValue runs onValueChanged when the value changes.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mma {

class Scrollbar : public Selectable {
public:
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

private:
    float Snapped(float v) const;
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace mma

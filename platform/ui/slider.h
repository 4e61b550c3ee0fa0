// A slider between minValue and maxValue. SetValue keeps the value in range (rounded with
// wholeNumbers) and runs onValueChanged when the value changes; a value that is not a number is
// ignored.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mma {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 to 1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

private:
    float Clamped(float v) const;
    float value_ = 0;
};

}  // namespace mma

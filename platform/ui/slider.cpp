/*
 * Keeps a number between two bounds; a normalized input is mapped onto the range and then goes
 * through SetValue, so it gets the same clamping, rounding and change notice.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/math.h"

namespace mma {

MMA_COMPONENT(Slider, "Slider").Method("SetValue", &Slider::SetValue);

float Slider::Clamped(float v) const {
    // The bounds may be given in reverse: minValue 10 and maxValue 0 still clamp to 0..10.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = Clamped(v);
}

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    if (range == 0) return 0;
    return Mathf::Clamp01((value_ - minValue) / range);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

}  // namespace mma

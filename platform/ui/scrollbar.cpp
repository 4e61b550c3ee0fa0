/*
 * Keeps a scroll position and a handle size. Both value setters drop NaN and store what Snapped
 * returns, so what they write is already clamped and on a step.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/core/math.h"

namespace mma {

MMA_COMPONENT(Scrollbar, "Scrollbar").Method("SetValue", &Scrollbar::SetValue);

float Scrollbar::Snapped(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        // With numberOfSteps 5 there are 4 gaps: 0.3 * 4 = 1.2 rounds to 1, giving 0.25.
        v = std::nearbyint(v * steps) / steps;
    }
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = Snapped(v);
}

void Scrollbar::SetValue(float v) {
    if (std::isnan(v)) return;
    float next = Snapped(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    if (std::isnan(s)) return;
    size_ = Mathf::Clamp01(s);
}

}  // namespace mma

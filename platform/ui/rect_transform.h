// Layout values of a UI element, beside its Transform: anchors in the parent's rectangle, a pivot,
// the pivot's offset from the anchors and the size beyond them, as the engine's own layout has them.
// The parent's rectangle is the parent object's RectTransform, or the screen for an element with no
// RectTransform above it (a root canvas fills the screen). Pixels are screen pixels from the bottom
// left; canvas scaling is 1. A root canvas covers the whole screen.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle around the pivot: x and y are the lower left corner relative to the pivot.
    Rect rect() const;
    // The rectangle on the screen.
    Rect screenRect() const;
    // The same, for a query that asks of many elements at once: each parent's rectangle is found
    // once and kept in `known` (cleared by the caller when the query begins).
    using KnownRects = std::vector<std::pair<const RectTransform*, Rect>>;
    Rect screenRect(KnownRects& known) const;
    // Stretches over the whole parent (anchors 0 to 1, no offsets).
    void Stretch();

private:
    Rect ParentRect(KnownRects* known) const;
    Rect ScreenRect(KnownRects* known) const;
};

}  // namespace mma

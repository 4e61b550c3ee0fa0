// Turns touches into taps on the UI: a touch that begins and ends over the same control clicks it
// (Button presses, Toggle flips). What a touch is over is the topmost raycast-target graphic of an
// active, enabled screen-space canvas whose rectangle holds the point (higher sorting order on top,
// then later in the hierarchy on top); the control is the first Selectable from that graphic up.
// A graphic without a control above it blocks what lies under it. Put one in each scene that
// takes taps; it runs before other components, so a tap lands in the frame its touch ends.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/ui/selectable.h"

namespace mma {

class Graphic;

class EventSystem : public Component {
public:
    void Update() override;

    // The topmost raycast-target graphic at a screen point (pixels from the bottom left), or null.
    static Graphic* RaycastGraphic(World& world, Vector2 screenPoint);
    // The control a tap at the point would reach, or null.
    static Selectable* RaycastSelectable(World& world, Vector2 screenPoint);
    // For an event system a front end or tool brings along: off while the loaded scenes have another
    // enabled one, on otherwise, since with two every tap would click its control twice.
    void StandAsideForAnother();

private:
    struct Press {
        int fingerId;
        Ref<Selectable> down;
    };
    std::vector<Press> pressed_;  // one for each finger down; few, and kept between taps
    std::vector<Touch> touches_;
};

}  // namespace mma

// A colour-correction screen effect on a camera, as state: the game switches it on and off (the
// stun's and the knockout's drained look), and a front end that draws the camera's view applies
// it while the component is enabled. Headless there is nothing to draw.
#pragma once

#include "platform/core/component.h"

namespace mma {

// Its one piece of state is the component's own enabled flag.
class ColorCorrectionEffect : public Component {
public:
    // Switches the effect of a camera object; an object without one (or none) is left alone.
    static void Switch(GameObject* camera, bool on);
};

}  // namespace mma

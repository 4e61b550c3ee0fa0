// The back key in the fight clicks the button on this object. It clicks once per press, when the
// key is released, so a button such as the fight's exit, which counts a loss, never runs twice,
// and the release is not left over for the screen that the click opens.
#pragma once

#include "platform/core/component.h"

namespace mma {

class IngameExit : public Component {
public:
    void Update() override;
};

}  // namespace mma

// The back key clicks the button on this object when it is released.
#pragma once

#include "platform/core/component.h"

namespace mma {

class OnExit : public Component {
public:
    void Update() override;
};

}  // namespace mma

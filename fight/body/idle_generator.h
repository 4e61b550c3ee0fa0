// Varies the guard while the fighters stand apart: every 2 s a new "IdleInt" variant.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Idle_Generator : public Component {
protected:
    void Start() override;

private:
    Sequence IdleLoop();
};

}  // namespace mma

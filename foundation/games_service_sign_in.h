// What the scene loader asks of the games-service component of its scene (MainGui): a sign-in that
// returns at once and reports back by itself.
#pragma once

#include "platform/core/component.h"

namespace mma {

class GamesServiceSignIn : public Component {
public:
    virtual void TryLogin() = 0;
};

}  // namespace mma

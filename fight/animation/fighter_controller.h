// The fighters' controller.
#pragma once

#include "platform/anim/animator.h"

namespace mma::fight {

// Gives `animator` the fighters' controller, as SetController(kFighterController) does: every world
// of a process shares its parsed form. False, with the log line of a missing controller, when there
// is none; the animator then keeps the one it has.
bool UseFighterController(Animator& animator);

}  // namespace mma::fight

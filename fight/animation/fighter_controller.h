// The fighters' controller, shared by every world of the process.
#pragma once

#include "platform/anim/animator.h"

namespace mma::fight {

// Gives `animator` the fighters' controller, as SetController(kFighterController) does. The
// controller is by far the largest file the fight reads, and a process builds many worlds (each
// test, each bench round, each fight of a front end that starts over), so its parsed form is kept
// once per content folder rather than read again by every world. False, with the log line of a
// missing controller, when there is none; the animator then keeps the one it has.
bool UseFighterController(Animator& animator);

}  // namespace mma::fight

/*
 * Gives an animator the fighters' shared controller and passes SetController's result back.
 */
#include "fight/animation/fighter_controller.h"

#include "fight/animation/fighter_animation.h"

namespace mma::fight {

bool UseFighterController(Animator& animator) { return animator.SetController(kFighterController); }

}  // namespace mma::fight

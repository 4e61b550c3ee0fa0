// Checks a controller against the objects that carry it: every event must name a method that one of
// the receiving component types registers (MMA_COMPONENT ... .Method), every transition condition a
// parameter of a kind that the condition can test, every speed parameter a float. What loading had
// to leave out is reported too. Each problem is one readable line; none means the controller is sound.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace mma {

class Animator;

// `receivers` are registered component type names; empty means the controller's own "receivers".
std::vector<std::string> ValidateController(const AnimatorControllerData& controller,
                                            const std::vector<std::string>& receivers = {});
// Against the component types actually on the animator's object; also every bone the poses name
// must be found under it.
std::vector<std::string> ValidateAnimator(const Animator& animator);

}  // namespace mma

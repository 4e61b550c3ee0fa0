// Knockout clips call this at their last key: the fallen fighter's final lying pose, and the shirt
// torn off by a heavy blow.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace mma {

class FixRotationOnKeyFrame : public Component {
public:
    Ref<Transform> T_Shirt;
    Ref<GameObject> ScreamSoundGO;

    void Rotation_TO_Fix(const std::string& AnimationString);
    void RipOffShirt();

private:
    Sequence DestroyShirt(Ref<GameObject> shirt);
};

}  // namespace mma

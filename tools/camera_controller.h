// The ball sample's camera: it keeps the offset it starts at from the ball, without turning.
#pragma once

#include "platform/core/game_object.h"

namespace mma {

class CameraController : public Component {
public:
    Ref<GameObject> Ball;
    Vector3 offset;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace mma

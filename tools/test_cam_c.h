// An orbit test camera around `target`: the right mouse button turns it, the scroll wheel zooms,
// walking forwards or sideways swings it behind the target, and a line cast keeps it in front of
// walls and of the fighters ("Enemy", "Friend") between it and the target.
#pragma once

#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace mma {

class TestCamC : public Component {
public:
    Ref<Transform> target;
    float targetHeight = 2;
    float distance = 2.8f;
    float maxDistance = 10;
    float minDistance = 0.5f;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -40;
    float yMaxLimit = 80;
    float zoomRate = 20;
    float rotationDampening = 3;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    RaycastHit hit;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace mma

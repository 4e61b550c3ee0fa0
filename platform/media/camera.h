// A camera as state: what the scenes set and the game reads back. The whole screen is its view.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in rising depth; the highest is on top
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    int cullingMask = -1;

    // The enabled camera on an active object tagged "MainCamera" (the first made); null when none.
    static Camera* main(World& world);
    // Every enabled camera on an active object, in rising depth (ties in creation order).
    static std::vector<Camera*> allCameras(World& world);

    float aspect() const;
    // Pixels from the bottom left, and z the distance in front of the camera along its view.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
};

}  // namespace mma

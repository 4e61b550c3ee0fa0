// The root of a UI: how it is drawn and, for a camera canvas, the camera that draws it.
#pragma once

#include "platform/core/component.h"
#include "platform/media/camera.h"

namespace mma {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;  // higher draws on top
    float planeDistance = 100;

    // The outermost canvas this one sits in (itself when none).
    Canvas* rootCanvas() const;
};

}  // namespace mma

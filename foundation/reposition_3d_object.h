// Moves and shrinks a 3D object on screens narrower than 16:9 (tablets), so that it keeps its
// place beside the UI.
#pragma once

#include "platform/core/transform.h"
#include "platform/media/camera.h"

namespace mma {

class RePosition3D_Object : public Component {
public:
    Ref<Transform> BasePos;
    Ref<Camera> cam;

    void Awake() override;
};

}  // namespace mma

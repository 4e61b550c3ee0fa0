// The mesh a MeshRenderer draws.
#pragma once

#include "platform/core/component.h"
#include "platform/media/mesh.h"

namespace mma {

class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;
};

}  // namespace mma

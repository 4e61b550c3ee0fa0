/*
 * Keeps one weight per blend shape beside the mesh. SetSharedMesh sizes the list,
 * SetBlendShapeWeight checks and stores into it, and GetBlendShapeWeight reads it back.
 */
#include "platform/media/skinned_mesh_renderer.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer");

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
    // assign also overwrites weights left from the previous mesh, which resize would keep; a null
    // mesh leaves the list empty.
    weights_.assign(mesh ? mesh->blendShapeCount : 0, 0.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Debug().LogWarning("SkinnedMeshRenderer on " + name() + ": blend shape " + std::to_string(index) +
                           " is out of range (the mesh has " + std::to_string(blendShapeCount()) + ")");
        return;
    }
    if (!std::isfinite(weight)) {
        Debug().LogWarning("SkinnedMeshRenderer on " + name() + ": blend shape weight is not a number");
        return;
    }
    // The mesh may have been assigned through a copy; keep the weights sized to it.
    if (weights_.size() != static_cast<std::size_t>(blendShapeCount())) weights_.resize(blendShapeCount(), 0.0f);
    weights_[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Checks the list and not the mesh's count, since the list can be shorter until the next
    // successful set resizes it.
    if (index < 0 || index >= static_cast<int>(weights_.size())) return 0.0f;
    return weights_[index];
}

}  // namespace mma

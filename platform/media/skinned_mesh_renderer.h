// A renderer of a skinned mesh, with blend-shape weights by index.
#pragma once

#include <vector>

#include "platform/media/mesh.h"
#include "platform/media/renderer.h"

namespace mma {

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    // A new mesh starts with every weight at 0.
    void SetSharedMesh(Mesh* mesh);

    // Body models differ in their shapes, so an index the mesh lacks (or no mesh) is ignored with a
    // log line, as is a weight that is not a finite number.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index the mesh lacks.
    float GetBlendShapeWeight(int index) const;
    int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount : 0; }

private:
    Ref<Mesh> mesh_;
    std::vector<float> weights_;
};

}  // namespace mma

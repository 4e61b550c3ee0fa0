// Combines the meshes of `meshFilters` into one mesh on this object's filter, and hides the
// sources: many small static meshes become one draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/mesh_filter.h"

namespace mma {

// One source of a combined mesh: the mesh and its object's local-to-world matrix.
struct CombineInstance {
    Ref<Mesh> mesh;
    Matrix4x4 transform;
};

class MeshCombiner : public Component {
public:
    std::vector<Ref<MeshFilter>> meshFilters;
    std::vector<CombineInstance> combine;  // what the last combine used

    void Start() override;
    Mesh* combinedMesh() const { return mesh_.get(); }

private:
    std::shared_ptr<Mesh> mesh_;  // a copy of the component shares it, as it shares the filter's mesh
};

}  // namespace mma

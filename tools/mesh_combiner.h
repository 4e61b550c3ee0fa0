// Combines the meshes of `meshFilters` into one mesh on this object's filter, and hides the
// sources: many small static meshes become one draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/mesh_filter.h"

namespace mma {

// One source of a combined mesh: the mesh and where its object puts it in the world.
struct CombineInstance {
    Ref<Mesh> mesh;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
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

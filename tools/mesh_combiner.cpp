#include "tools/mesh_combiner.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(MeshCombiner, "MeshCombiner");

void MeshCombiner::Start() {
    combine.clear();
    for (const Ref<MeshFilter>& filter : meshFilters) {
        if (!filter) continue;  // a source destroyed since the scene was made
        Transform* t = filter->transform();
        if (filter->sharedMesh) combine.push_back({filter->sharedMesh, t->position(), t->rotation(), t->lossyScale()});
        filter->gameObject()->SetActive(false);
    }
    // Headless meshes are counts only: the combined one has every source's vertices and, merged,
    // a single sub-mesh.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Combined Mesh";
    mesh->kind = "mesh";
    for (const CombineInstance& entry : combine)
        if (entry.mesh) mesh->vertexCount += entry.mesh->vertexCount;
    mesh_ = std::move(mesh);
    if (auto* own = GetComponent<MeshFilter>()) own->sharedMesh = mesh_.get();
    else Debug().Log("MeshCombiner: " + gameObject()->name + " has no mesh filter for the combined mesh");
    gameObject()->SetActive(true);
}

}  // namespace mma

#include "tools/mesh_combiner.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(MeshCombiner, "MeshCombiner");

namespace {
Matrix4x4 LocalToWorld(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
    return t->parent() ? LocalToWorld(t->parent()) * m : m;
}
}  // namespace

void MeshCombiner::Start() {
    combine.clear();
    for (const Ref<MeshFilter>& filter : meshFilters) {
        if (!filter) continue;  // a source destroyed since the scene was made
        if (filter->sharedMesh) combine.push_back({filter->sharedMesh, LocalToWorld(filter->transform())});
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

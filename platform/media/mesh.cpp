/*
 * Builds mesh descriptions from index entries, with counts forced into usable ranges, and looks
 * blend shapes up by name.
 */
#include "platform/media/mesh.h"

#include <algorithm>

#include "platform/core/json_fields.h"

namespace mma {

namespace {
std::unique_ptr<Asset> MakeMesh(const Json& e) {
    auto m = std::make_unique<Mesh>();
    // A name that is not a string is kept as "" so later names keep their index: in ["Thin", 5,
    // "Fat"], "Fat" stays at 2.
    if (auto it = e.find("blendShapes"); it != e.end() && it->is_array())
        for (const Json& n : *it) m->blendShapeNames.push_back(n.is_string() ? n.get<std::string>() : std::string());
    int count = IntField(e, "blendShapeCount", static_cast<int>(m->blendShapeNames.size()));
    // A damaged entry must not make every skinned renderer of the mesh allocate without bound.
    constexpr int kMaxBlendShapes = 4096;
    // The count is never below the number of names until the cap applies: three names with a count
    // of 2 give 3, and with 7 give 7.
    m->blendShapeCount = std::min(kMaxBlendShapes, std::max({0, count, static_cast<int>(m->blendShapeNames.size())}));
    if (static_cast<int>(m->blendShapeNames.size()) > kMaxBlendShapes) m->blendShapeNames.resize(kMaxBlendShapes);
    m->subMeshCount = std::max(1, IntField(e, "subMeshCount", 1));
    m->vertexCount = std::max(0, IntField(e, "vertexCount", 0));
    return m;
}
}  // namespace

MMA_ASSET_KIND("mesh", MakeMesh);

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    // With duplicate names the first one is found.
    auto it = std::find(blendShapeNames.begin(), blendShapeNames.end(), shapeName);
    return it == blendShapeNames.end() ? -1 : static_cast<int>(it - blendShapeNames.begin());
}

}  // namespace mma

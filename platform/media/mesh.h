// Meshes as the renderers see them, headless: counts and names, no vertices.
//
// Index entry (kind "mesh"): {"name": "Base", "kind": "mesh", "blendShapes": ["Thin", "Tall", "Fat"],
// "subMeshCount": 2} or {"blendShapeCount": 7} when the shapes need no names.
#pragma once

#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace mma {

class Mesh : public Asset {
public:
    int blendShapeCount = 0;
    std::vector<std::string> blendShapeNames;  // may be shorter than the count
    int subMeshCount = 1;
    int vertexCount = 0;

    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(const std::string& shapeName) const;
};

}  // namespace mma

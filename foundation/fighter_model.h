// The body model of a fighter: the object structure under a fighter template or a body under
// "PrefabMeshes/" (bones, the body mesh "Mesh", "Shorts", the head bone's hair and beard children).
#pragma once

#include "foundation/template_values.h"

namespace mma {

// Builds the model under `root` from the template's values; the keys it reads count as known.
// The fighter templates and the "FighterBody" templates of "PrefabMeshes/" both come through here.
void BuildFighterModel(World& world, GameObject& root, TemplateValues& values);

}  // namespace mma

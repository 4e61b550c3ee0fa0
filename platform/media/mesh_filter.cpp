/*
 * Registers MeshFilter as a component with the reflection layer, under its own name.
 */
#include "platform/media/mesh_filter.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(MeshFilter, "MeshFilter");

}  // namespace mma

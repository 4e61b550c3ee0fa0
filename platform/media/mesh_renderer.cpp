/*
 * MeshRenderer adds no behaviour of its own, only this registration as a component.
 */
#include "platform/media/mesh_renderer.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(MeshRenderer, "MeshRenderer");

}  // namespace mma

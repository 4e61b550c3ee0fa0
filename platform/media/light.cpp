/*
 * Registers the light component for reflection; its state is plain fields.
 */
#include "platform/media/light.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Light, "Light");

}  // namespace mma

/*
 * Registers Image as a component under the name "Image".
 */
#include "platform/ui/image.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Image, "Image");

}  // namespace mma

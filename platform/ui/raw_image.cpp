/*
 * Registers RawImage as a component under the name "RawImage".
 */
#include "platform/ui/raw_image.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(RawImage, "RawImage");

}  // namespace mma

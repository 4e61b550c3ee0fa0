/*
 * Registers the label component under the name Text, with no methods bound.
 */
#include "platform/ui/text.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Text, "Text");

}  // namespace mma

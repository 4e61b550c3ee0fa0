/*
 * Registers the style component for reflection under its class name.
 */
#include "foundation/fighting_styles.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Fighting_Styles, "Fighting_Styles");

}  // namespace mma

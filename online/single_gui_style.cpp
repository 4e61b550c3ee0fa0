/*
 * Registers a component that only carries a style and has no behaviour.
 */
#include "online/single_gui_style.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(SingleGUIStyle, "SingleGUIStyle");

}  // namespace mma

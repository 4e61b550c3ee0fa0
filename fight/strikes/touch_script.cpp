#include "fight/strikes/touch_script.h"

#include "fight/strikes/controller.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(TouchScript, "TouchScript");

}  // namespace mma

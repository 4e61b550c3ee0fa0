#include "fight/strikes/controller.h"

#include "fight/rounds/mid_position.h"
#include "fight/strikes/touch_script.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"

namespace mma {

MMA_COMPONENT(Controller, "Controller");

}  // namespace mma

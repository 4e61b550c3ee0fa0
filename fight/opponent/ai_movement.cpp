#include "fight/opponent/ai_movement.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(AIMovement, "AIMovement");

}  // namespace mma

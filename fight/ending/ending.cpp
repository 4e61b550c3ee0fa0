#include "fight/ending/ending.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Ending, "Ending");

}  // namespace mma

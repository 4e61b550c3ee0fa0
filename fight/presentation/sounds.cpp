#include "fight/presentation/sounds.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Sounds, "Sounds");

}  // namespace mma

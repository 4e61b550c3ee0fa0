/*
 * Only registers Moves for reflection; the component is plain data without behaviour.
 */
#include "foundation/moves.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Moves, "Moves");

}  // namespace mma

/*
 * Registers SkinScript without methods, as it only carries data.
 */
#include "foundation/skin_script.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(SkinScript, "SkinScript");

}  // namespace mma

#include "fight/ground/tackle.h"

#include "fight/strikes/controller.h"
#include "fight/strikes/touch_script.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Tackle, "Tackle");

}  // namespace mma

#include "fight/damage/health_script.h"

#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "foundation/play_single_audio.h"
#include "platform/media/audio_source.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mma {

MMA_COMPONENT(HealthScript, "HealthScript");

}  // namespace mma

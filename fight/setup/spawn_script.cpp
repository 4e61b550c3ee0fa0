#include "fight/setup/spawn_script.h"

#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/input_script.h"
#include "foundation/fighter_stats.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

// The set-up runs before every other component of the fight scene.
MMA_COMPONENT(SpawnScript, "SpawnScript").ExecutionOrder(-100);

}  // namespace mma

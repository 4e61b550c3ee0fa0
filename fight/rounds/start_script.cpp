#include "fight/rounds/start_script.h"

#include "fight/damage/health_script.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflect.h"

namespace mma {

void StartScript::Awake() { world().Get<FightRoundState>().BetweenTheRoundBool = false; }

MMA_COMPONENT(StartScript, "StartScript");

}  // namespace mma

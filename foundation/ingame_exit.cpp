/*
 * Each frame it polls for the back key's release and passes it on as a button click.
 */
#include "foundation/ingame_exit.h"

#include "foundation/back_key.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(IngameExit, "IngameExit");

void IngameExit::Update() {
    if (BackKeyReleased(world())) ClickButtonOn(gameObject());
}

}  // namespace mma

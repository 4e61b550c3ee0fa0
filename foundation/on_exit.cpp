/*
 * Polls each frame for the release, so holding the key down clicks nothing.
 */
#include "foundation/on_exit.h"

#include "foundation/back_key.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(OnExit, "OnExit");

void OnExit::Update() {
    if (BackKeyReleased(world())) ClickButtonOn(gameObject());
}

}  // namespace mma

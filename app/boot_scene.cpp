// The first scene until the game's own start-up scene exists.
#include "platform/core/world.h"

MMA_SCENE("Boot", [](mma::World&) {});

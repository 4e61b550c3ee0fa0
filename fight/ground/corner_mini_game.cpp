#include "fight/ground/corner_mini_game.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CornerMiniGame, "CornerMiniGame");

}  // namespace mma

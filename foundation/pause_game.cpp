/*
 * Stops and resumes the fight through the time scale alone; components that ignore the scale, such
 * as Move, keep going.
 */
#include "foundation/pause_game.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(pauseGame, "pauseGame").Method("PauseGame", &pauseGame::PauseGame).Method("ReturnGame", &pauseGame::ReturnGame);

void pauseGame::PauseGame() { time().timeScale = 0; }
void pauseGame::ReturnGame() { time().timeScale = 1; }

}  // namespace mma

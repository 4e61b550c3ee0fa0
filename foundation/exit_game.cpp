/*
 * Hands both requests straight to the world: one quits, the other loads the fight's scene by its
 * fixed name.
 */
#include "foundation/exit_game.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(EXITgame, "EXITgame").Method("ExitGame", &EXITgame::ExitGame).Method("RestartLevel", &EXITgame::RestartLevel);

void EXITgame::ExitGame() { world().Quit(); }

void EXITgame::RestartLevel() { world().LoadScene("Zorvat_GameScene"); }

}  // namespace mma

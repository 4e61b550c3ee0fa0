// The fight scene's builder, for scenes that are the fight with more on it (the tutorial) and for
// tests that set a scene value before the scene wakes.
#pragma once

namespace mma {
class World;
}

namespace mma::scenes {

// Builds "Zorvat_GameScene"'s objects into the scene being made.
void BuildFightScene(World& world);

}  // namespace mma::scenes

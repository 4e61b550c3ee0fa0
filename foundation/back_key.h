// Shared by the back-key components.
#pragma once

namespace mma {

class World;
class GameObject;

bool BackKeyReleased(World& world);
// Runs the click of the button on `target` (nothing when there is none).
void ClickButtonOn(GameObject* target);

}  // namespace mma

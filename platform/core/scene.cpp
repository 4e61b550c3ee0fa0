/*
 * Finds a scene's roots by scanning its whole object list, leaving out destroyed objects that are
 * still listed.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace mma {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : objects_)
        if (!go->IsDestroyed() && !go->transform()->parent()) roots.push_back(go);
    return roots;
}

}  // namespace mma

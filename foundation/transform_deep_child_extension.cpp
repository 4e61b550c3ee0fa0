/*
 * Finds a descendant by name in two passes over the children: the first compares names, the second
 * recurses, and each recursive call starts over one level down.
 */
#include "foundation/transform_deep_child_extension.h"

#include "platform/core/game_object.h"

namespace mma {

Transform* TransformDeepChildExtension::FindDeepChild(const Transform* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (Transform* child : aParent->children())
        if (child->gameObject()->name == aName) return child;
    for (Transform* child : aParent->children())
        if (Transform* found = FindDeepChild(child, aName)) return found;
    return nullptr;
}

}  // namespace mma

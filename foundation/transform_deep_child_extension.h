// Finding a named object anywhere under a model: the bones, "Mesh", "Shorts" and the head's children.
#pragma once

#include <string_view>

namespace mma {

class Transform;

class TransformDeepChildExtension {
public:
    // A direct child of that name (the first in child order) wins; otherwise each child's subtree is
    // searched in child order and the first hit is returned. So a match one level down beats a deeper
    // one inside an earlier sibling. Never `aParent` itself; null when nothing matches or no parent.
    static Transform* FindDeepChild(const Transform* aParent, std::string_view aName);
};

}  // namespace mma

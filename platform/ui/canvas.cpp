/*
 * Finds a canvas's outermost enclosing canvas through its transform parents.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Canvas, "Canvas");

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the top without stopping, since a later hit lies further out.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace mma

/*
 * Looks up a graphic's canvas and RectTransform afresh on each call, so no pointer is kept here.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace mma {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace mma

// The base of what a canvas draws: a colour and whether it catches touches.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Canvas* canvas() const;
    RectTransform* rectTransform() const;
};

}  // namespace mma

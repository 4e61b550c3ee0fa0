/*
 * Awake compares the screen's width-to-height ratio with 16:9 and, on a narrower screen,
 * multiplies position and local scale by one shared factor. BasePos and cam feed only a log line.
 */
#include "foundation/reposition_3d_object.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(RePosition3D_Object, "RePosition3D_Object");

void RePosition3D_Object::Awake() {
    if (BasePos && cam) {
        const float x = cam->WorldToScreenPoint(BasePos->position()).x;
        Debug().Log("target is " + FloatToText(x) + " pixels from the left");
    }
    const Screen& screen = world().screen();
    if (screen.height <= 0) return;
    const float d = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if ((16.0f / 9.0f) / d <= 1.0f) {
        Debug().Log("non tablet");
        return;
    }
    // A 1024 by 768 screen has d = 1.333, so k = 0.75.
    const float k = d * 9.0f / 16.0f;
    transform()->SetPosition(transform()->position() * k);
    transform()->localScale = transform()->localScale * k;
    Debug().Log("tablet");
}

}  // namespace mma

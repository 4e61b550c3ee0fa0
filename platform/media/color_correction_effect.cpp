/*
 * Finds the effect component on a camera object and sets its enabled flag; also registers the
 * component for reflection.
 */
#include "platform/media/color_correction_effect.h"

#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"

namespace mma {

void ColorCorrectionEffect::Switch(GameObject* camera, bool on) {
    if (!camera) return;
    if (auto* effect = camera->GetComponent<ColorCorrectionEffect>()) effect->enabled = on;
}

MMA_COMPONENT(ColorCorrectionEffect, "ColorCorrectionEffect");

}  // namespace mma

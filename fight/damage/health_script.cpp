#include "fight/damage/health_script.h"

#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "foundation/play_single_audio.h"
#include "platform/media/audio_source.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/text/format.h"

#include <algorithm>

namespace mma {

void HealthScript::UpdateLife() {
    life = std::min(StartLife, life + LifeFloat * DefenceValue);
    if (RectTransform* bar = My_LifeBar_Rect.get()) bar->sizeDelta.x = LifePointMultiplicator * life;
    if (Text* text = LifeText.get()) text->text = FormatFixed0(life);
}

void HealthScript::GetEnergy(float EnergyLoose) {
    energy = std::clamp(energy + EnergyLoose * (AIBool ? 1.5f : 1.9f), 0.0f, std::max(StartEnergy, 0.0f));
    StopEnergyRegenBool = true;
}

MMA_COMPONENT(HealthScript, "HealthScript")
    .Method("UpdateLife", &HealthScript::UpdateLife)
    .Method("GetEnergy", &HealthScript::GetEnergy);

}  // namespace mma

/*
 * Counts frame time and rolls once per interval to reveal the button.
 */
#include "fight/ground/random_ground.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

void RandomGround::Update() {
    RandomTimer += world().time().deltaTime;
    if (RandomTimer <= Interval) return;
    const int r = world().random().Range(1000, 100000);
    // A draw of 25000 scales to 25, so 30 percent shows it.
    if (RandomRangePercentage > static_cast<float>(r) / 1000)
        if (GameObject* button = GroundBtnGO.get()) button->SetActive(true);
    RandomTimer = 0;
}

MMA_COMPONENT(RandomGround, "RandomGround");

}  // namespace mma

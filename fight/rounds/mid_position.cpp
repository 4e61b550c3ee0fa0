/*
 * Counts the fighters inside the trigger by their tags, kept between 0 and 2 so that repeated or
 * unmatched contacts cannot push it further; StartScript::ResetIt regularly zeroes it for a
 * recount.
 */
#include "fight/rounds/mid_position.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {
bool IsFighter(Collider& other) {
    return other.gameObject()->CompareTag("Player1") || other.gameObject()->CompareTag("Player2");
}
}  // namespace

void MidPosition::OnTriggerEnter(Collider& other) {
    if (IsFighter(other) && PlayersInTheRing < 2) ++PlayersInTheRing;
}

void MidPosition::OnTriggerExit(Collider& other) {
    if (IsFighter(other) && PlayersInTheRing > 0) --PlayersInTheRing;
}

MMA_COMPONENT(MidPosition, "MidPosition");

}  // namespace mma

/*
 * Runs one endless sequence from Start that sets "IdleInt" on the fighter's animator, reading the
 * distance LookAtScript measures.
 */
#include "fight/body/idle_generator.h"

#include "fight/body/look_at_script.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/reflect/reflect.h"
#include "platform/sequence/sequence.h"

namespace mma {

namespace {
const int kIdleInt = Animator::StringToHash("IdleInt");
}  // namespace

void Idle_Generator::Start() { StartCoroutine(IdleLoop(), "IdleLoop"); }

Sequence Idle_Generator::IdleLoop() {
    Ref<Animator> animator = GetComponent<Animator>();
    Ref<LookAtScript> look = GetComponent<LookAtScript>();
    for (;;) {
        co_await Wait(2);
        // The wait stands above this, so a missing animator costs one check per round and never
        // spins.
        if (!animator) continue;
        int variant = 0;
        // Integer division picks the variant: a draw of 3712 gives 3, and one below 1000 gives 0,
        // the same as when the fighters are close.
        if (look && look->Distance > 2) variant = random().Range(0, 5000) / 1000;
        animator->SetInteger(kIdleInt, variant);
    }
}

MMA_COMPONENT(Idle_Generator, "Idle_Generator");

}  // namespace mma

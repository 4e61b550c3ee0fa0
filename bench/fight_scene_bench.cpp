// One frame of the fight scene with both fighters striking, facing and reacting: a fight must run
// thousands of times faster than real time headless, so a 60 Hz frame has to stay in the low
// microseconds.
#include <benchmark/benchmark.h>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

void BM_FightSceneFrame(benchmark::State& state) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    world.LoadScene("Zorvat_GameScene");
    world.ApplyPendingLoad();
    GameObject* p1 = world.Find("Player1");
    GameObject* p2 = world.Find("Player2");
    p2->transform()->SetPosition({0, 1.01f, -0.25f});
    world.RunFor(1.0f);
    Animator* a1 = p1->GetComponent<Animator>();
    Animator* a2 = p2->GetComponent<Animator>();
    const int attacks[] = {1, 4, 2, 5, 13, 15, 7, 10, 100, 3};
    int frame = 0, next = 0;
    for (auto _ : state) {
        if (frame++ % 45 == 0) {  // a strike about every 0.75 s from each side
            a1->SetInteger("Attack", attacks[next % 10]);
            a2->SetInteger("Attack", attacks[(next + 3) % 10]);
            ++next;
        }
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FightSceneFrame);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

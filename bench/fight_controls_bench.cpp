// Frames of the fight with the player's controls on: the stick held, a tap in the strike area now
// and then, strikes landing. Reports the heap allocations per frame in steady state, which should
// be none outside the strikes the taps start.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "fight/damage/health_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

struct ControlsFight {
    test::TempFolder data;
    World world{test::TestSettings(data.path())};
    explicit ControlsFight(bool controls) {
        world.LoadScene("Zorvat_GameScene");
        world.ApplyPendingLoad();
        GameObject* logic = world.Find("GameLogic");
        logic->GetComponent<Controller>()->enabled = controls;
        logic->GetComponent<TouchScript>()->enabled = controls;
        world.Find("Player2")->transform()->SetPosition({0, 1.01f, -0.25f});
        world.RunFor(1.0f);
    }
};

void BM_FightFrameWithControls(benchmark::State& state) {
    // 0: the controls off (the scene's own cost), 1: the stick held, 2: and a tap now and then.
    ControlsFight fight(state.range(0) > 0);
    Input& input = fight.world.Get<Input>();
    const bool taps = state.range(0) == 2;
    input.SetJoystick("Movement", {0.5f, 0}, true);
    fight.world.RunFrames(60);
    // The opponent takes the jabs for the whole run instead of being knocked out by them.
    HealthScript* opponent = fight.world.Find("Player2")->GetComponent<HealthScript>();
    long frames = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (taps && frames % 45 == 0) input.Tap(0, {1500, 600});
        opponent->life = opponent->StartLife;
        fight.world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FightFrameWithControls)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

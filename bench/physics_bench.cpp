// The physics step with many static boxes: 1000 and 10000 solid boxes on a grid and one dynamic
// sphere falling onto them, so the cost of the step shows how it grows with the colliders.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

void BM_StaticBoxes(benchmark::State& state) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    const int n = static_cast<int>(state.range(0));
    const int side = 100;
    for (int i = 0; i < n; ++i) {
        GameObject* go = world.CreateGameObject("Box");
        go->transform()->SetPosition({static_cast<float>(i % side) * 2, 0, static_cast<float>(i / side) * 2});
        go->AddComponent<BoxCollider>();
    }
    GameObject* ball = world.CreateGameObject("Ball");
    ball->transform()->SetPosition({10, 3, 10});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    world.RunFrames(120);  // landed and resting
    long long before = bench::allocations.load();
    for (auto _ : state) world.Step(1.0f / 50);  // one fixed step a frame
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StaticBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

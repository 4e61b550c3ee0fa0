// One animator on a controller of 40 parameters and 6 layers, setting 10 parameters a frame.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/bench_controller.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

void AnimatorFrame(benchmark::State& state, bool byId) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    auto* anim = world.CreateGameObject("Fighter")->AddComponent<Animator>();
    anim->SetController(bench::BenchController());
    bench::FrameParameters params;
    for (int i = 0; i < 120; ++i) {
        if (byId) params.SetById(*anim);
        else params.SetByName(*anim);
        anim->Advance(1.0f / 60);
    }
    long long before = bench::allocations.load();
    for (auto _ : state) {
        if (byId) params.SetById(*anim);
        else params.SetByName(*anim);
        anim->Advance(1.0f / 60);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
void BM_AnimatorFrameByName(benchmark::State& state) { AnimatorFrame(state, false); }
void BM_AnimatorFrameById(benchmark::State& state) { AnimatorFrame(state, true); }
BENCHMARK(BM_AnimatorFrameByName);
BENCHMARK(BM_AnimatorFrameById);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

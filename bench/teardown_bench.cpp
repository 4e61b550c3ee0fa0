// What destruction costs: unloading a scene of N objects (which should grow linearly with N), and
// a frame with nothing to destroy in a world holding many objects and templates (which should
// cost nothing for them).
#include <benchmark/benchmark.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

struct Part : Component {
    int hits = 0;
    void OnDestroy() override { ++hits; }
};
struct Idle : Component {};

void BuildCrowd(World& w, int n) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.CreateGameObject("o" + std::to_string(i));
        go->AddComponent<Part>();
        go->AddComponent<Idle>();
    }
}

void BM_UnloadScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    world.RegisterScene("Crowd", [n](World& w) { BuildCrowd(w, n); });
    world.RegisterScene("Empty", [](World& w) { w.CreateGameObject("nothing"); });
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadScene("Crowd");
        world.ApplyPendingLoad();
        state.ResumeTiming();
        world.LoadScene("Empty");
        world.ApplyPendingLoad();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

// Destroying N objects of a running scene in one frame.
void BM_DestroyInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    std::vector<GameObject*> made;
    for (auto _ : state) {
        state.PauseTiming();
        made.clear();
        for (int i = 0; i < n; ++i) {
            GameObject* go = world.CreateGameObject("o");
            go->AddComponent<Part>();
            made.push_back(go);
        }
        world.Step(1.0f / 60);
        state.ResumeTiming();
        for (GameObject* go : made) world.Destroy(go);
        world.Step(1.0f / 60);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

// A frame that destroys nothing, in a world with 1000 objects and 200 templates of 30 parts each
// (the shape of a game once every fighter was listed).
void BM_FrameWithNothingToDestroy(benchmark::State& state) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    BuildCrowd(world, 1000);
    for (int t = 0; t < 200; ++t) {
        GameObject* root = world.CreateTemplate("T" + std::to_string(t));
        for (int p = 0; p < 30; ++p) world.CreateGameObject("p", root->transform())->AddComponent<Idle>();
    }
    world.RunFrames(2);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithNothingToDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

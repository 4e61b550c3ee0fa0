// One frame of a busy scene: 100 objects with 3 trivial components each and 10 running sequences.
#include <benchmark/benchmark.h>

#include "platform/sequence/sequence.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// The angle grows by the frame's time, a minimal per-frame Update to pay for.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};
struct Mover : Component {
    void FixedUpdate() override { transform()->localPosition.x += 0.01f; }
};
struct Watcher : Component {
    int frames = 0;
    void LateUpdate() override { ++frames; }
    // Never finishes: each resume only waits for the next frame, so a running Tick costs little
    // beyond the sequence machinery itself.
    Sequence Tick() {
        for (;;) co_await NextFrame();
    }
};

void BM_WorldFrame(benchmark::State& state) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    for (int i = 0; i < 100; ++i) {
        GameObject* go = world.CreateGameObject("o" + std::to_string(i));
        go->AddComponent<Spinner>();
        go->AddComponent<Mover>();
        auto* w = go->AddComponent<Watcher>();
        // True for i = 0, 10 and so on up to 90, so ten of the hundred watchers run a sequence.
        if (i % 10 == 0) w->StartCoroutine(w->Tick());
    }
    // Two untimed frames keep first-frame work out of the measured loop.
    world.RunFrames(2);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

// Frames of a fight in the window: the game's step, the scene and the UI drawn, the frame shown
// and waited for. Needs a display; under the software renderer run it as
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_window
// The target is 60 frames a second: under 16.7 ms a frame with the step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/autopilot.h"
#include "platform/core/world.h"
#include "platform/desktop/desktop_window.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

void BM_WindowFightFrame(benchmark::State& state) {
    if (!desktop::DesktopWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    test::TempFolder data;
    Settings settings = test::TestSettings(data.path());
    World world(settings);
    desktop::DesktopWindow window(world);
    desktop::WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The autopilot plays into a fight and keeps it going while the frames are timed.
    world.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    world.LoadScene("Intro");
    constexpr float kFrame = 1.0f / 60;
    for (int i = 0; i < 12 * 60; ++i) {
        window.PumpEvents(kFrame);
        world.Step(kFrame);
    }
    if (world.activeScene().name() != "Zorvat_GameScene") {
        state.SkipWithError("the autopilot did not reach the fight");
        return;
    }
    // Parts of a frame, to tell where its time goes: 0 all, 1 the step alone, 2 the drawing alone,
    // 3 the drawing without showing it.
    const int part = static_cast<int>(state.range(2));
    for (auto _ : state) {
        window.PumpEvents(kFrame);
        if (part != 2) world.Step(kFrame);
        if (part == 1) continue;
        window.Render();
        if (part != 3) window.Present();
        window.Finish();
    }
    // Seconds over thousandths of the frames: milliseconds a frame.
    state.counters["ms_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowFightFrame)
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 2})
    ->Args({1280, 720, 3})
    ->Args({320, 180, 2})
    ->ArgNames({"width", "height", "part"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

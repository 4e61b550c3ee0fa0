// One whole quick fight at 60 frames a second, as fast as the machine allows: the fight scene's
// load, three rounds or a finish between the autopilot and the opponent logic, and the results
// board. The fight's frames are timed apart from the load.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "app/autopilot.h"
#include "bench/alloc_counter.h"
#include "fight/ending/ending.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using Clock = std::chrono::steady_clock;

void BM_WholeFight(benchmark::State& state) {
    double fightSeconds = 0, loadSeconds = 0, firstLoadSeconds = -1;
    long long frames = 0, allocs = 0, steadyAllocs = 0, steadyFrames = 0;
    for (auto _ : state) {
        test::TempFolder data;
        World world(test::TestSettings(data.path()));
        world.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
        WriteGameMode(world, "QuickFight");
        world.Get<PrefsStore>().SetString("Player1", "Pallo");
        world.Get<PrefsStore>().SetString("Player2", "Joaquin");

        auto t0 = Clock::now();
        world.LoadScene(kFightSceneName);
        world.ApplyPendingLoad();
        auto t1 = Clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        if (firstLoadSeconds < 0) firstLoadSeconds = std::chrono::duration<double>(t1 - t0).count();

        Ending* ending = world.FindObjectOfType<Ending>(true);
        Ref<GameObject> board = ending ? ending->WinboardGO : Ref<GameObject>();
        const long long a0 = bench::allocations.load();
        long long n = 0;
        // Until the board has shown its payouts for five seconds (or an hour of play, at most).
        long long boardFrames = 0;
        // The steady state: from ten seconds in until the board shows (the fight may end sooner
        // than a minute in, so a fixed window could hold no frames at all).
        constexpr long long kSteadyFrom = 600;
        long long steadyAt = -1;
        auto closeSteady = [&] {
            if (steadyAt < 0) return;
            steadyAllocs += bench::allocations.load() - steadyAt;
            steadyFrames += n - kSteadyFrom;
            steadyAt = -1;
        };
        while (n < 60LL * 3600 && boardFrames < 300 && world.activeScene().name() == kFightSceneName) {
            if (n == kSteadyFrom) steadyAt = bench::allocations.load();
            world.Step(1.0f / 60);
            ++n;
            if (board && board->activeInHierarchy()) {
                if (boardFrames == 0) closeSteady();
                ++boardFrames;
            }
        }
        closeSteady();
        auto t2 = Clock::now();
        allocs += bench::allocations.load() - a0;
        fightSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += n;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double perFrame = fightSeconds / static_cast<double>(frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["x_real_time"] = (1.0 / 60) / perFrame;
    state.counters["load_ms"] = loadSeconds * 1e3 / static_cast<double>(state.iterations());
    // The process's first load reads every content file; later ones (each in a new world) reuse
    // what a process keeps.
    state.counters["first_load_ms"] = firstLoadSeconds * 1e3;
    if (state.iterations() > 1)
        state.counters["later_load_ms"] =
            (loadSeconds - firstLoadSeconds) * 1e3 / static_cast<double>(state.iterations() - 1);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames) / static_cast<double>(state.iterations());
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeFight)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

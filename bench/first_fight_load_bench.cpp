// The fight scene's first load as a player meets it: the main menu is up (its scene loaded and a
// second of its frames run, in the same world) when the quick fight loads the fight. A process
// loads the fight for the first time only once, so this program times that one load; the whole
// fight's benchmark times it in a process that has loaded nothing before.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using Clock = std::chrono::steady_clock;

long FreshPages() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_FirstFightLoadFromTheMenu(benchmark::State& state) {
    for (auto _ : state) {
        test::TempFolder data;
        World world(test::TestSettings(data.path()));
        world.LoadScene("MainMenu");
        world.ApplyPendingLoad();
        world.RunFrames(60, 1.0f / 60);
        // What the menu's quick fight writes, with the bench's own pair.
        WriteGameMode(world, "QuickFight");
        world.Get<PrefsStore>().SetString("Player1", "Pallo");
        world.Get<PrefsStore>().SetString("Player2", "Joaquin");

        const long pages = FreshPages();
        const auto t0 = Clock::now();
        world.LoadScene(kFightSceneName);
        world.ApplyPendingLoad();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.counters["load_ms"] = std::chrono::duration<double>(t1 - t0).count() * 1e3;
        state.counters["fresh_pages"] = static_cast<double>(FreshPages() - pages);
        if (world.activeScene().name() != kFightSceneName) state.SkipWithError("the fight scene did not load");
    }
}
BENCHMARK(BM_FirstFightLoadFromTheMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

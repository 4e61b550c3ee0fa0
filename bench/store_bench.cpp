// One write and one read of each store, on a database holding a few fighters' worth of saves.
// Screens write keys on every button press, so each must stay well under 50 microseconds.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// A world on a fresh data folder with about as many values as a played game keeps.
struct StoreWorld {
    test::TempFolder data;
    World world{test::TestSettings(data.path())};

    StoreWorld() {
        auto& saves = world.Get<SaveStore>();
        auto& prefs = world.Get<PrefsStore>();
        for (const char* fighter : {"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter", "My_Multiplayer_Fighter"}) {
            for (int tag = 0; tag < 32; ++tag)
                saves.SaveFloat(std::string(fighter) + ".txt?tag=Tag" + std::to_string(tag), static_cast<float>(tag));
            saves.SaveString("ALL_MY_FIGHTERS.txt?tag=" + std::string(fighter), fighter);
        }
        for (int item = 0; item < 200; ++item)
            saves.SaveString("ALL_MY_GLOVES.txt?tag=Gloves" + std::to_string(item), "Gloves" + std::to_string(item));
        for (int key = 0; key < 50; ++key) prefs.SetInt("Key" + std::to_string(key), key);
        world.Get<PlainPrefs>().SetString("MenuScene", "MainMenu");
    }
};

void BM_PrefsStoreSetInt(benchmark::State& state) {
    StoreWorld w;
    auto& prefs = w.world.Get<PrefsStore>();
    int gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.SetInt("Gold", ++gold));
}

void BM_PrefsStoreGetInt(benchmark::State& state) {
    StoreWorld w;
    auto& prefs = w.world.Get<PrefsStore>();
    prefs.SetInt("Gold", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Gold"));
}

void BM_PlainPrefsSetString(benchmark::State& state) {
    StoreWorld w;
    auto& plain = w.world.Get<PlainPrefs>();
    bool flip = false;
    for (auto _ : state) benchmark::DoNotOptimize(plain.SetString("MenuScene", (flip = !flip) ? "MainMenu" : "Club"));
}

void BM_PlainPrefsGetString(benchmark::State& state) {
    StoreWorld w;
    auto& plain = w.world.Get<PlainPrefs>();
    for (auto _ : state) benchmark::DoNotOptimize(plain.GetString("MenuScene"));
}

void BM_SaveStoreSaveFloat(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    float health = 0;
    for (auto _ : state) benchmark::DoNotOptimize(saves.SaveFloat("My_LW_Fighter.txt?tag=Health", health += 0.5f));
}

void BM_SaveStoreLoadFloat(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    saves.SaveFloat("My_LW_Fighter.txt?tag=Health", 85.5f);
    for (auto _ : state) benchmark::DoNotOptimize(saves.LoadFloat("My_LW_Fighter.txt?tag=Health"));
}

void BM_SaveStoreExistsFile(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    for (auto _ : state) benchmark::DoNotOptimize(saves.Exists("ALL_MY_GLOVES.txt"));
}

// Medians over repetitions: one slow checkpoint of the WAL must not hide the usual cost.
#define MMA_STORE_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)
MMA_STORE_BENCH(BM_PrefsStoreSetInt);
MMA_STORE_BENCH(BM_PrefsStoreGetInt);
MMA_STORE_BENCH(BM_PlainPrefsSetString);
MMA_STORE_BENCH(BM_PlainPrefsGetString);
MMA_STORE_BENCH(BM_SaveStoreSaveFloat);
MMA_STORE_BENCH(BM_SaveStoreLoadFloat);
MMA_STORE_BENCH(BM_SaveStoreExistsFile);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

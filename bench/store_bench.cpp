// The stores' writes and reads, on a database holding a few fighters' worth of saves.
//
// Writes are timed one by one, with a frame of the world between them (the checkpoint runs there,
// never inside a write), and reported as the median, the 99.9th percentile and the worst of
// 100000 single writes: a write that stalls a frame must show, not vanish in a mean. Targets:
// median under 12 us, 99.9th percentile under 200 us, worst under 2 ms.
//
// A whole fighter record (31 tags) is timed written as one group and written one commit per tag.
// Target: the group under 60 us median, at least 5 times faster than one commit per tag.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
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
        world.Step(1.0f / 60);
    }
};

// Times `write` once per iteration, a frame of the world after each, and reports the spread.
void TimeEachWrite(benchmark::State& state, World& world, const std::function<void(int)>& write) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    double worstFrame = 0;  // the frame that ran a checkpoint, not a write
    for (auto _ : state) {
        const auto begin = Clock::now();
        write(n++);
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
        const auto frameBegin = Clock::now();
        world.Step(1.0f / 60);
        worstFrame = std::max(worstFrame, std::chrono::duration<double>(Clock::now() - frameBegin).count() * 1e6);
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["worst_us"] = us.back();
    state.counters["worst_frame_us"] = worstFrame;
}

constexpr int kSingleWrites = 100000;

void BM_PrefsStoreSetInt(benchmark::State& state) {
    StoreWorld w;
    auto& prefs = w.world.Get<PrefsStore>();
    TimeEachWrite(state, w.world, [&](int n) { benchmark::DoNotOptimize(prefs.SetInt("Gold", n)); });
}

void BM_PlainPrefsSetString(benchmark::State& state) {
    StoreWorld w;
    auto& plain = w.world.Get<PlainPrefs>();
    TimeEachWrite(state, w.world,
                  [&](int n) { benchmark::DoNotOptimize(plain.SetString("MenuScene", n % 2 ? "MainMenu" : "Career")); });
}

void BM_SaveStoreSaveFloat(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    TimeEachWrite(state, w.world, [&](int n) {
        benchmark::DoNotOptimize(saves.SaveFloat("My_LW_Fighter.txt?tag=Health", static_cast<float>(n) * 0.5f));
    });
}

// The tags of a full record, as the record writer stores them, each by its own save call.
void WriteRecordTags(SaveStore& saves, int n) {
    const std::string prefix = "Pallo.txt?tag=";
    for (const auto& tag : FighterRecord::kTags) {
        const std::string address = prefix + std::string(tag.name);
        switch (tag.type) {
            case FighterRecord::TagType::Text: saves.SaveString(address, "Value" + std::to_string(n)); break;
            case FighterRecord::TagType::Int: saves.SaveInt(address, n); break;
            case FighterRecord::TagType::Float: saves.SaveFloat(address, static_cast<float>(n)); break;
            case FighterRecord::TagType::Bool: saves.SaveBool(address, n % 2 == 0); break;
            case FighterRecord::TagType::Enum: saves.SaveEnum(address, FighterStats::HairColor::Orange); break;
        }
    }
}

void BM_RecordOneCommitPerTag(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    TimeEachWrite(state, w.world, [&](int n) { WriteRecordTags(saves, n); });
}

void BM_RecordGrouped(benchmark::State& state) {
    StoreWorld w;
    auto& saves = w.world.Get<SaveStore>();
    TimeEachWrite(state, w.world, [&](int n) {
        StoreGroup group(w.world);
        WriteRecordTags(saves, n);
        benchmark::DoNotOptimize(group.Commit());
    });
}

// The record writer itself (grouped), with its derivations.
void BM_FighterRecordWrite(benchmark::State& state) {
    StoreWorld w;
    auto* fighter = w.world.CreateGameObject("Fighter")->AddComponent<FighterStats>();
    fighter->Name = "Pallo";
    TimeEachWrite(state, w.world, [&](int n) {
        fighter->Health = static_cast<float>(n);
        benchmark::DoNotOptimize(FighterRecord::Write(w.world, *fighter, "Pallo", RecordWriter::Store_Fighter, true));
    });
}

void BM_PrefsStoreGetInt(benchmark::State& state) {
    StoreWorld w;
    auto& prefs = w.world.Get<PrefsStore>();
    prefs.SetInt("Gold", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Gold"));
}

void BM_PlainPrefsGetString(benchmark::State& state) {
    StoreWorld w;
    auto& plain = w.world.Get<PlainPrefs>();
    for (auto _ : state) benchmark::DoNotOptimize(plain.GetString("MenuScene"));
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

#define MMA_STORE_WRITES(fn, n) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(n)
MMA_STORE_WRITES(BM_PrefsStoreSetInt, kSingleWrites);
MMA_STORE_WRITES(BM_PlainPrefsSetString, kSingleWrites);
MMA_STORE_WRITES(BM_SaveStoreSaveFloat, kSingleWrites);
MMA_STORE_WRITES(BM_RecordOneCommitPerTag, 3000);
MMA_STORE_WRITES(BM_RecordGrouped, 10000);
MMA_STORE_WRITES(BM_FighterRecordWrite, 10000);

#define MMA_STORE_READS(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
MMA_STORE_READS(BM_PrefsStoreGetInt);
MMA_STORE_READS(BM_PlainPrefsGetString);
MMA_STORE_READS(BM_SaveStoreLoadFloat);
MMA_STORE_READS(BM_SaveStoreExistsFile);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

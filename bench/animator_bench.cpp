// One animator on a controller of 40 parameters and 6 layers, setting 10 parameters a frame; and
// the two fighters' poses on the game's own controller, as a window that draws them samples them.
#include <benchmark/benchmark.h>

#include "platform/core/resources.h"
#include "platform/core/transform.h"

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

// The fighters' skeleton as the game builds it: every bone at its root.
constexpr const char* kBones[][2] = {
    {"Bip001", ""}, {"Bip001 Pelvis", "Bip001"}, {"Bip001 Spine", "Bip001 Pelvis"},
    {"Bip001 Spine1", "Bip001 Spine"}, {"Bip001 Neck", "Bip001 Spine1"}, {"Bip001 Head", "Bip001 Neck"},
    {"Bip001 HeadNub", "Bip001 Head"}, {"Bip001 L Clavicle", "Bip001 Neck"},
    {"Bip001 L UpperArm", "Bip001 L Clavicle"}, {"Bip001 L Forearm", "Bip001 L UpperArm"},
    {"Bip001 L Hand", "Bip001 L Forearm"}, {"Bip001 R Clavicle", "Bip001 Neck"},
    {"Bip001 R UpperArm", "Bip001 R Clavicle"}, {"Bip001 R Forearm", "Bip001 R UpperArm"},
    {"Bip001 R Hand", "Bip001 R Forearm"}, {"Bip001 L Thigh", "Bip001 Pelvis"}, {"Bip001 L Calf", "Bip001 L Thigh"},
    {"Bip001 L Foot", "Bip001 L Calf"}, {"Bip001 R Thigh", "Bip001 Pelvis"}, {"Bip001 R Calf", "Bip001 R Thigh"},
    {"Bip001 R Foot", "Bip001 R Calf"}, {"Bip001 Footsteps", "Bip001"}};

// Two fighters, one walking while it jabs and blocks, the other walking while it goes down in a
// takedown: the pose step of one frame for both (states and times held, since the cost of a pose
// does not depend on them).
void BM_PoseSamplingTwoFighters(benchmark::State& state) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    Animator::SetPoseSampling(true);  // before the load: the poses are read only then
    auto* controller = world.Get<Resources>().Load<AnimatorController>("NewBoxerAC 1");
    if (!controller || controller->data()->poseBones.empty()) {
        Animator::SetPoseSampling(false);
        state.SkipWithError("no fighter controller in the content");
        return;
    }
    Animator* fighters[2];
    for (int f = 0; f < 2; ++f) {
        GameObject* root = world.CreateGameObject(f ? "Player2" : "Player1");
        std::vector<std::pair<std::string, Transform*>> made;
        for (const auto& bone : kBones) {
            Transform* parent = root->transform();
            for (auto& [name, t] : made)
                if (name == bone[1]) parent = t;
            made.emplace_back(bone[0], world.CreateGameObject(bone[0], parent)->transform());
        }
        fighters[f] = root->AddComponent<Animator>();
        fighters[f]->SetController(controller);
    }
    fighters[0]->Play("WalkForward", 0, 0.3f);
    fighters[0]->Play("RightJab", 2, 0.4f);
    fighters[0]->Play("Block", 6, 0.5f);
    fighters[1]->Play("WalkForward", 0, 0.6f);
    fighters[1]->Play("SlamDefender", 5, 0.5f);
    for (Animator* a : fighters) a->SamplePose();
    long long before = bench::allocations.load();
    for (auto _ : state)
        for (Animator* a : fighters) a->SamplePose();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    Animator::SetPoseSampling(false);
}
BENCHMARK(BM_PoseSamplingTwoFighters);

// What a fight pays once for its fighters' controller: headless (0), and with the poses (1).
void BM_FighterControllerLoad(benchmark::State& state) {
    test::TempFolder data;
    Animator::SetPoseSampling(state.range(0) != 0);
    for (auto _ : state) {
        World world(test::TestSettings(data.path()));
        benchmark::DoNotOptimize(world.Get<Resources>().Load<AnimatorController>("NewBoxerAC 1"));
    }
    Animator::SetPoseSampling(false);
}
BENCHMARK(BM_FighterControllerLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

// A fight-shaped frame: every fighter template loaded, two fighters made from their templates and
// dressed for the fight, each with its animator on a 40-parameter, 6-layer controller (10
// parameters set a frame) and seven trigger boxes on its limbs and body under a kinematic body.
// Once with the fighters apart, once with every box of one touching every box of the other.
#include <array>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/bench_controller.h"
#include "foundation/fighter_dressing.h"
#include "foundation/fighter_model.h"
#include "foundation/fighter_stats.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Hears the contacts of a fighter's boxes, as the fight's damage code will.
class HitCounter : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

constexpr std::array<std::string_view, 7> kBoxBones{"Bip001 L Hand", "Bip001 R Hand", "Bip001 L Foot",
                                                    "Bip001 R Foot", "Bip001 Head",   "Bip001 Spine1",
                                                    "Bip001 Pelvis"};

struct Fighter {
    Animator* animator = nullptr;
    HitCounter* hits = nullptr;
};

Fighter MakeFighter(World& world, GameObject* fighterTemplate, float x, float boxSize) {
    GameObject* root = world.Instantiate(fighterTemplate);
    root->transform()->SetPosition({x, 0, 0});
    auto* stats = root->GetComponent<FighterStats>();
    Transform* mesh = TransformDeepChildExtension::FindDeepChild(root->transform(), kBodyMeshObject);
    ChangeTextures(world, mesh->gameObject()->GetComponent<SkinnedMeshRenderer>(), *stats, root,
                   DressingMember::SpawnScript);
    root->AddComponent<Rigidbody>()->isKinematic = true;
    Fighter f;
    f.hits = root->AddComponent<HitCounter>();
    f.animator = root->GetComponent<Animator>();
    f.animator->SetController(bench::BenchController());
    for (std::size_t i = 0; i < kBoxBones.size(); ++i) {
        Transform* bone = TransformDeepChildExtension::FindDeepChild(root->transform(), kBoxBones[i]);
        bone->localPosition = {0, 0.25f * static_cast<float>(i), 0};
        auto* box = bone->gameObject()->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3::one() * boxSize;
    }
    return f;
}

void FightFrame(benchmark::State& state, bool touching, bool byId) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    auto& resources = world.Get<Resources>();
    std::vector<GameObject*> fighters = resources.LoadAll<GameObject>("Fighters");
    if (fighters.size() < 2) {
        state.SkipWithError("no fighter templates");
        return;
    }
    // Apart: 4 m between them, boxes of 20 cm. Touching: one place, boxes of 4 m.
    float half = touching ? 0.0f : 2.0f;
    float size = touching ? 4.0f : 0.2f;
    Fighter a = MakeFighter(world, fighters[0], -half, size);
    Fighter b = MakeFighter(world, fighters[1], half, size);
    bench::FrameParameters pa, pb;
    auto frame = [&] {
        if (byId) {
            pa.SetById(*a.animator);
            pb.SetById(*b.animator);
        } else {
            pa.SetByName(*a.animator);
            pb.SetByName(*b.animator);
        }
        world.Step(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) frame();
    long long before = bench::allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["stays/frame"] = static_cast<double>(a.hits->stays) / static_cast<double>(state.iterations() + 120);
}

// The parameters set by name, as before ids existed, and by the ids a fight keeps.
void BM_FightFrameApart(benchmark::State& state) { FightFrame(state, false, false); }
void BM_FightFrameTouching(benchmark::State& state) { FightFrame(state, true, false); }
void BM_FightFrameApartById(benchmark::State& state) { FightFrame(state, false, true); }
void BM_FightFrameTouchingById(benchmark::State& state) { FightFrame(state, true, true); }
BENCHMARK(BM_FightFrameApart);
BENCHMARK(BM_FightFrameTouching);
BENCHMARK(BM_FightFrameApartById);
BENCHMARK(BM_FightFrameTouchingById);

}  // namespace
}  // namespace mma

BENCHMARK_MAIN();

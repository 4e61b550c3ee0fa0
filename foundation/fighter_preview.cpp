/*
 * Swaps the body model shown under a screen's anchor for that of another fighter. The new body is
 * instantiated on its own at the anchor's place, scaled, dressed and given its animations, and
 * only then hung under the anchor. `previous` carries the shown model from one call to the next,
 * so the caller has to keep it.
 */
#include "foundation/fighter_preview.h"

#include "foundation/fighter_model.h"
#include "foundation/fighter_stats.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/anim/animator.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace mma {

// Only y follows the height: 180 gives about 29.59 there, while x and z stay 30.
Vector3 PreviewAnchorScale(int height) { return {30, static_cast<float>(height) * 0.16438356f, 30}; }

void ShowPreviewModel(World& world, GameObject& anchor, FighterStats& fighter, Ref<GameObject>& previous,
                      Vector3 modelScale, DressingMember member) {
    Transform* at = anchor.transform();
    at->localScale = PreviewAnchorScale(fighter.Height);
    // The old model goes before the new one is looked up, so a failed lookup leaves the anchor
    // empty.
    if (previous) world.Destroy(previous.get());
    previous = nullptr;

    auto& resources = world.Get<Resources>();
    const std::string path = "PrefabMeshes/" + fighter.Prefab_MeshName;
    // The slash test comes first, so a name leading into a subfolder is never looked up.
    GameObject* body = fighter.Prefab_MeshName.find('/') == std::string::npos && resources.Exists(path)
                           ? resources.Load<GameObject>(path)
                           : nullptr;
    if (!body) {
        world.Debug().LogWarning("No body model '" + fighter.Prefab_MeshName + "' for " + fighter.Name);
        return;
    }
    GameObject* model = world.Instantiate(body, at->position(), at->rotation());
    previous = model;
    model->transform()->localScale = modelScale;
    Transform* mesh = TransformDeepChildExtension::FindDeepChild(model->transform(), kBodyMeshObject);
    SkinnedMeshRenderer* skinned = mesh ? mesh->gameObject()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    ChangeTextures(world, skinned, fighter, model, member);
    if (auto* animator = model->GetComponent<Animator>()) {
        animator->SetController(kSelectionController);
        animator->enabled = true;
    }
    // Under the anchor the model keeps its world scale too.
    const Vector3 worldScale = model->transform()->lossyScale();
    model->transform()->SetParent(at, true);
    const Vector3 parent = at->lossyScale();
    // World scale 15 under a parent of 30 gives 0.5; a zero parent axis keeps the world value
    // instead of dividing by zero.
    auto keep = [](float w, float p) { return p != 0 ? w / p : w; };
    model->transform()->localScale = {keep(worldScale.x, parent.x), keep(worldScale.y, parent.y),
                                      keep(worldScale.z, parent.z)};
    if (auto* animator = anchor.GetComponent<Animator>()) animator->Rebind();
}

}  // namespace mma

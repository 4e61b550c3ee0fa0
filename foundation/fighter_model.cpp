/*
 * Builds a fighter's object tree under a root: bones, hidden hair and beard items, a skinned body
 * and skinned shorts. BuildFighterBody is the prefab entry and BuildFighterModel does the work, so
 * another builder can call it with its own values. Bones come first because the head items hang on
 * one of them. The object names and material slots used here are the ones that ChangeTextures
 * relies on.
 */
#include "foundation/fighter_model.h"

#include <map>
#include <set>
#include <string>

#include "foundation/skin_script.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_filter.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace mma {

namespace {

// Unknown keys are reported last, after BuildFighterModel has asked for the ones it uses.
void BuildFighterBody(World& world, GameObject& root, const Json& json) {
    TemplateValues values(world, root, json);
    BuildFighterModel(world, root, values);
    values.ReportUnknownKeys();
}

// A model asset when the content has it; quiet otherwise, since a content folder made for a test
// holds no models and the renderers then simply have nothing to draw.
template <class T>
T* ModelAsset(World& world, const std::string& name) {
    auto& resources = world.Get<Resources>();
    const std::string path = std::string(kModelsFolder) + "/" + name;
    if (!resources.Exists(path)) return nullptr;
    if constexpr (std::is_same_v<T, Material>)
        return LoadMaterial(world, path);
    else
        return resources.Load<T>(path);
}

void SetMaterials(Renderer& renderer, std::initializer_list<Material*> materials) {
    std::vector<Material*> slots;
    // One null leaves the renderer's materials untouched. Otherwise a missing body material would
    // put the gloves material in slot 0, where the dressing sets the skin.
    for (Material* m : materials) {
        if (!m) return;  // a slot without its material would move the later ones down
        slots.push_back(m);
    }
    renderer.SetSharedMaterials(slots);
}

// The hair and beard items' names, hairs first, each once.
std::vector<std::string> HeadItemNames(World& world) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const char* folder : {"HairsPrefab", "BeardsPrefab"})
        for (SkinScript* item : world.Get<Resources>().LoadAll<SkinScript>(folder))
            if (!item->NameString.empty() && seen.insert(item->NameString).second) names.push_back(item->NameString);
    return names;
}

void AddHeadChild(World& world, Transform& head, const std::string& name, Material* hairMaterial) {
    GameObject* child = world.CreateGameObject(name, &head);
    child->SetActive(false);  // the dressing shows the chosen ones
    Mesh* own = ModelAsset<Mesh>(world, "Head/" + name);
    // Shape weights need a skinned renderer, which is why a mesh with shapes takes this path. A
    // mesh without shapes, or no mesh of that name, gets a plain renderer, the latter with the
    // shared Hair mesh.
    if (own && own->blendShapeCount > 0) {
        auto* skinned = child->AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(own);
        SetMaterials(*skinned, {hairMaterial});
        return;
    }
    child->AddComponent<MeshFilter>()->sharedMesh = own ? own : ModelAsset<Mesh>(world, "Hair");
    SetMaterials(*child->AddComponent<MeshRenderer>(), {hairMaterial});
}

}  // namespace

void BuildFighterModel(World& world, GameObject& root, TemplateValues& values) {
    std::string bodyMesh = "Base";
    // Remembered so that only a name given in the template causes a warning; a missing default
    // Base is passed over quietly.
    const bool bodyMeshTold = values.Has("BodyMesh");
    values.Read("BodyMesh", bodyMesh);

    root.AddComponent<Animator>();

    std::map<std::string_view, Transform*> bones;
    for (const ModelBone& bone : kModelBones) {
        // kModelBones must list a parent before its children, since bones.at throws for a name not
        // yet created. An empty parent hangs the bone on the root.
        Transform* parent = bone.parent.empty() ? root.transform() : bones.at(bone.parent);
        bones[bone.name] = world.CreateGameObject(std::string(bone.name), parent)->transform();
    }
    Material* hair = ModelAsset<Material>(world, "Hair Material");
    for (const std::string& name : HeadItemNames(world))
        if (name != kHeadNub) AddHeadChild(world, *bones.at(kHeadBone), name, hair);

    auto* body = world.CreateGameObject(std::string(kBodyMeshObject), root.transform())
                     ->AddComponent<SkinnedMeshRenderer>();
    Mesh* mesh = ModelAsset<Mesh>(world, bodyMesh);
    if (!mesh && bodyMeshTold) values.Warn("BodyMesh names '" + bodyMesh + "', which is no mesh of Models");
    body->SetSharedMesh(mesh);
    // Slot 0 is the skin and slot 1 the gloves, the order in which the dressing addresses them.
    SetMaterials(*body, {ModelAsset<Material>(world, "Body Material"), ModelAsset<Material>(world, "Gloves Material")});
    if (world.Get<Resources>().Exists(kFaceController))
        body->gameObject()->AddComponent<Animator>()->SetController(std::string(kFaceController));

    auto* shorts = world.CreateGameObject(std::string(kShortsObject), root.transform())
                       ->AddComponent<SkinnedMeshRenderer>();
    shorts->SetSharedMesh(ModelAsset<Mesh>(world, "Shorts"));
    SetMaterials(*shorts, {ModelAsset<Material>(world, "Shorts Material")});
}

MMA_PREFAB("FighterBody", BuildFighterBody);

}  // namespace mma

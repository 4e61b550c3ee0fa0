/*
 * Applies one fighter's stats to a body model, with a table row deciding which steps run and how.
 * ChangeTextures finds the row and runs a Dresser for the length of the call. Run sets the body
 * textures and shapes first, then stops for a stock body; for the others it goes on to gloves,
 * head items and shorts. The head and the shorts are searched for by the names kHeadBone and
 * kShortsObject, so the model must use those names, and missing objects, renderers or material
 * slots are skipped.
 */
#include "foundation/fighter_dressing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/fighter_model.h"
#include "foundation/fighter_stats.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/world.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/text/format.h"

namespace mma {

namespace {

enum class Skin { SkinName, SaveName };
enum class BodyBlends { None, FatMuscle, FatMuscleAfroChinese };  // shapes 2, 3 (and 5, 6)
enum class BeardBlend { None, WoodOrGar1, Wood1, Wood2 };         // which beards take Fat, on which shape
// TwoPasses shows hair and then beard and leaves other children alone; OnePass goes over the
// children once and destroys the rest.
enum class Head { TwoPasses, OnePass };
// R the reference; V1 to V4 the variants; None leaves the shorts as modelled.
enum class Shorts { None, R, V1, V2, V3, V4 };

// What one member of the family does differently from the reference.
struct DressingRow {
    DressingMember member;
    Skin skin;
    bool tattoo;
    BodyBlends blends;
    bool hairSkinnedToo;   // the hair colour also goes to a skinned renderer
    bool beardSkinnedToo;  // the beard colour also goes to a skinned renderer
    BeardBlend beardBlend;
    Head head;
    Shorts shorts;
    bool logsBody;
};

using M = DressingMember;
// Rows are found by their member field, so their order is free. A member without a row gets a
// warning and no dressing, so a new enum value needs a row here.
constexpr DressingRow kMembers[] = {
    // member, skin, tattoo, body blends, hair colour on skinned, beard colour on skinned, beard blend,
    // head passes, shorts, logs the body values
    {M::Show_PrefabFighterVisual, Skin::SkinName, true, BodyBlends::FatMuscle, false, true, BeardBlend::WoodOrGar1,
     Head::TwoPasses, Shorts::R, false},
    {M::SelectionScene, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood2,
     Head::TwoPasses, Shorts::None, false},
    {M::ShowMultiplayerFighter, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood2,
     Head::TwoPasses, Shorts::None, false},
    {M::Show_Club_Fighters, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood2,
     Head::TwoPasses, Shorts::None, false},
    {M::ChallengeSelection, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood2,
     Head::TwoPasses, Shorts::None, false},
    {M::Career, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood2,
     Head::TwoPasses, Shorts::None, true},
    {M::Abillity_Script, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood1,
     Head::TwoPasses, Shorts::None, false},
    {M::Load_Career_Fighters, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood1,
     Head::TwoPasses, Shorts::None, false},
    {M::Moves_Custom, Skin::SkinName, true, BodyBlends::FatMuscle, true, true, BeardBlend::Wood1, Head::TwoPasses,
     Shorts::None, false},
    {M::Create_CustomizeCharacter, Skin::SkinName, false, BodyBlends::FatMuscle, false, true, BeardBlend::Wood1,
     Head::TwoPasses, Shorts::None, false},
    {M::Store_Fighter, Skin::SkinName, false, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::None,
     Head::TwoPasses, Shorts::None, false},
    {M::GroundMoves, Skin::SkinName, true, BodyBlends::FatMuscle, false, true, BeardBlend::WoodOrGar1, Head::TwoPasses,
     Shorts::V1, false},
    {M::CareerSelection, Skin::SkinName, true, BodyBlends::FatMuscle, false, true, BeardBlend::WoodOrGar1,
     Head::TwoPasses, Shorts::V2, false},
    {M::Show_Your_Fighter, Skin::SaveName, false, BodyBlends::None, false, false, BeardBlend::None, Head::TwoPasses,
     Shorts::V3, false},
    {M::SpawnScript, Skin::SkinName, true, BodyBlends::FatMuscleAfroChinese, true, true, BeardBlend::Wood1,
     Head::OnePass, Shorts::V4, false},
};

// Null for a value that names no member, which then dresses nothing.
const DressingRow* RowOf(DressingMember member) {
    auto it = std::find_if(std::begin(kMembers), std::end(kMembers),
                           [member](const DressingRow& r) { return r.member == member; });
    return it == std::end(kMembers) ? nullptr : &*it;
}

constexpr std::string_view kNotDestroy = "NotDestroy";
constexpr std::string_view kBeardWood = "Beard Wood";
constexpr std::string_view kBeardGar = "BeardGar";

// "Base" and "BasePants" have the blend shapes; the empty name keeps the template's own dressable body.
bool HasBodyBlends(const FighterStats& f) { return f.Prefab_MeshName == "Base" || f.Prefab_MeshName == "BasePants"; }
// The empty name passes here but not in HasBodyBlends, so such a body gets gloves, hair, beard and
// shorts but has no shape weights set on its body or shorts.
bool TakesItems(const FighterStats& f) { return HasBodyBlends(f) || f.Prefab_MeshName.empty(); }

class Dresser {
public:
    Dresser(World& world, const DressingRow& row, FighterStats& f) : world_(world), row_(row), f_(f) {}

    // Nothing for a name that is empty, not one plain name, or not a texture of the folder.
    Texture* TextureAt(std::string_view folder, const std::string& name) {
        // A slash is refused even where the path would be valid, so a name cannot reach into a
        // subfolder: "Red/Dark" gives null.
        if (name.empty() || name.find('/') != std::string::npos || !Resources::IsSafePath(name)) return nullptr;
        auto& resources = world_.Get<Resources>();
        const std::string path = std::string(folder) + "/" + name;
        return resources.Exists(path) ? resources.Load<Texture>(path) : nullptr;
    }

    // Null for a missing renderer or a slot past the end, which makes the setters below do
    // nothing. A body with one material therefore gets no gloves in slot 1. The slot must be 0 or
    // more.
    static Material* Slot(Renderer* renderer, int slot) {
        return renderer && slot < renderer->materialCount() ? renderer->material(slot) : nullptr;
    }
    static void SetTexture(Renderer* renderer, int slot, const std::string& property, Texture* texture) {
        if (Material* m = Slot(renderer, slot)) m->SetTexture(property, texture);
    }
    static void SetMainTexture(Renderer* renderer, int slot, Texture* texture) {
        if (Material* m = Slot(renderer, slot)) m->SetMainTexture(texture);
    }
    static void SetColor(Renderer* renderer, Color c) {
        if (Material* m = Slot(renderer, 0)) m->SetMainColor(c);
    }

    // HairColorSetup is read only after both switch calls, as the colour is worked out from the
    // stats at each use. Hair and Beard both come here, so they share one colour.
    Color HairColour() {
        f_.HairColorSwitch();
        f_.ColorSwitchFunc();
        return f_.HairColorSetup;
    }

    void Hair(GameObject& child) {
        child.SetActive(true);
        Color c = HairColour();
        SetColor(child.GetComponent<MeshRenderer>(), c);
        if (row_.hairSkinnedToo) SetColor(child.GetComponent<SkinnedMeshRenderer>(), c);
    }

    void Beard(GameObject& child) {
        child.SetActive(true);
        Color c = HairColour();
        SetColor(child.GetComponent<MeshRenderer>(), c);
        auto* skinned = child.GetComponent<SkinnedMeshRenderer>();
        // Rows without beardSkinnedToo stop here, so they get no beard shape either, whatever
        // beardBlend says.
        if (!skinned || !row_.beardSkinnedToo) return;
        SetColor(skinned, c);
        const bool wood = child.name == kBeardWood;
        const bool gar = child.name == kBeardGar;
        // Fat goes on a different shape index by row. With Fat at 40, BeardGar gets 40 on shape 1
        // under WoodOrGar1 and nothing under Wood1 or Wood2; Beard Wood gets it on shape 2 under
        // Wood2.
        switch (row_.beardBlend) {
            case BeardBlend::None: break;
            case BeardBlend::WoodOrGar1:
                if (wood || gar) skinned->SetBlendShapeWeight(1, f_.Fat);
                break;
            case BeardBlend::Wood1:
                if (wood) skinned->SetBlendShapeWeight(1, f_.Fat);
                break;
            case BeardBlend::Wood2:
                if (wood) skinned->SetBlendShapeWeight(2, f_.Fat);
                break;
        }
    }

    void HeadChildren(Transform& head) {
        const std::vector<Transform*> children = head.children();
        if (row_.head == Head::TwoPasses) {
            // Children that match neither name keep their active state. BuildFighterModel creates
            // the items inactive, so on a newly built model just the chosen ones show.
            for (Transform* child : children)
                if (child->gameObject()->name == f_.Hair_Name) Hair(*child->gameObject());
            for (Transform* child : children)
                if (child->gameObject()->name == f_.Beard_Name) Beard(*child->gameObject());
            return;
        }
        // The fight keeps only what the fighter wears, and whatever was put on the head on purpose.
        for (Transform* child : children) {
            GameObject& go = *child->gameObject();
            const bool hair = go.name == f_.Hair_Name;
            const bool beard = go.name == f_.Beard_Name;
            if (hair) Hair(go);
            if (beard) Beard(go);
            if (!hair && !beard && go.name != kNotDestroy) world_.Destroy(&go);
        }
    }

    // The shorts take Fat and Muscle on shapes 0 and 1, while the body takes the same values on 2
    // and 3; the indexes must not be swapped between them.
    void ShortsBlends(SkinnedMeshRenderer* skinned) {
        if (!skinned || !HasBodyBlends(f_)) return;
        skinned->SetBlendShapeWeight(0, f_.Fat);
        skinned->SetBlendShapeWeight(1, f_.Muscle);
    }

    // Shorts drawn skinned take a "Shorts/" texture, shorts drawn as a plain mesh a "Clothes/" one.
    void DressShorts(SkinnedMeshRenderer* skinned, MeshRenderer* plain) {
        // Neither branch checks for an empty Shorts_Name, so calling this without a name clears
        // the texture. V2 checks the name before the call; R does not.
        if (skinned) SetMainTexture(skinned, 0, TextureAt("Shorts", f_.Shorts_Name));
        if (plain) SetMainTexture(plain, 0, TextureAt("Clothes", f_.Shorts_Name));
        ShortsBlends(skinned);
    }

    // Finds the shorts once and then applies the row's variant. With no shorts object all three
    // pointers are null and each variant ends without touching the model.
    void ShortsStep(GameObject* model) {
        if (row_.shorts == Shorts::None) return;
        Transform* found = model ? TransformDeepChildExtension::FindDeepChild(model->transform(), kShortsObject) : nullptr;
        GameObject* shorts = found ? found->gameObject() : nullptr;
        auto* skinned = shorts ? shorts->GetComponent<SkinnedMeshRenderer>() : nullptr;
        auto* plain = shorts ? shorts->GetComponent<MeshRenderer>() : nullptr;
        const bool named = !f_.Shorts_Name.empty();
        // V2 and V3 keep the shorts of a pants body, and keep them when no shorts are named.
        const bool destroyUnlessPants = named && f_.Prefab_MeshName != "BasePants";
        auto destroy = [&] {
            if (shorts) world_.Destroy(shorts);
        };
        switch (row_.shorts) {
            case Shorts::None: return;
            case Shorts::R:
                if (f_.PantsBool) return destroy();
                world_.Debug().Log("YEH");
                if (shorts) DressShorts(skinned, plain);
                return;
            // Unlike R, leaves the shorts' own texture in place when no name is given, and dresses
            // only a skinned renderer.
            case Shorts::V1:
                if (f_.PantsBool) return destroy();
                if (named && skinned) {
                    SetMainTexture(skinned, 0, TextureAt("Shorts", f_.Shorts_Name));
                    ShortsBlends(skinned);
                }
                return;
            // With PantsBool set, a Shorts_Name given and mesh Base, the shorts go; with mesh
            // BasePants or an empty Shorts_Name they stay and are not retextured.
            case Shorts::V2:
                if (f_.PantsBool) {
                    if (destroyUnlessPants) destroy();
                    return;
                }
                if (named && shorts) DressShorts(skinned, plain);
                return;
            // Same removal rule as V2, but a skinned renderer takes its texture from Clothes here
            // and no shape weights are set.
            case Shorts::V3:
                if (f_.PantsBool) {
                    if (destroyUnlessPants) destroy();
                    return;
                }
                if (named && skinned) SetMainTexture(skinned, 0, TextureAt("Clothes", f_.Shorts_Name));
                return;
            // Removal as in R, then like V1 without the name test: an empty Shorts_Name clears the
            // texture, and the shapes are still set.
            case Shorts::V4:
                if (f_.PantsBool) return destroy();
                if (skinned) SetMainTexture(skinned, 0, TextureAt("Shorts", f_.Shorts_Name));
                ShortsBlends(skinned);
                return;
        }
    }

    void Run(SkinnedMeshRenderer* body, GameObject* model) {
        // 1-2: the body textures.
        const std::string& skin = row_.skin == Skin::SaveName ? f_.Name : f_.Skin_Name;
        SetTexture(body, 0, "_DiffuseBase", TextureAt("Skins", skin));
        SetTexture(body, 0, "_NormalMap", TextureAt("Normalmap", f_.NormalMap_Name));
        SetTexture(body, 0, "_Spec", TextureAt("SpecularMap", f_.SpecularMap_Name));
        // An empty tattoo name is skipped, so the overlay already on the material stays; a name
        // that finds no texture clears it. The other maps are cleared in both cases.
        if (row_.tattoo && !f_.Tattoo_Name.empty())
            SetTexture(body, 0, "_Overlay_copy", TextureAt("Tattoos", f_.Tattoo_Name));

        // 3: the body shapes.
        if (row_.logsBody) {
            world_.Debug().Log("Playerer_Script.Fat " + FloatToText(f_.Fat));
            world_.Debug().Log("Playerer_Script.Muscle " + FloatToText(f_.Muscle));
            world_.Debug().Log("Playerer_Script.Afrof " + FloatToText(f_.Afrof));
            world_.Debug().Log("Playerer_Script.Chinesef " + FloatToText(f_.Chinesef));
        }
        // The mesh is tested because only the two base meshes have these shapes. With Fat 30 and
        // Muscle 60, shape 2 gets 30 and shape 3 gets 60; shapes 5 and 6 are left alone for
        // FatMuscle rows.
        if (body && row_.blends != BodyBlends::None && HasBodyBlends(f_)) {
            body->SetBlendShapeWeight(2, f_.Fat);
            body->SetBlendShapeWeight(3, f_.Muscle);
            if (row_.blends == BodyBlends::FatMuscleAfroChinese) {
                body->SetBlendShapeWeight(5, f_.Afrof);
                body->SetBlendShapeWeight(6, f_.Chinesef);
            }
        }

        // 4: a stock body keeps its own gloves, hair, beard and shorts.
        if (!TakesItems(f_)) return;

        // Loaded once for both slots: slot 1 here and slot 0 at the end. An unknown gloves name
        // clears the main texture of both.
        Texture* gloves = TextureAt("Gloves", f_.Gloves_Name);
        SetMainTexture(body, 1, gloves);
        Transform* head = model ? TransformDeepChildExtension::FindDeepChild(model->transform(), kHeadBone) : nullptr;
        if (head) HeadChildren(*head);
        ShortsStep(model);
        SetMainTexture(body, 0, gloves);
    }

private:
    World& world_;
    const DressingRow& row_;
    FighterStats& f_;
};

}  // namespace

void ChangeTextures(World& world, SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script, GameObject* PlayerGO,
                    DressingMember member) {
    const DressingRow* row = RowOf(member);
    if (!row) {
        world.Debug().LogWarning("ChangeTextures: no such dressing member; nothing dressed");
        return;
    }
    Dresser(world, *row, Playerer_Script).Run(PlayerMesh, PlayerGO);
}

}  // namespace mma

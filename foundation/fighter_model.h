// The body model of a fighter: the object structure under every fighter template and under the
// bodies of "PrefabMeshes/". One structure for all of them, so the dressing and the fight find the
// same names everywhere:
//
//   <root>                     Animator
//     "Bip001"                 the skeleton (see kModelBones)
//       ... "Bip001 Head"      "Bip001 HeadNub", then one inactive child per hair item and per beard
//                              item, named by the item's NameString ("NoHair" once for both)
//     "Mesh"                   SkinnedMeshRenderer: slot 0 the body material, slot 1 the gloves;
//                              the face's Animator when the content has the face controller
//     "Shorts"                 SkinnedMeshRenderer: slot 0 the shorts material
//
// Meshes and materials are shared assets of "Models/": the body mesh named by the value "BodyMesh"
// ("Base" unless told), "Shorts", "Hair", and "Models/Head/" + an item's name for a head child with a
// mesh of its own; a head child whose mesh has blend shapes (the fat beards) is skinned, every other
// one is a plain mesh. A missing asset leaves its renderer without it.
#pragma once

#include <array>
#include <string_view>

#include "foundation/template_values.h"

namespace mma {

inline constexpr const char* kModelsFolder = "Models";
inline constexpr std::string_view kHeadBone = "Bip001 Head";
inline constexpr std::string_view kHeadNub = "Bip001 HeadNub";
inline constexpr std::string_view kBodyMeshObject = "Mesh";
inline constexpr std::string_view kShortsObject = "Shorts";
// The face of every body: "Angry", "Pain" and "KO", played by the fight.
inline constexpr const char* kFaceController = "Animators/FighterFace";

// Each bone and the bone it hangs from, parents first.
struct ModelBone {
    std::string_view name;
    std::string_view parent;  // empty: the model's root
};
inline constexpr std::array<ModelBone, 22> kModelBones{{
    {"Bip001", ""},
    {"Bip001 Pelvis", "Bip001"},
    {"Bip001 Spine", "Bip001 Pelvis"},
    {"Bip001 Spine1", "Bip001 Spine"},
    {"Bip001 Neck", "Bip001 Spine1"},
    {"Bip001 Head", "Bip001 Neck"},
    {"Bip001 HeadNub", "Bip001 Head"},
    {"Bip001 L Clavicle", "Bip001 Neck"},
    {"Bip001 L UpperArm", "Bip001 L Clavicle"},
    {"Bip001 L Forearm", "Bip001 L UpperArm"},
    {"Bip001 L Hand", "Bip001 L Forearm"},
    {"Bip001 R Clavicle", "Bip001 Neck"},
    {"Bip001 R UpperArm", "Bip001 R Clavicle"},
    {"Bip001 R Forearm", "Bip001 R UpperArm"},
    {"Bip001 R Hand", "Bip001 R Forearm"},
    {"Bip001 L Thigh", "Bip001 Pelvis"},
    {"Bip001 L Calf", "Bip001 L Thigh"},
    {"Bip001 L Foot", "Bip001 L Calf"},
    {"Bip001 R Thigh", "Bip001 Pelvis"},
    {"Bip001 R Calf", "Bip001 R Thigh"},
    {"Bip001 R Foot", "Bip001 R Calf"},
    {"Bip001 Footsteps", "Bip001"},
}};

// Builds the model under `root` from the template's values; the keys it reads count as known.
// The fighter templates and the "FighterBody" templates of "PrefabMeshes/" both come through here.
void BuildFighterModel(World& world, GameObject& root, TemplateValues& values);

}  // namespace mma

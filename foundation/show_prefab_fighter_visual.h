// A fighter view bound in a scene: the model's body renderer and root are set by the scene, and
// showing a fighter dresses that model from the fighter's values.
#pragma once

#include "platform/core/game_object.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace mma {

class FighterStats;

class Show_PrefabFighterVisual : public Component {
public:
    Ref<SkinnedMeshRenderer> PlayerMesh;
    Ref<GameObject> PlayerGO;

    void ChangeTextures(FighterStats& Playerer_Script);
    void ShowFighter(FighterStats& fighter) { ChangeTextures(fighter); }
};

}  // namespace mma

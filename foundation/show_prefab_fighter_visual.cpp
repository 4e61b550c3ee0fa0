/*
 * Passes a fighter on to the shared dressing function together with the mesh and root the scene
 * has set.
 */
#include "foundation/show_prefab_fighter_visual.h"

#include "foundation/fighter_dressing.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Show_PrefabFighterVisual, "Show_PrefabFighterVisual");

void Show_PrefabFighterVisual::ChangeTextures(FighterStats& Playerer_Script) {
    // Without mma:: the name would find this member function instead.
    mma::ChangeTextures(world(), PlayerMesh.get(), Playerer_Script, PlayerGO.get(),
                        DressingMember::Show_PrefabFighterVisual);
}

}  // namespace mma

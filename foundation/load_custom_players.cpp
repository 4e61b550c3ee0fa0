/*
 * Builds the fighters the screens offer, in one pass in Awake: templates are loaded, filtered by
 * Offered, instantiated at this object's place and filled from their saved records. The finished
 * copies then go to the selection screens and the challenge screen on this same object, which must
 * not start before their lists are filled.
 */
#include "foundation/load_custom_players.h"

#include "foundation/fighter_screens.h"
#include "foundation/fighter_stats.h"
#include "foundation/fighter_templates.h"
#include "foundation/ownership_list.h"
#include "foundation/record_reader.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(LoadCustomPlayers, "LoadCustomPlayers");

bool LoadCustomPlayers::Offered(World& world, const FighterStats& f) {
    return OwnershipList::Owns(world, OwnershipList::kFighters, f.Name) && !f.Your_Customize_Fighter_Multiplayer &&
           f.WeightClassString != "Heavyweight" && !f.Your_Customize_Fighter_MW;
}

void LoadCustomPlayers::Awake() {
    auto& resources = world().Get<Resources>();
    for (GameObject* t : resources.LoadAll<GameObject>(kFightersFolder)) {
        All_MY_Fighters.emplace_back(t);
        const FighterStats* f = t->GetComponent<FighterStats>();
        if (f && Offered(world(), *f)) All_MY_Avaible_Fighters.emplace_back(t);
    }

    std::vector<FighterSelectionScreen*> screens = GetComponents<FighterSelectionScreen>();
    Transform* here = transform();
    for (const Ref<GameObject>& t : All_MY_Avaible_Fighters) {
        GameObject* instance = world().Instantiate(t.get(), here->position(), here->rotation());
        FighterStats* f = instance->GetComponent<FighterStats>();
        // The record goes into the copy, so the template keeps its own values. The weight class is
        // read only after this load and Weight_Classes have run.
        Load_Saved_PlayerStats_To_GO(world(), instance, f->Name, RecordReader::LoadCustomPlayers);
        All_MY_Avaible_CustomFighters.emplace_back(instance);
        f->Weight_Classes();
        if (f->weightclass == FighterStats::WeightClass::Lightweight)
            for (FighterSelectionScreen* s : screens) s->Light_Weight_list.emplace_back(instance);
    }
    // Enabled only now, so a screen that reads its list on starting finds it complete.
    for (FighterSelectionScreen* s : screens) s->enabled = true;

    if (auto* challenge = GetComponent<ChallengeFighterScreen>()) {
        // The challenge gets the copies of every weight class, not just the lightweights, and has
        // them before StartChallange runs.
        for (const Ref<GameObject>& i : All_MY_Avaible_CustomFighters) challenge->YourFighters.push_back(i);
        challenge->StartChallange();
    }
}

}  // namespace mma

/*
 * Adds currency to the stored preferences and compares two sets of loaded assets by name. Start
 * tops up both balances, then collects texture names and the names the fighters refer to, and
 * keeps the difference. AddGoldFunc works on the same stored "Gold" value.
 */
#include "tools/add_gold.h"

#include <algorithm>

#include "foundation/fighter_stats.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/text/format.h"

namespace mma {

// Registered by name so that a button binding can call it.
MMA_COMPONENT(AddGold, "AddGold").Method("AddGoldFunc", &AddGold::AddGoldFunc);

void AddGold::Start() {
    // Number texts are always "en-us" here (platform/text), so there is no culture to set; the
    // two lines show that a float prints with a point.
    const float sample = 3.123123f;
    Debug().Log(FloatToText(sample));
    Debug().Log(FloatToText(sample));
    auto& prefs = world().Get<PrefsStore>();
    prefs.SetInt("Silver", prefs.GetInt("Silver") + 50);
    prefs.SetInt("Gold", prefs.GetInt("Gold") + 50);

    auto& resources = world().Get<Resources>();
    // Each list is emptied before it is filled, so running Start again does not duplicate entries.
    TextureName.clear();
    for (Texture* t : resources.LoadAll<Texture>("Normalmap")) TextureName.push_back(t->name);
    AllFighters.clear();
    usedTextures.clear();
    for (FighterStats* f : resources.LoadAll<FighterStats>("Fighters")) {
        AllFighters.emplace_back(f->gameObject());
        usedTextures.push_back(f->NormalMap_Name);
    }
    unused.clear();
    // Names must match exactly, including case, for a texture to count as used.
    for (const std::string& name : TextureName)
        if (std::find(usedTextures.begin(), usedTextures.end(), name) == usedTextures.end()) unused.push_back(name);
}

void AddGold::AddGoldFunc() {
    auto& prefs = world().Get<PrefsStore>();
    prefs.SetInt("Gold", prefs.GetInt("Gold") + 150);
}

}  // namespace mma

/*
 * Seeds a player's stored state on Awake and fills in fighter records that do not exist yet.
 * ScanTemplates finds the template objects, CreateSlot turns one into a record and an ownership
 * tag, and the Save_Custom_SaveFile functions pass the writing on to FighterRecord::Write. The
 * scan has to come before the slots, since they read the references it sets. Awake,
 * CreateMultiplayerFighter and CreateNewFighters each stop before their first write when
 * StoresReadable is false.
 */
#include "foundation/create_new_player.h"

#include "foundation/fighter_stats.h"
#include "foundation/ownership_list.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_database.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(CreateNewPlayer, "CreateNewPlayer")
    .Method("CreateMultiplayerFighter", &CreateNewPlayer::CreateMultiplayerFighter)
    .Method("CreateNewFighters", &CreateNewPlayer::CreateNewFighters);

// A store that could not be read must never look like a fresh install: that would write new
// fighters over the player's.
bool CreateNewPlayer::StoresReadable() {
    // The three stores share one database.
    if (world().Get<StoreDatabase>().readable()) return true;
    Debug().LogError("The saved game cannot be read; the first-start steps are skipped");
    return false;
}

void CreateNewPlayer::Awake() {
    if (!StoresReadable()) return;
    auto& prefs = world().Get<PrefsStore>();
    const int veryFirstTime = prefs.GetInt("VeryFirstTime");
    const bool namesDue = prefs.GetInt("VeryFirstTime2") == 0;
    // The two flags are independent, so an install can owe only part of the work: with
    // VeryFirstTime at 1 and VeryFirstTime2 at 0, only the two names and the second flag are
    // written.
    if (namesDue || veryFirstTime == 0) {
        // The once-per-install work is one group with its guard flags written last: a start killed
        // in the middle leaves none of it, and the next start does it all again.
        StoreGroup group(world());
        if (namesDue) {
            prefs.SetString("Player1", "Pallo");
            prefs.SetString("Player2", "Tiven");
        }
        if (veryFirstTime == 0) {
            // On a fresh install both branches run and this replaces the Tiven set above, so the
            // order of the branches decides the final name.
            prefs.SetString("Player2", "Murakel");
            prefs.SetInt("AbillityPoints", 0);
            const int coins = prefs.GetInt("Coins");
            // Integer division drops the remainder: 119 coins give 11 Silver. Below 110, Silver is
            // not written at all. Coins itself stays as it was, so it is the VeryFirstTime flag
            // that keeps the conversion from running twice.
            if (coins >= 110) {
                prefs.SetInt("Silver", coins / 10);
                if (Silver) Silver->text = IntToText(coins / 10);
            }
            world().Get<PlainPrefs>().SetString("MenuScene", "Career");
            prefs.SetString("Current_Career_Fighter", "My_LW_Fighter");
            ScanTemplates(true);
            CreateSlot(Light_Weight, FighterRecord::kLightweightSlot);
            CreateSlot(Middle_Weight, FighterRecord::kMiddleweightSlot);
            CreateSlot(Heavy_Weight, FighterRecord::kHeavyweightSlot);
            prefs.SetInt("Created_Fighter", 1);
        }
        if (namesDue) prefs.SetInt("VeryFirstTime2", 1);
        if (veryFirstTime == 0) prefs.SetInt("VeryFirstTime", 1);
        if (!group.Commit()) Debug().LogError("The first-start steps were not stored; the next start runs them again");
    }
    CreateMultiplayerFighter();
}

// Clears only the list: a slot reference keeps its earlier object when no template carries its
// flag. With multiplayerToo false, Multiplayer is left alone.
void CreateNewPlayer::ScanTemplates(bool multiplayerToo) {
    AllFighters.clear();
    // In the resources' order; when two templates carry one flag the later one wins.
    for (FighterStats* stats : world().Get<Resources>().LoadAll<FighterStats>("Fighters")) {
        AllFighters.emplace_back(stats->gameObject());
        if (stats->Your_Customize_Fighter_LW) Light_Weight = stats->gameObject();
        if (stats->Your_Customize_Fighter_MW) Middle_Weight = stats->gameObject();
        if (stats->Your_Customize_Fighter_HW) Heavy_Weight = stats->gameObject();
        if (multiplayerToo && stats->Your_Customize_Fighter_Multiplayer) Multiplayer = stats->gameObject();
    }
}

bool CreateNewPlayer::CreateSlot(const Ref<GameObject>& slotTemplate, std::string_view saveName) {
    auto& saves = world().Get<SaveStore>();
    if (saves.Exists(FighterRecord::File(saveName))) return false;  // a customised fighter is never overwritten
    if (!slotTemplate) {
        Debug().LogWarning("No template for the slot " + std::string(saveName) + "; its record is not made");
        return false;
    }
    StoreGroup group(world());  // the record with its ownership tag
    Save_Custom_SaveFile(world(), slotTemplate.get(), saveName);
    OwnershipList::Add(world(), OwnershipList::kFighters, saveName);
    return true;
}

void CreateNewPlayer::CreateMultiplayerFighter() {
    if (!StoresReadable()) return;
    auto& saves = world().Get<SaveStore>();
    // Tests the address of the "Name" entry, where CreateSlot tests the whole file. An existing
    // record ends the call before the template is needed, so Multiplayer may then be null.
    if (saves.Exists(FighterRecord::Address(FighterRecord::kMultiplayerSlot, "Name"))) return;
    if (!Multiplayer) {
        Debug().LogWarning("No multiplayer template; the multiplayer fighter's record is not made");
        return;
    }
    StoreGroup group(world());  // the record with its ownership tag
    Save_Custom_SaveFile_Multiplayer(Multiplayer.get(), FighterRecord::kMultiplayerSlot);
    OwnershipList::Add(world(), OwnershipList::kFighters, FighterRecord::kMultiplayerSlot);
}

// Does not look at the first-start flags, so it can be run again: slots that have a record are
// passed over.
void CreateNewPlayer::CreateNewFighters() {
    if (!StoresReadable()) return;
    ScanTemplates(false);
    StoreGroup group(world());
    // The career selection moves to the lightweight only when CreateSlot reports a new record;
    // otherwise the player's present choice stands.
    if (CreateSlot(Light_Weight, FighterRecord::kLightweightSlot))
        world().Get<PrefsStore>().SetString("Current_Career_Fighter", "My_LW_Fighter");
    CreateSlot(Middle_Weight, FighterRecord::kMiddleweightSlot);
    CreateSlot(Heavy_Weight, FighterRecord::kHeavyweightSlot);
    world().Get<PrefsStore>().SetInt("Created_Fighter", 1);
}

bool CreateNewPlayer::Save_Custom_SaveFile(World& world, GameObject* Fighter, std::string_view Fighter_File_Name) {
    return FighterRecord::Write(world, Fighter, Fighter_File_Name, RecordWriter::CreateNewPlayer, true);
}

// Not static like its sibling, because it also hands this component to the writer.
bool CreateNewPlayer::Save_Custom_SaveFile_Multiplayer(GameObject* Fighter, std::string_view Fighter_File_Name) {
    return FighterRecord::Write(world(), Fighter, Fighter_File_Name, RecordWriter::CreateNewPlayer_Multiplayer, true,
                                this);
}

}  // namespace mma

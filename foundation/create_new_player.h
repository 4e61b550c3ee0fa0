// Makes a fresh install playable: the default selection and first-start keys, the old "Coins"
// converted to Silver, and the records of the player's three weight-class fighters with their
// ownership tags. On every creation it makes sure the multiplayer fighter has a record. Each of these
// is one group of writes (the once-per-install work with its guard flags last, a slot or the
// multiplayer fighter with its ownership tag): a kill leaves all of it or none.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/fighter_record.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace mma {

class CreateNewPlayer : public Component, public RandomLooksLists {
public:
    std::vector<Ref<GameObject>> AllFighters;
    Ref<GameObject> Light_Weight;
    Ref<GameObject> Middle_Weight;
    Ref<GameObject> Heavy_Weight;
    Ref<GameObject> Multiplayer;
    Ref<Text> Silver;

    void Awake() override;
    void CreateMultiplayerFighter();
    void CreateNewFighters();

    static bool Save_Custom_SaveFile(World& world, GameObject* Fighter, std::string_view Fighter_File_Name);
    bool Save_Custom_SaveFile_Multiplayer(GameObject* Fighter, std::string_view Fighter_File_Name);

private:
    void ScanTemplates(bool multiplayerToo);
    // Writes a missing slot record and its ownership tag; true when it wrote the record.
    bool CreateSlot(const Ref<GameObject>& slotTemplate, std::string_view saveName);
    bool StoresReadable();
};

}  // namespace mma

// The fighter record: the save file named by a fighter's save name plus ".txt", one tag per field
// that changes during play. Every fighter is known by its save name, which is its template's name
// under "Fighters/" and its `FighterStats::Name`; the player's own fighters are the four slots.
//
// Records are written by one writer with a row of differences per member of the family (see
// RecordWriter and the table in fighter_record.cpp); single tags are written by the screens that
// change them, with the types listed in kTags.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace mma {

class World;
class FighterStats;

// The members of the writer family. Each writes the tags of the full writer in its order, with the
// sources, omissions and fixed values of its row.
enum class RecordWriter {
    Store_Fighter,                // the full writer: a fighter bought in the fighter store
    CreateNewPlayer,              // the three weight-class slots on the first start
    CreateNewPlayer_Multiplayer,  // the multiplayer slot, with random looks
    Create_CustomizeCharacter,    // the customisation screen, when a slot's record is missing
    Unboxing,                     // a reward-box copy that nothing calls
};

// The work lists of the random-looks writer. They belong to the component that calls it (the new
// player's), start empty with it and are filled by appending.
struct RandomLooksLists {
    std::vector<Ref<GameObject>> ALL_Shorts_Prefab;
    std::vector<Ref<GameObject>> ALL_AvaibleShorts;
    std::vector<Ref<GameObject>> ALL_Hairs_Prefab;
    std::vector<Ref<GameObject>> ALL_AvaibleHairs;
    std::vector<Ref<GameObject>> ALL_Gloves_Prefab;
    std::vector<Ref<GameObject>> ALL_AvaibleGloves;
    std::vector<Ref<GameObject>> ALL_Tattoo_Prefab;
};

class FighterRecord {
public:
    enum class TagType { Text, Int, Float, Bool, Enum };
    struct Tag {
        std::string_view name;
        TagType type;
    };
    // Every tag of the full writer, in its order. "Afro" and "Chinese" are the only tags a record
    // may lack once any writer has made it whole; "Boosts" is written only by the full writer.
    static constexpr std::array<Tag, 32> kTags{{
        {"Name", TagType::Text},          {"ShownName", TagType::Text},       {"Skin_Name", TagType::Text},
        {"Surname", TagType::Text},       {"CountryName", TagType::Text},     {"Prefab_MeshName", TagType::Text},
        {"PantsBool", TagType::Bool},     {"Shorts_Name", TagType::Text},     {"Gloves_Name", TagType::Text},
        {"ColorEnum", TagType::Int},      {"ColorEnum_Beard", TagType::Int},  {"NormalMap_Name", TagType::Text},
        {"SpecularMap_Name", TagType::Text}, {"Tattoo_Name", TagType::Text},  {"Hair_Name", TagType::Text},
        {"Beard_Name", TagType::Text},    {"Height", TagType::Int},           {"Fat", TagType::Float},
        {"Muscle", TagType::Float},       {"Afro", TagType::Float},           {"Chinese", TagType::Float},
        {"Health", TagType::Float},       {"Power", TagType::Float},          {"Speed", TagType::Float},
        {"Stamina", TagType::Float},      {"Defense", TagType::Float},        {"IdleFloat", TagType::Float},
        {"weightclass", TagType::Text},   {"fightingStyleInt", TagType::Int}, {"Boosts", TagType::Int},
        {"fightingStyle", TagType::Text}, {"haircolor", TagType::Enum},
    }};
    // Text tags that the online services add to the multiplayer records.
    static constexpr std::string_view kCountryCode = "CountryCode";
    static constexpr std::string_view kGooglePlayName = "GooglePlayName";
    static constexpr std::string_view kAvatarURL = "AvatarURL";

    // The player's slots and the downloaded opponent.
    static constexpr std::string_view kLightweightSlot = "My_LW_Fighter";
    static constexpr std::string_view kMiddleweightSlot = "My_MW_Fighter";
    static constexpr std::string_view kHeavyweightSlot = "My_HW_Fighter";
    static constexpr std::string_view kMultiplayerSlot = "My_Multiplayer_Fighter";
    static constexpr std::string_view kMultiplayerOpponent = "MultiplayerOpponent";

    // "My_LW_Fighter" gives "My_LW_Fighter.txt" and "My_LW_Fighter.txt?tag=Health".
    static std::string File(std::string_view saveName);
    static std::string Address(std::string_view saveName, std::string_view tag);

    // Writes the record `fileName` + ".txt" from `fighter` as `writer` does. `FinalValues` matters to
    // the full writer only: true stores the attributes as they are, false divided by 10 (a stock
    // fighter starts at a tenth of its template's strength); callers always say which, since a
    // purchase that forgot it would hand out the template's full strength. The random-looks writer appends to
    // `lists` (its own temporary lists when none are given) and draws from the world's random.
    // Runs the derivations it stores (HairColorSwitch, Weight_Classes, Fighting_Style) on `fighter`.
    // The tags are written as one group (platform/store/store_group.h): all of them or none.
    // Nothing is written for an unsafe file name; true when every tag was stored.
    static bool Write(World& world, FighterStats& fighter, std::string_view fileName, RecordWriter writer,
                      bool FinalValues, RandomLooksLists* lists = nullptr);
    // The same from a fighter object; one without `FighterStats` writes nothing and logs a line.
    static bool Write(World& world, const GameObject* fighter, std::string_view fileName, RecordWriter writer,
                      bool FinalValues, RandomLooksLists* lists = nullptr);
};

}  // namespace mma

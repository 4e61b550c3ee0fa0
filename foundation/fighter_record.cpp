/*
 * Turns a fighter's stats into the tags of one save file. The writer's name selects a row of
 * differences, and one body of code then walks the tags in a fixed order, asking the row where
 * each value comes from: the fighter, a constant or a random draw. Before it stores a derived
 * value it runs the derivation on the fighter itself, so the fighter passed in is changed by being
 * written. Names and writers are checked before the store group opens. The result is true only
 * when the group commits and no tag was refused.
 */
#include "foundation/fighter_record.h"

#include <algorithm>
#include <optional>

#include "foundation/fighter_stats.h"
#include "foundation/skin_script.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/store/save_address.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

namespace {

// How the five attributes from Health to Defense are taken. Only FinalValues looks at the caller's
// flag; the other three ignore it.
enum class Attributes { FinalValues, AsTheyAre, DividedBy10, Fixed100 };
// Source of the "ColorEnum" number: the fighter's hair colour, the row's fixedColour, or a draw.
enum class Colour { Derived, Fixed, Random };
// Whether and where "fightingStyleInt" is written. AsFull and AfterStyleText store the same
// number, the first before the "fightingStyle" text and the second after it.
enum class StyleInt { AsFull, Fixed, Omitted, AfterStyleText };

// What one member of the family does differently from the full writer.
struct WriterRow {
    RecordWriter writer;
    bool shownName;
    bool randomLooks;  // skin, shorts, gloves, tattoo and hair drawn at random
    Colour colour;
    // Read only when colour is Fixed; the other rows hold 0 as a filler.
    int fixedColour;
    // The beard tag repeats the number chosen for the hair; the fighter's own beard colour is not
    // consulted.
    bool beardColour;
    bool zeroFatMuscle;
    bool afroChinese;
    Attributes attributes;
    StyleInt styleInt;
    // Read only when styleInt is Fixed.
    int fixedStyleInt;
    bool boosts;
    std::string_view fixedStyleText;  // empty: the style text after Fighting_Style
};

// The fields are positional, so a new column in WriterRow has to be added at the same place in
// every row. The row order is free, since rows are found by their writer. Style number and style
// text are independent: the multiplayer row stores 4 together with "BJJ".
constexpr WriterRow kWriters[] = {
    // writer, ShownName, random looks, ColorEnum (fixed value), ColorEnum_Beard, Fat and Muscle 0,
    // Afro and Chinese, attributes, fightingStyleInt (fixed value), Boosts, fixed fightingStyle text
    {RecordWriter::Store_Fighter, true, false, Colour::Derived, 0, true, false, true,
     Attributes::FinalValues, StyleInt::AsFull, 0, true, ""},
    {RecordWriter::CreateNewPlayer, true, false, Colour::Fixed, 6, true, true, false,
     Attributes::Fixed100, StyleInt::AsFull, 0, false, "Boxing"},
    {RecordWriter::CreateNewPlayer_Multiplayer, true, true, Colour::Random, 0, true, true, false,
     Attributes::Fixed100, StyleInt::Fixed, 4, false, "BJJ"},
    {RecordWriter::Create_CustomizeCharacter, false, false, Colour::Fixed, 14, false, false, false,
     Attributes::AsTheyAre, StyleInt::Omitted, 0, false, ""},
    {RecordWriter::Unboxing, true, false, Colour::Derived, 0, true, false, true,
     Attributes::DividedBy10, StyleInt::AfterStyleText, 0, false, ""},
};

// Null for a value that names no member (a cast of a stray number), which then writes nothing.
const WriterRow* RowOf(RecordWriter writer) {
    // A linear search, so the enumeration's values need not match the positions in the table.
    auto it = std::find_if(std::begin(kWriters), std::end(kWriters),
                           [writer](const WriterRow& r) { return r.writer == writer; });
    return it == std::end(kWriters) ? nullptr : &*it;
}

// Saves tags of one record and counts the ones the store refused.
class TagWriter {
public:
    // For "My_LW_Fighter" the prefix is "My_LW_Fighter.txt?tag=", the same form as
    // FighterRecord::Address gives. The two must stay alike, or readers using Address would miss
    // the tags written here.
    TagWriter(SaveStore& saves, std::string_view fileName) : saves_(saves), prefix_(std::string(fileName) + ".txt?tag=") {}

    void Text(std::string_view tag, std::string_view value) { Count(saves_.SaveString(prefix_ + std::string(tag), value)); }
    void Int(std::string_view tag, int value) { Count(saves_.SaveInt(prefix_ + std::string(tag), value)); }
    void Float(std::string_view tag, float value) { Count(saves_.SaveFloat(prefix_ + std::string(tag), value)); }
    void Bool(std::string_view tag, bool value) { Count(saves_.SaveBool(prefix_ + std::string(tag), value)); }
    template <class E>
    void Enum(std::string_view tag, E value) {
        Count(saves_.SaveEnum(prefix_ + std::string(tag), value));
    }
    int refused() const { return refused_; }

private:
    // A refusal does not stop the writing; the remaining tags are still tried and the total is
    // judged at the end of Write.
    void Count(bool stored) {
        if (!stored) ++refused_;
    }
    SaveStore& saves_;
    std::string prefix_;
    int refused_ = 0;
};

// Appends every item template of `folder` to `all` and those that `offer` accepts to `offered`.
template <class Offer>
void LoadItems(World& world, const char* folder, std::vector<Ref<GameObject>>& all,
               std::vector<Ref<GameObject>>* offered, Offer offer) {
    // Nothing is cleared first, so lists kept by the caller over two writes hold the items twice.
    // `offered` may be null, and then `offer` is not called.
    for (SkinScript* item : world.Get<Resources>().LoadAll<SkinScript>(folder)) {
        all.emplace_back(item->gameObject());
        if (offered && offer(*item)) offered->emplace_back(item->gameObject());
    }
}

// Draws an index over `items` (the last item excluded unless `lastToo`) and gives that item's name;
// nothing when there is no item. The draw is made either way, so later draws keep their order.
std::optional<std::string> DrawItem(World& world, const std::vector<Ref<GameObject>>& items, bool lastToo) {
    int count = static_cast<int>(items.size());
    // The upper bound is exclusive: five items give 0 to 3 without the last one and 0 to 4 with
    // it.
    int i = world.random().Range(0, lastToo ? count : count - 1);
    if (count == 0) return std::nullopt;
    // A single item with the last one excluded would leave no range to draw from; the clamp makes
    // it index 0, so that item is still used.
    i = std::clamp(i, 0, count - 1);
    // The reference is tested because a listed object may be gone, for instance in a list kept
    // from an earlier write.
    const SkinScript* item = items[i] ? items[i]->GetComponent<SkinScript>() : nullptr;
    if (!item) return std::nullopt;
    return item->NameString;
}

// With a value of 80, FinalValues gives 80 when the flag is true and 8 when it is false,
// DividedBy10 gives 8, and Fixed100 gives 100 whatever the fighter has.
float AttributeValue(float value, Attributes rule, bool finalValues) {
    switch (rule) {
        case Attributes::FinalValues: return finalValues ? value : value / 10.0f;
        case Attributes::AsTheyAre: return value;
        case Attributes::DividedBy10: return value / 10.0f;
        case Attributes::Fixed100: return 100.0f;
    }
    // Reached only by a value outside the enumeration, which passes the attribute through
    // unchanged.
    return value;
}

}  // namespace

// Adds the extension without checking the name; Write does the checking for itself.
std::string FighterRecord::File(std::string_view saveName) { return std::string(saveName) + ".txt"; }

std::string FighterRecord::Address(std::string_view saveName, std::string_view tag) {
    return File(saveName) + "?tag=" + std::string(tag);
}

bool FighterRecord::Write(World& world, const GameObject* fighter, std::string_view fileName, RecordWriter writer,
                          bool FinalValues, RandomLooksLists* lists) {
    // A null object and one without the component end the same way, with a log line and false.
    FighterStats* stats = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
    if (!stats) {
        world.Debug().LogWarning("FighterRecord: no fighter to write " + PrintableAddress(File(fileName)) +
                                 " from; nothing written");
        return false;
    }
    return Write(world, *stats, fileName, writer, FinalValues, lists);
}

bool FighterRecord::Write(World& world, FighterStats& fighter, std::string_view fileName, RecordWriter writer,
                          bool FinalValues, RandomLooksLists* lists) {
    const std::string file = File(fileName);
    // The empty name needs its own test because the extension has already been added: the file
    // would be called ".txt". The name is logged through PrintableAddress here, since it has not
    // passed the check.
    if (fileName.empty() || !IsSafeStoreName(file)) {
        world.Debug().LogWarning("FighterRecord: refused the record name '" + PrintableAddress(file) +
                                 "'; nothing written");
        return false;
    }
    const WriterRow* found = RowOf(writer);
    if (!found) {
        world.Debug().LogWarning("FighterRecord: no such writer; " + file + " not written");
        return false;
    }
    const WriterRow& row = *found;
    // A record is stored whole or not at all; inside a caller's group it becomes part of that one.
    StoreGroup group(world);
    // Used when the caller gives no lists; these start empty and are dropped at the end of the
    // call.
    RandomLooksLists ownLists;
    RandomLooksLists& looks = lists ? *lists : ownLists;
    TagWriter out(world.Get<SaveStore>(), fileName);
    // Logs an item tag that is left out because nothing could be drawn. This does not count as a
    // refusal, so the record can still be stored and Write can still return true.
    auto missingItem = [&](const char* folder, const char* tag) {
        world.Debug().LogWarning(std::string("FighterRecord: no item template in ") + folder + "; " + tag + " of " +
                                 file + " not written");
    };

    out.Text("Name", fighter.Name);
    if (row.shownName) out.Text("ShownName", fighter.ShownName);
    // The draws run in the order skin, shorts, gloves, colour, tattoo, hair. Moving one changes
    // what the same random sequence produces for those after it.
    if (row.randomLooks) {
        // r in [149, 1049) gives 1 to 10; 1 and 10 come up about half as often as the others.
        int r = world.random().Range(149, 1049);
        // The cast cuts off the fraction: 250 and 349 give "Skin2" and "Skin3", and 1048 gives
        // "Skin10".
        int k = static_cast<int>(static_cast<float>(r) / 100.0f);
        out.Text("Skin_Name", "Skin" + IntToText(k));
    } else {
        out.Text("Skin_Name", fighter.Skin_Name);
    }
    out.Text("Surname", fighter.Surname);
    out.Text("CountryName", fighter.CountryName);
    out.Text("Prefab_MeshName", fighter.Prefab_MeshName);
    out.Bool("PantsBool", fighter.PantsBool);

    if (row.randomLooks) {
        LoadItems(world, "ShortsPrefab", looks.ALL_Shorts_Prefab, &looks.ALL_AvaibleShorts,
                  [](const SkinScript&) { return true; });
        if (auto shorts = DrawItem(world, looks.ALL_AvaibleShorts, false))
            out.Text("Shorts_Name", *shorts);
        else
            missingItem("ShortsPrefab", "Shorts_Name");
        LoadItems(world, "GlovesPrefab", looks.ALL_Gloves_Prefab, &looks.ALL_AvaibleGloves,
                  [](const SkinScript& s) { return !s.MuayThai; });
        // With only Muay Thai gloves the tag is simply left out.
        if (auto gloves = DrawItem(world, looks.ALL_AvaibleGloves, false)) out.Text("Gloves_Name", *gloves);
    } else {
        out.Text("Shorts_Name", fighter.Shorts_Name);
        out.Text("Gloves_Name", fighter.Gloves_Name);
    }

    int colour = 0;
    switch (row.colour) {
        case Colour::Derived:
            // A hair colour outside the enumeration leaves ColorSwitchInt as it was, and that
            // older number is then stored.
            fighter.HairColorSwitch();
            colour = fighter.ColorSwitchInt;
            break;
        case Colour::Fixed: colour = row.fixedColour; break;
        case Colour::Random: colour = world.random().Range(0, 14); break;
    }
    out.Int("ColorEnum", colour);
    if (row.beardColour) out.Int("ColorEnum_Beard", colour);

    out.Text("NormalMap_Name", fighter.NormalMap_Name);
    out.Text("SpecularMap_Name", fighter.SpecularMap_Name);
    if (row.randomLooks) {
        // Tattoos have no list of offered items; the draw below goes over the full list, so the
        // filter passed here is never asked.
        LoadItems(world, "TattoosPrefab", looks.ALL_Tattoo_Prefab, nullptr, [](const SkinScript&) { return false; });
        if (auto tattoo = DrawItem(world, looks.ALL_Tattoo_Prefab, false))
            out.Text("Tattoo_Name", *tattoo);
        else
            missingItem("TattoosPrefab", "Tattoo_Name");
        LoadItems(world, "HairsPrefab", looks.ALL_Hairs_Prefab, &looks.ALL_AvaibleHairs,
                  [](const SkinScript&) { return true; });
        // Hair is the one draw that can also give the last item.
        if (auto hair = DrawItem(world, looks.ALL_AvaibleHairs, true))
            out.Text("Hair_Name", *hair);
        else
            missingItem("HairsPrefab", "Hair_Name");
    } else {
        out.Text("Tattoo_Name", fighter.Tattoo_Name);
        out.Text("Hair_Name", fighter.Hair_Name);
    }
    out.Text("Beard_Name", fighter.Beard_Name);
    out.Int("Height", fighter.Height);
    out.Float("Fat", row.zeroFatMuscle ? 0.0f : fighter.Fat);
    out.Float("Muscle", row.zeroFatMuscle ? 0.0f : fighter.Muscle);
    if (row.afroChinese) {
        out.Float("Afro", fighter.Afrof);
        out.Float("Chinese", fighter.Chinesef);
    }
    out.Float("Health", AttributeValue(fighter.Health, row.attributes, FinalValues));
    out.Float("Power", AttributeValue(fighter.Power, row.attributes, FinalValues));
    out.Float("Speed", AttributeValue(fighter.Speed, row.attributes, FinalValues));
    out.Float("Stamina", AttributeValue(fighter.Stamina, row.attributes, FinalValues));
    out.Float("Defense", AttributeValue(fighter.Defense, row.attributes, FinalValues));
    out.Float("IdleFloat", fighter.IdleFloat);
    // Has to run before the next line, which stores the string it sets. For an unknown weight
    // class the string keeps its earlier value.
    fighter.Weight_Classes();
    out.Text("weightclass", fighter.WeightClassString);

    // Fighting_Style is skipped only when both the number and the text come from the row. It does
    // more than set the text: it also resets the button order, the ground values and the damage
    // values on the fighter.
    const bool styleFromFighter = row.styleInt == StyleInt::AsFull || row.fixedStyleText.empty();
    if (styleFromFighter) fighter.Fighting_Style();
    if (row.styleInt == StyleInt::AsFull) out.Int("fightingStyleInt", static_cast<int>(fighter.fightingStyle));
    if (row.styleInt == StyleInt::Fixed) out.Int("fightingStyleInt", row.fixedStyleInt);
    if (row.boosts) out.Int("Boosts", 0);
    // An empty fixed text means the fighter's own, which Fighting_Style has just set, since an
    // empty text makes styleFromFighter true.
    out.Text("fightingStyle", row.fixedStyleText.empty() ? std::string_view(fighter.FightinStyle_String)
                                                          : row.fixedStyleText);
    if (row.styleInt == StyleInt::AfterStyleText) out.Int("fightingStyleInt", static_cast<int>(fighter.fightingStyle));
    out.Enum("haircolor", fighter.haircolor);

    if (row.randomLooks) world.Debug().Log("YEH CREATED MULTIPLAYER FIGHTER");
    // Commit stands first so that it runs even when a tag was refused. A failure here does not
    // take back the derivations made on `fighter` or the items added to `lists`.
    if (!group.Commit() || out.refused() > 0) {
        world.Debug().LogWarning("FighterRecord: " + file + " was not stored");
        return false;
    }
    return true;
}

}  // namespace mma

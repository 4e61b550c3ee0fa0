// The record writer family: what each member stores, the random looks of the multiplayer slot, and
// how a record survives a second write.
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "platform/core/world.h"
#include "platform/store/save_store.h"
#include "platform/text/format.h"
#include "tests/foundation/test_content.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;
using Snapshot = std::map<std::string, std::string>;

// Each test writes a record with FighterRecord::Write and reads it back through the save store, so
// expectations describe what was stored and not what the writer returned. Saves, log and objects
// belong to the fixture's world.
class RecordTest : public test::WorldTest {
protected:
    // Each call adds another object to the world. A test that loops over writers or colours
    // therefore starts every pass with untouched fields, which matters because a write changes
    // derived fields such as ColorSwitchInt on the fighter it is given.
    FighterStats& NewFighter() {
        auto* f = world().CreateGameObject("Fighter")->AddComponent<FighterStats>();
        f->Name = "Tester";
        f->ShownName = "Tess";
        f->Skin_Name = "Skin3";
        f->Surname = "Ter";
        f->CountryName = "Norway";
        f->Prefab_MeshName = "Base";
        f->PantsBool = true;
        f->Shorts_Name = "Shorts2";
        f->Gloves_Name = "Gloves4";
        f->haircolor = FS::HairColor::Orange;
        // Deliberately out of step with the hair colour: Orange is 10, so a stored ColorEnum of 10
        // shows that the writer derived the number from haircolor, while a 3 would mean it copied
        // this old value.
        f->ColorSwitchInt = 3;
        f->NormalMap_Name = "Body normal 1";
        f->SpecularMap_Name = "Spec";
        f->Tattoo_Name = "Tribal";
        f->Hair_Name = "Mohawk";
        f->Beard_Name = "BeardGar";
        f->Height = 183;
        f->Fat = 12.5f;
        f->Muscle = 40;
        f->Afrof = 0.25f;
        f->Chinesef = 0.75f;
        // The five attributes differ from each other, so a swapped pair shows up, and some do not
        // divide evenly by ten: 855 becomes 85.5 and 333 becomes 33.3, which a whole-number
        // conversion would lose.
        f->Health = 855;
        f->Power = 640;
        f->Speed = 1210;
        f->Stamina = 990;
        f->Defense = 333;
        f->IdleFloat = 0.5f;
        f->weightclass = FS::WeightClass::Middleweight;
        f->fightingStyle = FS::FightingStyle::Muay_Thai;
        return *f;
    }

    SaveStore& saves() { return world().Get<SaveStore>(); }

    // Every tag of the full writer that the record holds, as text.
    Snapshot Read(const std::string& saveName) {
        Snapshot out;
        for (const auto& tag : FighterRecord::kTags) {
            const std::string address = FighterRecord::Address(saveName, tag.name);
            // Tags that are absent get no entry at all. Comparing two snapshots thus also catches
            // a tag that should not have been written, and count() can tell "left out" from
            // "stored as empty text".
            if (!saves().Exists(address)) continue;
            std::string& value = out[std::string(tag.name)];
            switch (tag.type) {
                case FighterRecord::TagType::Text: value = saves().LoadString(address); break;
                case FighterRecord::TagType::Int: value = IntToText(saves().LoadInt(address)); break;
                case FighterRecord::TagType::Float: value = FloatToText(saves().LoadFloat(address)); break;
                case FighterRecord::TagType::Bool: value = saves().LoadBool(address) ? "true" : "false"; break;
                case FighterRecord::TagType::Enum:
                    // Enum tags are loaded as FS::HairColor and shown by number, so Orange reads
                    // as "10". A tag holding a different enum type would need its own branch.
                    value = IntToText(static_cast<int>(saves().LoadEnum<FS::HairColor>(address)));
                    break;
            }
        }
        return out;
    }

    // A value of the tag's type that no writer would store.
    void WriteMarkers(const std::string& saveName) {
        for (const auto& tag : FighterRecord::kTags) {
            const std::string address = FighterRecord::Address(saveName, tag.name);
            switch (tag.type) {
                case FighterRecord::TagType::Text: saves().SaveString(address, "old"); break;
                case FighterRecord::TagType::Int: saves().SaveInt(address, 5); break;
                case FighterRecord::TagType::Float: saves().SaveFloat(address, 5); break;
                case FighterRecord::TagType::Bool: saves().SaveBool(address, false); break;
                // Brown_Dark is 4, and NewFighter() has Orange (10), so a kept marker and a
                // written colour cannot be confused. These marker values are repeated as text in
                // the test that uses them; change both together.
                case FighterRecord::TagType::Enum: saves().SaveEnum(address, FS::HairColor::Brown_Dark); break;
            }
        }
    }
};

// What each member stores from NewFighter(); nullptr: the member does not write the tag.
struct TagRow {
    // Must match a name in FighterRecord::kTags exactly, because the row's type is looked up there
    // and the lookup result is used directly.
    const char* tag;
    const char* full;       // Store_Fighter, FinalValues false
    const char* fullFinal;  // Store_Fighter, FinalValues true
    const char* slot;       // CreateNewPlayer
    const char* custom;     // Create_CustomizeCharacter
    const char* unboxing;   // Unboxing
};
// Values are in the text form that Read() produces. Health shows how the columns differ: from 855
// on the fighter, Store_Fighter without final values and Unboxing store 85.5, final values and
// Create_CustomizeCharacter keep 855, and CreateNewPlayer stores a flat 100. Row order does not
// matter, since rows are compared through a map, but every tag needs a row.
constexpr TagRow kWhatEachMemberStores[] = {
    {"Name", "Tester", "Tester", "Tester", "Tester", "Tester"},
    {"ShownName", "Tess", "Tess", "Tess", nullptr, "Tess"},
    {"Skin_Name", "Skin3", "Skin3", "Skin3", "Skin3", "Skin3"},
    {"Surname", "Ter", "Ter", "Ter", "Ter", "Ter"},
    {"CountryName", "Norway", "Norway", "Norway", "Norway", "Norway"},
    {"Prefab_MeshName", "Base", "Base", "Base", "Base", "Base"},
    {"PantsBool", "true", "true", "true", "true", "true"},
    {"Shorts_Name", "Shorts2", "Shorts2", "Shorts2", "Shorts2", "Shorts2"},
    {"Gloves_Name", "Gloves4", "Gloves4", "Gloves4", "Gloves4", "Gloves4"},
    {"ColorEnum", "10", "10", "6", "14", "10"},
    {"ColorEnum_Beard", "10", "10", "6", nullptr, "10"},
    {"NormalMap_Name", "Body normal 1", "Body normal 1", "Body normal 1", "Body normal 1", "Body normal 1"},
    {"SpecularMap_Name", "Spec", "Spec", "Spec", "Spec", "Spec"},
    {"Tattoo_Name", "Tribal", "Tribal", "Tribal", "Tribal", "Tribal"},
    {"Hair_Name", "Mohawk", "Mohawk", "Mohawk", "Mohawk", "Mohawk"},
    {"Beard_Name", "BeardGar", "BeardGar", "BeardGar", "BeardGar", "BeardGar"},
    {"Height", "183", "183", "183", "183", "183"},
    {"Fat", "12.5", "12.5", "0", "12.5", "12.5"},
    {"Muscle", "40", "40", "0", "40", "40"},
    {"Afro", "0.25", "0.25", nullptr, nullptr, "0.25"},
    {"Chinese", "0.75", "0.75", nullptr, nullptr, "0.75"},
    {"Health", "85.5", "855", "100", "855", "85.5"},
    {"Power", "64", "640", "100", "640", "64"},
    {"Speed", "121", "1210", "100", "1210", "121"},
    {"Stamina", "99", "990", "100", "990", "99"},
    {"Defense", "33.3", "333", "100", "333", "33.3"},
    {"IdleFloat", "0.5", "0.5", "0.5", "0.5", "0.5"},
    {"weightclass", "Middleweight", "Middleweight", "Middleweight", "Middleweight", "Middleweight"},
    {"fightingStyleInt", "4", "4", "4", nullptr, "4"},
    {"Boosts", "0", "0", nullptr, nullptr, nullptr},
    {"fightingStyle", "MUAY THAI", "MUAY THAI", "Boxing", "MUAY THAI", "MUAY THAI"},
    {"haircolor", "10", "10", "10", "10", "10"},
};

struct MemberCase {
    const char* name;
    RecordWriter writer;
    bool finalValues;
    // A pointer to one of TagRow's columns. With it a single loop serves all the writers:
    // row.*member.column picks the expected text for the writer being run.
    const char* TagRow::*column;
};
// Store_Fighter appears twice because its attribute values depend on finalValues; the other
// writers are run with false only.
const MemberCase kMembers[] = {
    {"Store_Fighter", RecordWriter::Store_Fighter, false, &TagRow::full},
    {"Store_Fighter final", RecordWriter::Store_Fighter, true, &TagRow::fullFinal},
    {"CreateNewPlayer", RecordWriter::CreateNewPlayer, false, &TagRow::slot},
    {"Create_CustomizeCharacter", RecordWriter::Create_CustomizeCharacter, false, &TagRow::custom},
    {"Unboxing", RecordWriter::Unboxing, false, &TagRow::unboxing},
};

TEST_F(RecordTest, EachMemberStoresItsTagsIntoAFreshRecord) {
    // A new tag that no writer stores would not show up in any snapshot, so the map comparison
    // alone could not notice that its row is absent. The size check does.
    ASSERT_EQ(std::size(kWhatEachMemberStores), FighterRecord::kTags.size());
    for (const MemberCase& member : kMembers) {
        SCOPED_TRACE(member.name);
        // A file of its own for each case keeps the record empty before the write, so one writer's
        // tags cannot fill a gap left by another.
        const std::string file = std::string("Fresh_") + member.name;
        EXPECT_TRUE(FighterRecord::Write(world(), NewFighter(), file, member.writer, member.finalValues));
        Snapshot expected;
        // Columns holding nullptr add nothing to the expected map. The equality below then demands
        // that those tags do not exist, besides checking the values of the others.
        for (const TagRow& row : kWhatEachMemberStores)
            if (const char* value = row.*member.column) expected[row.tag] = value;
        EXPECT_EQ(Read(file), expected);
    }
    EXPECT_FALSE(world().Debug().Contains("FighterRecord"));
}

TEST_F(RecordTest, TagsAMemberLeavesOutKeepWhatAnEarlierWriterStored) {
    for (const MemberCase& member : kMembers) {
        SCOPED_TRACE(member.name);
        const std::string file = std::string("Kept_") + member.name;
        // The markers have to go in before the write: a tag that still holds its marker afterwards
        // was not touched, and one that was written has lost it.
        WriteMarkers(file);
        // The Google Play name has no row in the table, so it is stored and checked separately. No
        // writer in the list may change it.
        saves().SaveString(FighterRecord::Address(file, FighterRecord::kGooglePlayName), "Player One");
        FighterRecord::Write(world(), NewFighter(), file, member.writer, member.finalValues);
        Snapshot record = Read(file);
        for (const TagRow& row : kWhatEachMemberStores) {
            const char* value = row.*member.column;
            const auto type = std::find_if(FighterRecord::kTags.begin(), FighterRecord::kTags.end(),
                                           [&](const auto& t) { return t.name == row.tag; })->type;
            // The text form of what WriteMarkers() stored for this type. For example,
            // CreateNewPlayer leaves out Boosts, an int, so "5" is expected;
            // Create_CustomizeCharacter leaves out ShownName, so "old" is.
            const char* marker = type == FighterRecord::TagType::Text    ? "old"
                                 : type == FighterRecord::TagType::Bool  ? "false"
                                 : type == FighterRecord::TagType::Enum  ? "4"
                                                                          : "5";
            EXPECT_EQ(record[row.tag], value ? value : marker) << row.tag;
        }
        EXPECT_EQ(saves().LoadString(FighterRecord::Address(file, FighterRecord::kGooglePlayName)), "Player One");
    }
}

TEST_F(RecordTest, TheFullWriterGivesTheSameRecordTwiceAndLeavesTheDerivedValuesOnTheFighter) {
    FighterStats& f = NewFighter();
    // Simulates a record that already has boosts. Store_Fighter sets the tag back to 0 instead of
    // keeping the 5, as the check on the first snapshot shows.
    saves().SaveInt(FighterRecord::Address("Bought", "Boosts"), 5);
    FighterRecord::Write(world(), f, "Bought", RecordWriter::Store_Fighter, false);
    const Snapshot first = Read("Bought");
    // The same fighter goes in again, now carrying the derived fields from the first write. Had
    // that write scaled Health on the fighter itself, 855 would have become 85.5 and this record
    // would hold 8.55.
    FighterRecord::Write(world(), f, "Bought", RecordWriter::Store_Fighter, false);
    EXPECT_EQ(Read("Bought"), first);
    EXPECT_EQ(first.at("Boosts"), "0");
    // NewFighter() started it at 3, so the writer replaces this field on the caller's object with
    // the number of the hair colour.
    EXPECT_EQ(f.ColorSwitchInt, 10);
    EXPECT_EQ(f.WeightClassString, "Middleweight");
    EXPECT_EQ(f.FightinStyle_String, "MUAY THAI");
    EXPECT_EQ(f.Health, 855.0f) << "the fighter keeps its own attributes";
    // The address is spelled out here, not built with Address(), which pins the format: save name,
    // ".txt?tag=", then the tag.
    EXPECT_EQ(saves().LoadFloat("Bought.txt?tag=Health"), 85.5f);
}

TEST_F(RecordTest, EveryHairColourReadsBackAsTheColourItWasSavedAs) {
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(MemberNames<FS::HairColor>()[c]);
        FighterStats& saved = NewFighter();
        saved.haircolor = static_cast<FS::HairColor>(c);
        // All passes share one file, so each write has to replace the colour of the pass before; a
        // leftover value would fail the comparisons below.
        FighterRecord::Write(world(), saved, "Colours", RecordWriter::Store_Fighter, true);
        // Turns ColorSwitchInt into the palette colour. It has to follow the write, which is what
        // brings that number in line with the hair colour just set.
        saved.ColorSwitchFunc();

        // A reader loads "ColorEnum" into the hair colour.
        FighterStats& loaded = NewFighter();
        loaded.haircolor = static_cast<FS::HairColor>(saves().LoadInt("Colours.txt?tag=ColorEnum"));
        // This step sets ColorSwitchInt from the loaded colour and the next looks it up in the
        // palette. Swapped, the lookup would use the 3 that NewFighter() put there.
        loaded.HairColorSwitch();
        loaded.ColorSwitchFunc();
        // Both fields are compared because the first two hair colours share one palette entry: the
        // colour value alone could not tell 0 from 1.
        EXPECT_EQ(loaded.haircolor, saved.haircolor);
        EXPECT_EQ(loaded.HairColorSetup, saved.HairColorSetup);
        EXPECT_EQ(saves().LoadEnum<FS::HairColor>("Colours.txt?tag=haircolor"), saved.haircolor);
    }
}

TEST_F(RecordTest, AnUnsafeNameOrAMissingFighterWritesNothing) {
    // Names that could alter the address or leave the save folder: empty, a climb to the parent, a
    // slash, a ready-made tag suffix and a line break. A space is accepted, as
    // "Fresh_Store_Fighter final" shows.
    const char* names[] = {"", "../Tester", "a/b", "Tester.txt?tag=Name", "bad\nname"};
    for (const char* name : names) {
        // Clearing in each pass makes the count below cover this one attempt.
        world().Debug().Clear();
        EXPECT_FALSE(FighterRecord::Write(world(), NewFighter(), name, RecordWriter::Store_Fighter, true));
        EXPECT_EQ(world().Debug().Lines().size(), 1u) << "one line, not one per tag: " << name;
    }
    world().Debug().Clear();
    GameObject* empty = world().CreateGameObject("NoStats");
    EXPECT_FALSE(FighterRecord::Write(world(), empty, "NoStats", RecordWriter::Store_Fighter, true));
    EXPECT_FALSE(FighterRecord::Write(world(), static_cast<GameObject*>(nullptr), "NoStats", RecordWriter::Store_Fighter, true));
    // Without a tag the address asks about the file as a whole, so this also rules out an empty
    // file left behind by a refused write.
    EXPECT_FALSE(saves().Exists("NoStats.txt"));
    EXPECT_EQ(world().Debug().Lines().size(), 2u);
}

// ---- the random looks of the multiplayer slot ----

class MultiplayerLooksTest : public RecordTest {
protected:
    // Item folders for the writer: shorts, gloves (a true flag marks Muay Thai gloves), tattoos, hairs.
    void UseItems(std::vector<std::string> shorts, std::vector<std::pair<std::string, bool>> gloves,
                  std::vector<std::string> tattoos, std::vector<std::string> hairs) {
        for (const auto& name : shorts) content_.Item("ShortsPrefab", name);
        for (const auto& [name, muayThai] : gloves) content_.Item("GlovesPrefab", name, {{"MuayThai", muayThai}});
        for (const auto& name : tattoos) content_.Item("TattoosPrefab", name);
        for (const auto& name : hairs) content_.Item("HairsPrefab", name);
        content_.Write();
        // The folder's contents are written first and its path is put into the next settings, then
        // Reopen() brings up a world with them. Tests call UseItems() before they script draws or
        // store tags, so that both happen in the reopened world.
        nextSettings().contentFolder = content_.path();
        Reopen();
    }

    Snapshot WriteMultiplayer(RandomLooksLists* lists = nullptr) {
        // The save name is fixed, so repeated calls in one test write over the same record, and a
        // tag left out by a later call still shows its earlier value. finalValues is true here,
        // yet the attributes are stored as 100.
        FighterRecord::Write(world(), NewFighter(), "My_Multiplayer_Fighter", RecordWriter::CreateNewPlayer_Multiplayer,
                             true, lists);
        return Read("My_Multiplayer_Fighter");
    }

    test::TestContent content_;
};

TEST_F(MultiplayerLooksTest, TheDrawsComeInTagOrderWithTheirRanges) {
    UseItems({"S1", "S2", "S3"}, {{"M1", true}, {"G1", false}, {"G2", false}}, {"T1", "T2"}, {"H1", "H2", "H3", "H4"});
    // One number per draw, in order: skin, shorts, gloves, colour, tattoo, hair. A draw added or
    // moved in the writer shifts all numbers after it.
    world().random().Script({149, 1, 0, 3, 0, 3});
    Snapshot record = WriteMultiplayer();

    struct Range {
        double a, b;
    };
    // The upper bound is exclusive. Three shorts give {0, 2}, two gloves without the flag give {0,
    // 1} and two tattoos give {0, 1}, so the last of each is out of reach; four hairs give {0, 4},
    // which includes the last.
    const Range expected[] = {{149, 1049}, {0, 2}, {0, 1}, {0, 14}, {0, 1}, {0, 4}};
    const auto& draws = world().random().Draws();
    // Stops here on a mismatch, because the loop uses the draw count to index the expected array.
    ASSERT_EQ(draws.size(), std::size(expected));
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_TRUE(draws[i].isInt);
        EXPECT_EQ(draws[i].a, expected[i].a) << "draw " << i;
        EXPECT_EQ(draws[i].b, expected[i].b) << "draw " << i;
    }
    EXPECT_EQ(record["Skin_Name"], "Skin1");
    EXPECT_EQ(record["Shorts_Name"], "S2");
    EXPECT_EQ(record["Gloves_Name"], "G1") << "the index runs over the gloves without the Muay Thai flag";
    EXPECT_EQ(record["ColorEnum"], "3");
    // Beard and hair share one draw; a separate one would make a seventh entry in the list above.
    EXPECT_EQ(record["ColorEnum_Beard"], "3");
    EXPECT_EQ(record["Tattoo_Name"], "T1");
    EXPECT_EQ(record["Hair_Name"], "H4") << "every hair can be drawn, the last too";
    // The number agrees with the fighter's Muay_Thai, which is 4, while the text beside it is BJJ.
    // The two tags are therefore not derived from each other in this writer.
    EXPECT_EQ(record["fightingStyleInt"], "4");
    EXPECT_EQ(record["fightingStyle"], "BJJ");
    for (const char* attribute : {"Health", "Power", "Speed", "Stamina", "Defense"}) EXPECT_EQ(record[attribute], "100");
    EXPECT_EQ(record["Fat"], "0");
    EXPECT_EQ(record["Muscle"], "0");
    EXPECT_EQ(record["Name"], "Tester");
    EXPECT_EQ(record["ShownName"], "Tess");
    // The drawn colour 3 goes to the two ColorEnum tags only; haircolor still holds the fighter's
    // own Orange.
    EXPECT_EQ(record["haircolor"], "10");
    EXPECT_EQ(record.count("Afro") + record.count("Chinese") + record.count("Boosts"), 0u);
    EXPECT_EQ(world().Debug().Count("YEH CREATED MULTIPLAYER FIGHTER"), 1u);
}

TEST_F(MultiplayerLooksTest, TheSkinDrawGivesSkin1ToSkin10) {
    UseItems({"S1"}, {{"G1", false}}, {"T1"}, {"H1"});
    // The skin number is the draw divided by 100 with the remainder dropped: 199 gives 1, 200
    // gives 2 and 1048 gives 10. The cases sit on both sides of such steps and at the two ends of
    // the range, 1049 itself being excluded.
    const std::pair<int, const char*> cases[] = {{149, "Skin1"}, {199, "Skin1"}, {200, "Skin2"},
                                                 {999, "Skin9"}, {1000, "Skin10"}, {1048, "Skin10"}};
    for (const auto& [draw, skin] : cases) {
        world().random().Script({static_cast<double>(draw), 0, 0, 0, 0, 0});
        EXPECT_EQ(WriteMultiplayer()["Skin_Name"], skin) << draw;
    }
}

TEST_F(MultiplayerLooksTest, OnlyMuayThaiGlovesLeaveTheGlovesTagOut) {
    UseItems({"S1"}, {{"M1", true}, {"M2", true}}, {"T1"}, {"H1"});
    Snapshot record = WriteMultiplayer();
    EXPECT_EQ(record.count("Gloves_Name"), 0u);
    // Making the draw even with nothing to choose from keeps the later draws, colour, tattoo and
    // hair, at the same places in the sequence.
    EXPECT_EQ(world().random().Draws().size(), 6u) << "the gloves draw is made all the same";
    EXPECT_EQ(record["Shorts_Name"], "S1");
    EXPECT_TRUE(world().Debug().Contains("YEH CREATED MULTIPLAYER FIGHTER"));
}

TEST_F(MultiplayerLooksTest, TheLastShortsGlovesAndTattooAreNeverDrawn) {
    // Two items are the smallest list that shows the rule: the range is {0, 1}, so index 0 is the
    // only result. The single hair uses the full count and can still be drawn.
    UseItems({"S1", "S2"}, {{"G1", false}, {"G2", false}}, {"T1", "T2"}, {"H1"});
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make any failing run repeatable.
        world().random().InitState(seed);
        Snapshot record = WriteMultiplayer();
        EXPECT_EQ(record["Shorts_Name"], "S1");
        EXPECT_EQ(record["Gloves_Name"], "G1");
        EXPECT_EQ(record["Tattoo_Name"], "T1");
        EXPECT_EQ(record["Hair_Name"], "H1");
        const int colour = std::stoi(record["ColorEnum"]);
        // Colours run from 0 to 13, so hair colour 14, Green, does not come up.
        EXPECT_TRUE(colour >= 0 && colour < 14) << colour;
    }
}

TEST_F(MultiplayerLooksTest, TheWorkListsAreFilledByAppending) {
    UseItems({"S1", "S2"}, {{"M1", true}, {"G1", false}}, {"T1"}, {"H1", "H2", "H3"});
    RandomLooksLists lists;
    WriteMultiplayer(&lists);
    EXPECT_EQ(lists.ALL_Shorts_Prefab.size(), 2u);
    EXPECT_EQ(lists.ALL_AvaibleShorts.size(), 2u);
    EXPECT_EQ(lists.ALL_Gloves_Prefab.size(), 2u);
    // An assertion and not an expectation, because the next line reads element 0.
    ASSERT_EQ(lists.ALL_AvaibleGloves.size(), 1u);
    EXPECT_EQ(lists.ALL_AvaibleGloves[0]->name, "G1");
    EXPECT_EQ(lists.ALL_Tattoo_Prefab.size(), 1u);
    EXPECT_EQ(lists.ALL_Hairs_Prefab.size(), 3u);
    EXPECT_EQ(lists.ALL_AvaibleHairs.size(), 3u);
    WriteMultiplayer(&lists);
    // The lists are not cleared between writes: three hairs from the first call plus three from
    // the second make six. A caller that wants just the current items has to pass fresh lists.
    EXPECT_EQ(lists.ALL_Hairs_Prefab.size(), 6u);
}

TEST_F(MultiplayerLooksTest, EmptyItemFoldersLeaveTheirTagsOutAndTheRestIsWritten) {
    UseItems({}, {}, {}, {});
    // Stored beforehand to show that an empty folder leaves the tag alone instead of blanking it.
    saves().SaveString("My_Multiplayer_Fighter.txt?tag=Hair_Name", "Kept");
    // The 500 gives Skin5 and the 2 is the colour. The sevens feed the draws for the four empty
    // folders, where no item can be picked and the result has no effect.
    world().random().Script({500, 7, 7, 2, 7, 7});
    Snapshot record = WriteMultiplayer();
    EXPECT_EQ(record.count("Shorts_Name") + record.count("Gloves_Name") + record.count("Tattoo_Name"), 0u);
    EXPECT_EQ(record["Hair_Name"], "Kept");
    EXPECT_EQ(record["Skin_Name"], "Skin5");
    EXPECT_EQ(record["ColorEnum"], "2");
    EXPECT_EQ(record["fightingStyle"], "BJJ");
    EXPECT_EQ(world().random().Draws().size(), 6u);
    EXPECT_TRUE(world().Debug().Contains("no item template in ShortsPrefab"));
    EXPECT_TRUE(world().Debug().Contains("no item template in HairsPrefab"));
    EXPECT_TRUE(world().Debug().Contains("YEH CREATED MULTIPLAYER FIGHTER"));
}

}  // namespace
}  // namespace mma

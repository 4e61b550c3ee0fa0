// The game's own content: every template loads cleanly, is named as its resource, and everything it
// names exists; the roster and the item folders give the screens real choice.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/fighter_templates.h"
#include "foundation/fighting_styles.h"
#include "foundation/moves.h"
#include "foundation/skin_script.h"
#include "platform/core/world.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;

// Walks the shipped templates and cross-checks every link between them, so that a misspelt name or
// a thin roster fails here and not on a screen. The tests load templates through Resources, then
// look up the names they carry in the matching texture, prefab and move folders. Two of them
// finish by turning whatever the world logged into failures, which catches complaints made along
// the way. The others check the move numbers, the player's own slots and their written records,
// and the minimum numbers that the career, the stores and the random looks draw on.
const char* const kItemFolders[] = {"SkinsPrefab", "NormalMapPrefab", "TattoosPrefab", "HairsPrefab",
                                    "BeardsPrefab", "GlovesPrefab",    "ShortsPrefab"};

// Needs a bare world only, with no fight scene loaded.
class ContentTest : public test::WorldTest {
protected:
    Resources& res() { return world().Get<Resources>(); }
    // Tells whether something exists at the path, not of which kind it is. Checks that need a
    // component load it by type.
    bool Has(const std::string& path) { return res().Load(path) != nullptr; }

    std::vector<FighterStats*> Fighters() { return res().LoadAll<FighterStats>(kFightersFolder); }
    // The player's own slots and the multiplayer opponent are filled in from records, so they are
    // kept out of the rules for the stock roster. The opponent has no flag of its own here and is
    // recognised by name.
    static bool IsSlotOrOpponent(const FighterStats& f) {
        return f.Your_Customize_Fighter_LW || f.Your_Customize_Fighter_MW || f.Your_Customize_Fighter_HW ||
               f.Your_Customize_Fighter_Multiplayer || f.Name == FighterRecord::kMultiplayerOpponent;
    }
};

TEST_F(ContentTest, EveryTemplateLoadsWithoutAComplaintAndIsNamedAsItsResource) {
    std::vector<std::string> folders = {kFightersFolder, kStylesFolder, kStandupMovesFolder, kGroundMovesFolder,
                                        "PrefabMeshes"};
    folders.insert(folders.end(), std::begin(kItemFolders), std::end(kItemFolders));
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const auto names = res().Names(folder);
        // An empty or misspelt folder would make the loop below pass without checking anything.
        EXPECT_FALSE(names.empty());
        // Compares what is listed with what actually loads, so a template that is named but fails
        // to load shows up as a difference.
        EXPECT_EQ(res().LoadAll(folder).size(), names.size());
        for (const std::string& name : names) {
            auto* go = res().Load<GameObject>(folder + "/" + name);
            ASSERT_NE(go, nullptr) << name;
            // A template is checked for whichever of the four components it carries. One with none
            // of them, as a mesh may be, only has to load.
            if (auto* f = go->GetComponent<FighterStats>()) {
                EXPECT_EQ(f->Name, name);
            }
            if (auto* s = go->GetComponent<Fighting_Styles>()) {
                EXPECT_EQ(s->FightingStyle, name);
            }
            if (auto* m = go->GetComponent<Moves>()) {
                EXPECT_EQ(m->Name, name);
            }
            if (auto* i = go->GetComponent<SkinScript>()) {
                EXPECT_EQ(i->NameString, name);
            }
        }
    }
    // Read last, so that it covers the loading of all the folders above. Any logged line counts as
    // a failure, whatever its text.
    for (const LogLine& line : world().Debug().Lines()) ADD_FAILURE() << line.text;
}

TEST_F(ContentTest, EveryNameAFighterCarriesResolves) {
    for (FighterStats* f : Fighters()) {
        SCOPED_TRACE(f->Name);
        // Run for its complaints as well: anything it logs for a fighter is picked up by the check
        // at the end.
        f->CalcAvaiblePunches();
        EXPECT_FALSE(f->WeightClassString.empty());
        EXPECT_TRUE(Has("Weights/" + f->WeightClassString));
        EXPECT_TRUE(Has(std::string(kStylesFolder) + "/" + f->FightinStyle_String));
        EXPECT_TRUE(Has("Flags/" + f->CountryName)) << f->CountryName;
        // An item needs both halves, the texture that is worn and the prefab that describes it, so
        // both folders are asked.
        EXPECT_TRUE(Has("Skins/" + f->Skin_Name) && Has("SkinsPrefab/" + f->Skin_Name)) << f->Skin_Name;
        auto* skin = res().Load<SkinScript>("SkinsPrefab/" + f->Skin_Name);
        // A missing skin is already reported by the line above. The guard keeps the test going to
        // the fighter's other names.
        if (skin) {
            EXPECT_EQ(f->Afrof, skin->Afrof) << "the face blends come with the skin";
            EXPECT_EQ(f->Chinesef, skin->Chinesef);
        }
        EXPECT_TRUE(Has("Normalmap/" + f->NormalMap_Name)) << f->NormalMap_Name;
        EXPECT_TRUE(Has("SpecularMap/" + f->SpecularMap_Name)) << f->SpecularMap_Name;
        // An empty name means no tattoo and is allowed. A name that is given must exist in both
        // folders.
        EXPECT_TRUE(f->Tattoo_Name.empty() || (Has("Tattoos/" + f->Tattoo_Name) && Has("TattoosPrefab/" + f->Tattoo_Name)))
            << f->Tattoo_Name;
        EXPECT_TRUE(Has("Gloves/" + f->Gloves_Name) && Has("GlovesPrefab/" + f->Gloves_Name)) << f->Gloves_Name;
        // Long pants replace the shorts, so the name must then be empty or "NoShorts". Without
        // pants the shorts must exist in three places: texture, clothes and prefab.
        if (f->PantsBool) {
            EXPECT_TRUE(f->Shorts_Name.empty() || f->Shorts_Name == "NoShorts") << f->Shorts_Name;
        } else {
            EXPECT_TRUE(Has("Shorts/" + f->Shorts_Name) && Has("Clothes/" + f->Shorts_Name) &&
                        Has("ShortsPrefab/" + f->Shorts_Name))
                << f->Shorts_Name;
        }
        EXPECT_TRUE(Has("HairsPrefab/" + f->Hair_Name)) << f->Hair_Name;
        EXPECT_TRUE(Has("BeardsPrefab/" + f->Beard_Name)) << f->Beard_Name;
        // The mesh is optional too, so an empty name passes.
        EXPECT_TRUE(f->Prefab_MeshName.empty() || Has("PrefabMeshes/" + f->Prefab_MeshName)) << f->Prefab_MeshName;
        EXPECT_TRUE(f->Height >= 150 && f->Height <= 210) << f->Height;
        for (float a : {f->Health, f->Power, f->Speed, f->Stamina, f->Defense}) EXPECT_TRUE(a >= 100 && a <= 2000) << a;
    }
    for (const LogLine& line : world().Debug().Lines()) ADD_FAILURE() << line.text;
}

TEST_F(ContentTest, EverySpecialMoveAndStyleMoveIsAMoveTemplate) {
    auto standup = res().LoadAll<Moves>(kStandupMovesFolder);
    // Stops the test here if fewer than two moves load, because the next lines index the first
    // two. Their order in the folder is part of what is checked.
    ASSERT_GE(standup.size(), 2u);
    EXPECT_EQ(standup[0]->Name, "Clinch");
    EXPECT_EQ(standup[1]->Name, "Knee Clinch");
    // Maps each attack number to the move that owns it. It is filled and checked for duplicates
    // first, then used to look up the fighters' special strikes.
    std::map<int, std::string> byAttack;
    for (Moves* m : standup) {
        // emplace does not replace an existing entry, so on a clash the map still holds the first
        // owner and the message can name both moves.
        EXPECT_TRUE(byAttack.emplace(m->Attack_Int, m->Name).second)
            << m->Name << " shares its attack number with " << byAttack[m->Attack_Int];
        // The number alone tells the kind of move: kicks 13 to 99, punches 100 to 149, clinches
        // from 200. Clinch is tested first, then punch, and a move with none of the three flags
        // fails in the kick branch.
        EXPECT_TRUE(m->ClinchBool ? m->Attack_Int >= 200 : (m->PunchBool ? m->Attack_Int >= 100 && m->Attack_Int < 150
                                                                          : m->KickBool && m->Attack_Int >= 13 &&
                                                                                m->Attack_Int <= 99))
            << m->Name;
    }
    // The moves screen pairs each move with the picture at the same place.
    EXPECT_EQ(res().Names("MoveSprites"), res().Names(kStandupMovesFolder));
    // The names are compared as whole lists, so a missing picture or a different order fails, not
    // just a different count.
    EXPECT_EQ(res().Names("GroundSprites"), res().Names(kGroundMovesFolder));

    for (FighterStats* f : Fighters()) {
        // Called before either list is read, so the strikes checked are the ones the fighter ends
        // up with.
        f->CalcAvaiblePunches();
        for (int attack : f->SuperPunchesList) EXPECT_TRUE(byAttack.count(attack)) << f->Name << " punch " << attack;
        for (int attack : f->SuperKicksList) EXPECT_TRUE(byAttack.count(attack)) << f->Name << " kick " << attack;
    }

    // The closed set of ground moves that a style may list. A new ground move has to be added here
    // as well.
    const std::set<std::string> groundNames = {"Slam Takedown", "Throw Takedown", "Trip Takedown", "Armbar", "Kneebar",
                                               "Guitine", "Ground Elbow Left", "Ground Elbow Right", "Left Hammer",
                                               "Right Hammer"};
    auto styles = res().LoadAll<Fighting_Styles>(kStylesFolder);
    // Exactly eight, to match the enum values walked below. A ninth template would otherwise go
    // unchecked.
    ASSERT_EQ(styles.size(), 8u);
    for (int s = 0; s < 8; ++s) {
        // Goes from the enum value to its text and from there to the template, so a style whose
        // text and resource name disagree fails to load.
        const std::string text(FightingStyleText(static_cast<FS::FightingStyle>(s)));
        auto* style = res().Load<Fighting_Styles>(std::string(kStylesFolder) + "/" + text);
        ASSERT_NE(style, nullptr) << text;
        // Must hold before back() is called, which is undefined on an empty list.
        ASSERT_FALSE(style->Standup_List.empty()) << text;
        // The first four styles use the plain clinch, the other four the knee clinch: value 3
        // expects "Clinch", value 4 "Knee Clinch". It has to be the last entry of the list.
        const std::string clinch = s < 4 ? "Clinch" : "Knee Clinch";
        EXPECT_EQ(style->Standup_List.back()->GetComponent<Moves>()->Name, clinch) << text;
        for (const auto& move : style->Standup_List) EXPECT_NE(move.get(), nullptr) << text;
        EXPECT_FALSE(style->Ground_List.empty()) << text;
        bool takedown = false;
        for (const auto& move : style->Ground_List) {
            auto* m = move->GetComponent<Moves>();
            EXPECT_TRUE(groundNames.count(m->Name)) << text << ": " << m->Name;
            // Collects over the whole list, so one takedown anywhere in it is enough.
            takedown |= m->TakeDownBool;
        }
        EXPECT_TRUE(takedown) << text << " needs a takedown for the ground game";
    }
    int onStart = 0;
    // Each flag adds 0 or 1, which makes the sum the number of styles open from the start.
    for (auto* style : styles) onStart += style->AvaibleOnStart;
    EXPECT_GE(onStart, 1);
}

TEST_F(ContentTest, EachSlotHasOneTemplateOfItsNameAndTheRecordsAreWritable) {
    struct Slot {
        std::string_view name;
        // A pointer to member lets one loop test a different flag for each row.
        bool FS::*flag;
        FS::WeightClass weightClass;
    };
    // The multiplayer slot shares its weight class with the lightweight slot, so the class cannot
    // identify a slot. The flag and the name do.
    const Slot slots[] = {
        {FighterRecord::kLightweightSlot, &FS::Your_Customize_Fighter_LW, FS::WeightClass::Lightweight},
        {FighterRecord::kMiddleweightSlot, &FS::Your_Customize_Fighter_MW, FS::WeightClass::Middleweight},
        {FighterRecord::kHeavyweightSlot, &FS::Your_Customize_Fighter_HW, FS::WeightClass::Heavyweight},
        {FighterRecord::kMultiplayerSlot, &FS::Your_Customize_Fighter_Multiplayer, FS::WeightClass::Lightweight},
    };
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.name);
        std::vector<FighterStats*> flagged;
        for (FighterStats* f : Fighters())
            if (f->*slot.flag) flagged.push_back(f);
        // Two templates with the same flag would leave it open which one the record belongs to.
        // With none, the index below would be out of range.
        ASSERT_EQ(flagged.size(), 1u);
        EXPECT_EQ(flagged[0]->Name, slot.name);
        EXPECT_EQ(flagged[0]->weightclass, slot.weightClass);
        EXPECT_FALSE(flagged[0]->QuickFight) << "a slot becomes pickable once its record is loaded";
        EXPECT_TRUE(flagged[0]->Not_In_Career);
    }
    // Checked apart from the table, because the opponent is known by its name and has no slot
    // flag.
    ASSERT_NE(res().Load<FighterStats>("Fighters/MultiplayerOpponent"), nullptr);

    // The first start's writers, on the real templates and item folders.
    auto* mp = res().Load<FighterStats>("Fighters/My_Multiplayer_Fighter");
    // The two draws lead to the lowest and the highest skin number, which also covers a name with
    // one digit and one with two.
    const std::pair<double, const char*> skins[] = {{149, "Skin1"}, {1048, "Skin10"}};
    for (const auto& [draw, skin] : skins) {
        // The draws must be scripted before the writer runs, as it takes them in order. The first
        // decides the skin and the zeros serve the choices after it.
        world().random().Script({draw, 0, 0, 0, 0, 0});
        EXPECT_TRUE(FighterRecord::Write(world(), *mp, "My_Multiplayer_Fighter", RecordWriter::CreateNewPlayer_Multiplayer, true));
        auto& saves = world().Get<SaveStore>();
        EXPECT_EQ(saves.LoadString("My_Multiplayer_Fighter.txt?tag=Skin_Name"), skin);
        // The record stores plain names, so each one is looked up again as a resource. Apart from
        // the skin it does not matter which item was drawn, only that it exists.
        EXPECT_TRUE(Has("Skins/" + saves.LoadString("My_Multiplayer_Fighter.txt?tag=Skin_Name")));
        EXPECT_TRUE(Has("Gloves/" + saves.LoadString("My_Multiplayer_Fighter.txt?tag=Gloves_Name")));
        EXPECT_TRUE(Has("Shorts/" + saves.LoadString("My_Multiplayer_Fighter.txt?tag=Shorts_Name")));
        EXPECT_TRUE(Has("Tattoos/" + saves.LoadString("My_Multiplayer_Fighter.txt?tag=Tattoo_Name")));
        EXPECT_TRUE(Has("HairsPrefab/" + saves.LoadString("My_Multiplayer_Fighter.txt?tag=Hair_Name")));
    }
    // One line per successful write, and the loop above writes twice.
    EXPECT_EQ(world().Debug().Count("YEH CREATED MULTIPLAYER FIGHTER"), 2u);
    // The loop tried only the two ends, so the numbers between them are checked here.
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(Has("Skins/Skin" + std::to_string(k))) << k;
}

TEST_F(ContentTest, EachWeightClassHasAFullRosterFromWeakToStrong) {
    // These two sets live outside the loop, so names must be unique across the weight classes. The
    // countries are collected inside it and may repeat from one class to another.
    std::set<std::string> names;
    std::set<std::string> fullNames;
    for (const char* required : {"Pallo", "Tiven", "Murakel", "Gandro", "Esmon"})
        EXPECT_NE(res().Load<FighterStats>(std::string("Fighters/") + required), nullptr) << required;

    for (int w = 0; w < 3; ++w) {
        const auto weightClass = static_cast<FS::WeightClass>(w);
        SCOPED_TRACE(std::string(WeightClassText(weightClass)));
        std::vector<FighterStats*> stock, forSale;
        std::set<std::string> countries;
        for (FighterStats* f : Fighters()) {
            // Slots and the opponent would distort the counts and the strength range, so they are
            // passed over before anything is collected.
            if (f->weightclass != weightClass || IsSlotOrOpponent(*f)) continue;
            stock.push_back(f);
            EXPECT_TRUE(names.insert(f->Name).second) << f->Name;
            EXPECT_TRUE(fullNames.insert(f->ShownName + " " + f->Surname).second) << f->ShownName << " " << f->Surname;
            EXPECT_TRUE(countries.insert(f->CountryName).second) << f->Name << " shares " << f->CountryName;
            EXPECT_TRUE(f->QuickFight) << f->Name;
            EXPECT_GT(f->Price, 0) << f->Name;
            if (f->Avaible_Store) forSale.push_back(f);
        }
        EXPECT_GE(stock.size(), 10u);
        EXPECT_GE(forSale.size(), 9u) << "the career draws its fifth stages from the fighters for sale";
        // forSale is filled from stock, so the unsigned difference cannot wrap. Taken together,
        // the last two limits ask for at least 9 + 5 = 14 fighters, more than the 10 above.
        EXPECT_GE(stock.size() - forSale.size(), 5u) << "and the other stages from the ones not for sale";
        // The start values lie outside any expected strength, so the first fighter replaces both.
        float weakest = 1e9f, strongest = 0;
        for (FighterStats* f : stock) {
            weakest = std::min(weakest, f->TotalStrength());
            strongest = std::max(strongest, f->TotalStrength());
        }
        // One fighter below 1000 and one above 7000 are enough. The steps between them are not
        // checked.
        EXPECT_LT(weakest, 1000.0f);
        EXPECT_GT(strongest, 7000.0f);
        std::set<FS::FightingStyle> styles;
        for (FighterStats* f : stock) styles.insert(f->fightingStyle);
        EXPECT_GE(styles.size(), 6u);
    }
}

TEST_F(ContentTest, TheItemFoldersOfferRealChoice) {
    // Maps an item folder to the folder of its textures. Hairs and beards have no entry, so the
    // loop asks count before at, which would throw for them.
    const std::map<std::string, std::string> textures = {{"SkinsPrefab", "Skins"}, {"NormalMapPrefab", "Normalmap"},
                                                         {"TattoosPrefab", "Tattoos"}, {"GlovesPrefab", "Gloves"},
                                                         {"ShortsPrefab", "Shorts"}};
    for (const char* folder : kItemFolders) {
        SCOPED_TRACE(folder);
        auto items = res().LoadAll<SkinScript>(folder);
        // Normal maps get by with three, the other folders need five.
        EXPECT_GE(items.size(), std::string(folder) == "NormalMapPrefab" ? 3u : 5u);
        int onStart = 0, forSale = 0;
        for (SkinScript* item : items) {
            onStart += item->AvaibleByStart;
            // For sale means not owned from the start, not kept out of the store, not a MuayThai
            // item, and priced in gold or silver. An item with both prices at 0 does not count.
            forSale += !item->AvaibleByStart && !item->NotInStore && !item->MuayThai &&
                       (item->Gold_PriceInt > 0 || item->Silver_PriceInt > 0);
            if (textures.count(folder)) {
                EXPECT_TRUE(Has(textures.at(folder) + "/" + item->NameString)) << item->NameString;
            }
        }
        EXPECT_GE(onStart, 1);
        // Skins, normal maps and beards have no minimum for sale.
        if (std::string(folder) == "TattoosPrefab" || std::string(folder) == "HairsPrefab" ||
            std::string(folder) == "GlovesPrefab" || std::string(folder) == "ShortsPrefab") {
            EXPECT_GE(forSale, 3) << "the item stores need something to sell";
        }
    }
    auto beards = res().Names("BeardsPrefab");
    for (const char* beard : {"Beard", "Beard 2", "Beard Wood", "BeardGar", "NoHair"})
        EXPECT_NE(std::find(beards.begin(), beards.end(), beard), beards.end()) << beard;
    // "NoHair" is the one name that may stand in both folders. Any other shared name would leave
    // it unclear whether a hair or a beard is meant.
    for (const std::string& hair : res().Names("HairsPrefab"))
        EXPECT_TRUE(hair == "NoHair" || std::find(beards.begin(), beards.end(), hair) == beards.end()) << hair;
    EXPECT_TRUE(Has("Normalmap/Body normal 3"));
    EXPECT_TRUE(Has("SpecularMap/Spec"));
    // MuayThai gloves are left out of the count, so three others must remain for a random look to
    // choose from.
    int glovesForRandomLooks = 0;
    for (SkinScript* g : res().LoadAll<SkinScript>("GlovesPrefab")) glovesForRandomLooks += !g->MuayThai;
    EXPECT_GE(glovesForRandomLooks, 3);
}

}  // namespace
}  // namespace mma

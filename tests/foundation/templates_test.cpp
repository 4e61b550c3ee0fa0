// The prefab builders: template values reach the components by the fields' names, and mistakes in
// them are logged with the template's name.
#include <gtest/gtest.h>

#include "foundation/fighter_stats.h"
#include "foundation/fighting_styles.h"
#include "foundation/moves.h"
#include "foundation/skin_script.h"
#include "platform/core/world.h"
#include "tests/foundation/test_content.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;

// Writes a small content folder of moves, a style, fighters and items, then checks the components
// that Resources builds from it. The constructor fills the content, points the next world at it
// and reopens, so the tests load from a world that starts with these templates. Values are found
// by key, missing ones keep the component's default, and wrong ones are expected as lines in the
// debug log. Some entries are wrong on purpose, and the tests rely on exactly which ones.
class TemplatesTest : public test::WorldTest {
protected:
    TemplatesTest() {
        // The mistakes in the style are deliberate: Nope exists nowhere, and Super Jab is listed
        // as a ground move although it lies in MovesPrefab. Sloppy carries five more, while its
        // WUSHU text is meant to be accepted.
        content_
            .Template("MovesPrefab", "Clinch", {{"prefab", "Move"}, {"Attack_Int", 200}, {"ClinchBool", true}})
            .Template("MovesPrefab", "Super Jab",
                      {{"prefab", "Move"}, {"Name", "Super Jab"}, {"BaseDamage", 120.5}, {"Attack_Int", 115},
                       {"PunchBool", true}})
            .Template("GroundPrefabs", "Armbar",
                      {{"prefab", "Move"}, {"Attack_Int", 1}, {"SubmissionBool", true}, {"BaseDamage", 300}})
            .Template("Styles", "K1",
                      {{"prefab", "FightingStyle"}, {"SilverPrice", 250}, {"AvaibleOnStart", true},
                       {"Standup_List", {"Super Jab", "Nope", "Clinch"}}, {"Ground_List", {"Armbar", "Super Jab"}}})
            .Template("Fighters", "Brawler",
                      {{"prefab", "Fighter"},
                       {"Name", "Brawler"},
                       {"ShownName", "Bo"},
                       {"Surname", "Brawl"},
                       {"CountryName", "Chile"},
                       {"Avaible_Store", true},
                       {"Price", 4500},
                       {"QuickFight", true},
                       {"Height", 181},
                       {"Health", 855},
                       {"Fat", 12.5},
                       {"haircolor", "Orange"},
                       {"beardColor", 15},
                       {"weightclass", "Heavyweight"},
                       {"fightingStyle", "K1"},
                       {"superpunches6", "SuperManPunch"},
                       {"superkicks7", "SwitchKick_41"},
                       {"Skin_Name", "Skin4"},
                       {"Hair_Name", "Mohawk"}})
            .Template("Fighters", "Sloppy",
                      {{"prefab", "Fighter"},
                       {"Name", "Someone Else"},
                       {"Helth", 900},
                       {"Height", "tall"},
                       {"haircolor", "Pink"},
                       {"superpunches1", "SuperHook"},
                       {"FightinStyle_String", "WUSHU"}})
            .Item("ShortsPrefab", "Black Shorts", {{"Gold_PriceInt", 150}, {"NotInStore", false}})
            .Item("ShortsPrefab", "NoShortsItem", {{"NameString", ""}})
            .Item("SkinsPrefab", "Skin4", {{"Afrof", 0.4}, {"AvaibleByStart", true}});
        // The order matters: the files must be on disk and the folder set before Reopen, because
        // the settings apply to the next world and not to the one already running.
        content_.Write();
        nextSettings().contentFolder = content_.path();
        Reopen();
    }
    Resources& res() { return world().Get<Resources>(); }

    test::TestContent content_;
};

TEST_F(TemplatesTest, AFighterTemplateSetsItsFieldsByName) {
    auto* f = res().Load<FighterStats>("Fighters/Brawler");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, "Brawler");
    EXPECT_EQ(f->ShownName, "Bo");
    EXPECT_EQ(f->Surname, "Brawl");
    EXPECT_EQ(f->CountryName, "Chile");
    EXPECT_TRUE(f->Avaible_Store);
    EXPECT_EQ(f->Price, 4500);
    EXPECT_TRUE(f->QuickFight);
    EXPECT_EQ(f->Height, 181);
    EXPECT_EQ(f->Health, 855.0f);
    // Brawler sets Health but not Power, so 855 and the default 100 stand side by side.
    EXPECT_EQ(f->Power, 100.0f) << "a value the template leaves out keeps its default";
    EXPECT_EQ(f->Fat, 12.5f);
    EXPECT_EQ(f->haircolor, FS::HairColor::Orange);
    // Enumerations can be given by name or by number: haircolor is the text Orange, while
    // beardColor is 15, which is Green.
    EXPECT_EQ(f->beardColor, FS::BeardColor::Green);
    EXPECT_EQ(f->weightclass, FS::WeightClass::Heavyweight);
    EXPECT_EQ(f->WeightClassString, "Heavyweight") << "the texts follow the enumerations when left out";
    // The template gives only fightingStyle, and this text is derived from it. Sloppy below covers
    // the opposite case, where the text itself is given.
    EXPECT_EQ(f->FightinStyle_String, "K1");
    EXPECT_EQ(f->superpunches6, FS::SuperPunches6::SuperManPunch);
    EXPECT_EQ(f->superkicks7, FS::SuperKicks7::SwitchKick_41);
    EXPECT_EQ(f->Skin_Name, "Skin4");
    // The message after the check is evaluated only on failure, when a line naming Brawler exists,
    // so front() is not called on an empty log.
    EXPECT_FALSE(world().Debug().Contains("Brawler")) << world().Debug().Lines().front().text;
}

TEST_F(TemplatesTest, MistakesInAFighterTemplateAreLoggedAndLeaveTheDefaults) {
    auto* f = res().Load<FighterStats>("Fighters/Sloppy");
    ASSERT_NE(f, nullptr);
    // The template's own name wins over the Name value, because records are stored under it; the
    // differing value is only logged.
    EXPECT_EQ(f->Name, "Sloppy") << "the save name is the template's name";
    EXPECT_EQ(f->Health, 100.0f);
    // The text "tall" cannot become a whole number, so the field stays at its default of 170.
    EXPECT_EQ(f->Height, 170);
    EXPECT_EQ(f->haircolor, FS::HairColor::Blond_Light);
    EXPECT_EQ(f->superpunches1, FS::SuperPunches1::None) << "the hook is no member of the first slot";
    EXPECT_EQ(f->FightinStyle_String, "WUSHU") << "a text the template sets is kept";
    for (const char* fragment : {"Name 'Someone Else'", "nothing reads the key Helth", "Height is not a whole number",
                                 "haircolor 'Pink'", "superpunches1 'SuperHook'"}) {
        EXPECT_TRUE(world().Debug().Contains(fragment)) << fragment;
    }
    // One line for each of the five mistakes and none besides, so neither the accepted WUSHU text
    // nor a left-out value is reported.
    EXPECT_EQ(world().Debug().Count("Template Sloppy"), 5u);
}

TEST_F(TemplatesTest, AStyleHoldsTheSharedMoveTemplatesItNames) {
    auto* style = res().Load<Fighting_Styles>("Styles/K1");
    ASSERT_NE(style, nullptr);
    // No value in the template gives this; the style takes the template's name.
    EXPECT_EQ(style->FightingStyle, "K1");
    EXPECT_EQ(style->SilverPrice, 250);
    EXPECT_TRUE(style->AvaibleOnStart);
    EXPECT_FALSE(style->Unlocked);
    // Three names are listed and one is unknown. It is skipped without leaving an empty entry, so
    // Clinch moves up to index 1.
    ASSERT_EQ(style->Standup_List.size(), 2u);
    // Comparing pointers shows that the style refers to the same template Resources hands out, so
    // a change to a move is seen by each style that lists it.
    EXPECT_EQ(style->Standup_List[0].get(), res().Load<GameObject>("MovesPrefab/Super Jab"));
    // Clinch comes first among the two templates of MovesPrefab, hence index 0.
    EXPECT_EQ(style->Standup_List[1].get(), res().LoadAll<GameObject>("MovesPrefab")[0]);
    ASSERT_EQ(style->Ground_List.size(), 1u) << "ground moves come from their own folder";
    EXPECT_TRUE(style->Ground_List[0]->GetComponent<Moves>()->SubmissionBool);
    EXPECT_TRUE(world().Debug().Contains("Standup_List names 'Nope'"));
    // The move exists, but ground names are looked up in GroundPrefabs only, so it is reported
    // like an unknown one.
    EXPECT_TRUE(world().Debug().Contains("Ground_List names 'Super Jab'"));

    auto* jab = res().Load<Moves>("MovesPrefab/Super Jab");
    EXPECT_EQ(jab->Name, "Super Jab");
    EXPECT_EQ(jab->BaseDamage, 120.5f);
    EXPECT_EQ(jab->Attack_Int, 115);
    EXPECT_TRUE(jab->PunchBool);
    EXPECT_FALSE(jab->KickBool);
}

TEST_F(TemplatesTest, AnItemIsNamedByItsTemplateUnlessItSaysOtherwise) {
    auto shorts = res().LoadAll<SkinScript>("ShortsPrefab");
    ASSERT_EQ(shorts.size(), 2u);
    EXPECT_EQ(shorts[0]->NameString, "Black Shorts");
    EXPECT_EQ(shorts[0]->Gold_PriceInt, 150);
    // An empty name that is written out is kept; only a missing key is replaced by the template's
    // name.
    EXPECT_EQ(shorts[1]->NameString, "");
    auto* skin = res().Load<SkinScript>("SkinsPrefab/Skin4");
    EXPECT_EQ(skin->Afrof, 0.4f);
    EXPECT_TRUE(skin->AvaibleByStart);
}

TEST_F(TemplatesTest, AnInstanceCarriesItsOwnCopyOfTheFighter) {
    GameObject* templ = res().Load<GameObject>("Fighters/Brawler");
    GameObject* copy = world().Instantiate(templ);
    auto* mine = copy->GetComponent<FighterStats>();
    mine->Health = 85.5f;
    // Fills the lists from the chosen super moves. Slots left at None add nothing, so the one
    // punch gives 108 and the one kick gives 41.
    mine->CalcAvaiblePunches();
    auto* original = templ->GetComponent<FighterStats>();
    // Both the changed Health and the computed lists must stay with the instance, or one fighter
    // in play would alter those created later from the same template.
    EXPECT_EQ(original->Health, 855.0f);
    EXPECT_TRUE(original->SuperPunchesList.empty());
    EXPECT_EQ(mine->SuperPunchesList, std::vector<int>{108});
    EXPECT_EQ(mine->SuperKicksList, std::vector<int>{41});
}

}  // namespace
}  // namespace mma

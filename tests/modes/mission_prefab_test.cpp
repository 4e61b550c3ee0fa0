// Mission templates: the names of their enumerations and the content's starter set.
#include <set>

#include <gtest/gtest.h>

#include "modes/mission_prefab.h"
#include "platform/core/resources.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using MissionsTest = test::WorldTest;

TEST(MissionPrefabNames, CategoriesAndModesAreNamedByTheirMembers) {
    MissionPrefab m;
    const char* categories[] = {"QuickFight", "Tournament", "Challanges", "Special", "Multiplayer"};
    for (int i = 0; i < 5; ++i) {
        // The values 0 to 4 follow the order of the names above, so reordering the enumeration
        // breaks this test.
        m.category = static_cast<MissionPrefab::Catetegory>(i);
        // The string is filled in by this call and not by assigning the category, so it has to run
        // after each change.
        m.CatetegoryFunc();
        EXPECT_EQ(m.CatergoryString, categories[i]);
    }
    // No member has the value 7. The function then leaves the string from the last round of the
    // loop in place.
    m.category = static_cast<MissionPrefab::Catetegory>(7);
    m.CatetegoryFunc();
    EXPECT_EQ(m.CatergoryString, "Multiplayer");  // unchanged
    m.gamemode = MissionPrefab::GameMode::Rumble_Tournament;
    m.Game_Modes();
    EXPECT_EQ(m.GameModeString, "Rumble_Tournament");
    m.gamemode = MissionPrefab::GameMode::None;
    m.Game_Modes();
    EXPECT_EQ(m.GameModeString, "None");
    m.gamemode = static_cast<MissionPrefab::GameMode>(-1);
    m.Game_Modes();
    EXPECT_EQ(m.GameModeString, "None");
}

TEST_F(MissionsTest, TheStarterSetCoversEveryCategoryAndCondition) {
    auto missions = world().Get<Resources>().LoadAll<MissionPrefab>("Missions");
    ASSERT_FALSE(missions.empty());
    std::set<std::string> categories;
    // Each flag turns true once at least one template uses that condition. No single template
    // needs them all; the set as a whole does.
    bool ko = false, points = false, submission = false, mode = false, fighter = false, opponent = false,
         strength = false, hits = false, streak = false;
    for (MissionPrefab* m : missions) {
        // Both name strings must be refreshed before they are read below.
        m->CatetegoryFunc();
        m->Game_Modes();
        categories.insert(m->CatergoryString);
        ko |= m->WinningBy_KO_Bool;
        points |= m->WinningBy_Points_Bool;
        submission |= m->WinningBy_Submission_Bool;
        mode |= m->GameModeString != "None";
        fighter |= !m->YourFighterName.empty();
        opponent |= !m->OpponentName.empty();
        strength |= m->Your_TotalStrength_Advantage != 0;
        hits |= m->PercentageMoreHits != 0;
        // A streak counts only if the switch is on and more than one win is asked for, since a
        // streak of one would be an ordinary win.
        streak |= m->In_A_Row && m->Wins_In_A_Row > 1;
        // Unlike the flags, these two checks apply to every template: each needs a text and a
        // reward above zero. The object's name is printed to show which one failed.
        EXPECT_FALSE(m->MissionText.empty()) << m->gameObject()->name;
        EXPECT_GT(m->RewardGold, 0) << m->gameObject()->name;
    }
    // The set drops duplicates, so five entries mean that each of the five category names occurs
    // at least once.
    EXPECT_EQ(categories.size(), 5u);
    EXPECT_TRUE(ko && points && submission && mode && fighter && opponent && strength && hits && streak);
    EXPECT_FALSE(world().Debug().Contains("unknown"));
}

TEST_F(MissionsTest, ATemplateReadsItsEnumerationsByName) {
    auto* m = world().Get<Resources>().Load<MissionPrefab>("Missions/CH_HWTwoInARow");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->category, MissionPrefab::Catetegory::Challanges);
    EXPECT_EQ(m->gamemode, MissionPrefab::GameMode::HW_Challenge);
    EXPECT_TRUE(m->In_A_Row);
    EXPECT_EQ(m->Wins_In_A_Row, 2);
    // Terms() must carry the template's reward over.
    EXPECT_EQ(m->Terms().RewardGold, 180);
}

}  // namespace
}  // namespace mma

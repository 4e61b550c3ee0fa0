// Ownership lists: a tag means owned, its value is the name, and move levels are ints.
#include <gtest/gtest.h>

#include "foundation/ownership_list.h"
#include "platform/core/world.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Checks ownership lists, which are save files where each owned thing is one tag. Add stores a
// name under itself, Owns asks for the tag, and the per-fighter files carry the save name in their
// file name. Some checks read the same entries by raw address through the save store, so the
// stored format is held fixed as well as the calls.
class OwnershipListTest : public test::WorldTest {};

TEST_F(OwnershipListTest, PerFighterFilesAreNamedAfterTheSaveName) {
    EXPECT_EQ(OwnershipList::MovesFile("My_LW_Fighter"), "ALL_MY_MOVESMy_LW_Fighter.txt");
    EXPECT_EQ(OwnershipList::CoachesFile("Pallo"), "ALL_MY_COACHESPallo.txt");
    EXPECT_EQ(OwnershipList::MultiplayerCoachesFile("My_Multiplayer_Fighter"),
              "ALL_MY_COACHES_MultiplayerMy_Multiplayer_Fighter.txt");
}

TEST_F(OwnershipListTest, AnAddedNameIsOwnedWithItsNameAsValueAndSurvivesARestart) {
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Pallo"));
    EXPECT_TRUE(OwnershipList::Add(world(), OwnershipList::kFighters, "Pallo"));
    // Adding a name that is already owned succeeds and leaves it owned.
    EXPECT_TRUE(OwnershipList::Add(world(), OwnershipList::kFighters, "Pallo"));
    EXPECT_TRUE(OwnershipList::Add(world(), OwnershipList::kGloves, "Red Gloves"));
    Reopen();
    EXPECT_TRUE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Pallo"));
    EXPECT_EQ(world().Get<SaveStore>().LoadString("ALL_MY_FIGHTERS.txt?tag=Pallo"), "Pallo");
    EXPECT_TRUE(OwnershipList::Owns(world(), "ALL_MY_GLOVES.txt", "Red Gloves"));
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kGloves, "Pallo"));
}

TEST_F(OwnershipListTest, ANameThatCannotBeATagIsNeverOwned) {
    // Names go into an address after ?tag=, so one holding that marker or a slash could point
    // elsewhere; the empty name gives no tag at all.
    for (const char* name : {"", "a?tag=b", "../Pallo", "x/y"}) {
        EXPECT_FALSE(OwnershipList::Add(world(), OwnershipList::kFighters, name)) << name;
        EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, name)) << name;
    }
}

TEST_F(OwnershipListTest, AMoveNeverUpgradedHasNoLevel) {
    // No level is std::nullopt, not 0, and the last check shows that a level set for one fighter
    // is not seen for another.
    EXPECT_EQ(OwnershipList::MoveLevel(world(), "Pallo", "Super Jab"), std::nullopt);
    EXPECT_TRUE(OwnershipList::SetMoveLevel(world(), "Pallo", "Super Jab", 3));
    EXPECT_EQ(OwnershipList::MoveLevel(world(), "Pallo", "Super Jab"), 3);
    EXPECT_EQ(world().Get<SaveStore>().LoadInt("ALL_MY_MOVESPallo.txt?tag=Super Jab"), 3);
    EXPECT_EQ(OwnershipList::MoveLevel(world(), "Tiven", "Super Jab"), std::nullopt);
}

}  // namespace
}  // namespace mma

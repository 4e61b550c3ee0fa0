/*
 * Keeps the current game mode as one string in the save store and maps ladder modes to fixed
 * routes. A mode read back can be passed to FindLadderRoute, which tells ladder modes from others.
 */
#include "foundation/game_mode_record.h"

#include "platform/core/world.h"
#include "platform/store/save_store.h"

namespace mma {

namespace {
// Rows are filled by position, so their order must follow the members of LadderRoute. The mode
// comes first and is unique.
constexpr LadderRoute kRoutes[] = {
    {"LW_Challenge", "MY_Challange_Lightweight.txt?tag=Name", "Challenge_Stage_LW.txt?tag=Stage", 7,
     "Ch_Fighter_Selection", "Ch_Tree"},
    {"MW_Challenge", "MY_Challange_Middleweight.txt?tag=Name", "Challenge_Stage_MW.txt?tag=Stage", 7,
     "Ch_Fighter_Selection", "Ch_Tree"},
    {"HW_Challenge", "MY_Challange_Heavyweight.txt?tag=Name", "Challenge_Stage_HW.txt?tag=Stage", 7,
     "Ch_Fighter_Selection", "Ch_Tree"},
    {"Rumble_Challenge", "MY_Challange_Rumble.txt?tag=Name", "Challenge_Stage_Rumble.txt?tag=Stage", 7,
     "Ch_Fighter_Selection", "Ch_Tree"},
    {"LW_Tournament", "MY_Tournament_Lightweight.txt?tag=Name", "Tournament_Stage_LW.txt?tag=Stage", 3, "MainMenu",
     "Tournament_Tree"},
    {"MW_Tournament", "MY_Tournament_Middleweight.txt?tag=Name", "Tournament_Stage_MW.txt?tag=Stage", 3, "MainMenu",
     "Tournament_Tree"},
    {"HW_Tournament", "MY_Tournament_Heavyweight.txt?tag=Name", "Tournament_Stage_HW.txt?tag=Stage", 3, "MainMenu",
     "Tournament_Tree"},
    {"Rumble_Tournament", "MY_Tournament_Rumble.txt?tag=Name", "Tournament_Stage_Rumble.txt?tag=Stage", 3,
     "MainMenu", "Tournament_Tree"},
};
}  // namespace

std::string ReadGameMode(World& world) { return world.Get<SaveStore>().LoadString(kGameModeAddress); }

void WriteGameMode(World& world, std::string_view mode) { world.Get<SaveStore>().SaveString(kGameModeAddress, mode); }

// Compares the whole text, case included; an empty or unlisted mode gives null, which callers must
// check.
const LadderRoute* FindLadderRoute(std::string_view mode) {
    // Iterating by reference makes the returned address point into the constant table, where it
    // stays valid, rather than at a loop copy.
    for (const LadderRoute& r : kRoutes)
        if (mode == r.mode) return &r;
    return nullptr;
}

}  // namespace mma

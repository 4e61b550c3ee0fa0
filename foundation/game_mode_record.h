// The current game mode ("Current_GameMode.txt?tag=Name") and the ladder files that route into a
// challenge or a tournament.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mma {

class World;

inline constexpr const char* kGameModeAddress = "Current_GameMode.txt?tag=Name";

std::string ReadGameMode(World& world);
void WriteGameMode(World& world, std::string_view mode);

struct LadderRoute {
    const char* mode;
    const char* ladderTag;  // the run record's "Name" tag: a run is going on
    const char* stageTag;   // the reached stage
    int limit;              // stages of the ladder
    const char* noLadderScene;
    const char* belowLimitScene;
};

// The eight ladder modes; null for any other mode.
const LadderRoute* FindLadderRoute(std::string_view mode);

}  // namespace mma

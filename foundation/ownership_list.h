// Save files whose tags name what the player owns: a tag that exists means owned, and its value is
// the name again (an int level in the move lists). Tags are added, never removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mma {

class World;

class OwnershipList {
public:
    static constexpr std::string_view kFighters = "ALL_MY_FIGHTERS.txt";
    static constexpr std::string_view kGloves = "ALL_MY_GLOVES.txt";
    static constexpr std::string_view kShorts = "ALL_MY_SHORTS.txt";
    static constexpr std::string_view kHairs = "ALL_MY_HAIRS.txt";
    static constexpr std::string_view kTattoos = "ALL_MY_TATTOO.txt";
    static constexpr std::string_view kCoaches = "ALL_MY_COACHES.txt";  // styles bought on the coach screen

    // Per fighter, by save name: move levels and owned styles.
    static std::string MovesFile(std::string_view saveName);              // "ALL_MY_MOVES" + name + ".txt"
    static std::string CoachesFile(std::string_view saveName);            // "ALL_MY_COACHES" + name + ".txt"
    static std::string MultiplayerCoachesFile(std::string_view saveName); // "ALL_MY_COACHES_Multiplayer" + ...

    static bool Owns(World& world, std::string_view file, std::string_view name);
    // Saves the name under its own tag unless the tag is there already. True when it is owned after.
    static bool Add(World& world, std::string_view file, std::string_view name);

    // A move's level; nothing when the move was never upgraded.
    static std::optional<int> MoveLevel(World& world, std::string_view saveName, std::string_view moveName);
    static bool SetMoveLevel(World& world, std::string_view saveName, std::string_view moveName, int level);

    static std::string Address(std::string_view file, std::string_view name);
};

}  // namespace mma

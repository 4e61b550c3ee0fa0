/*
 * Maps each owned item to a save address made of a file and a tag, and reads ownership from the
 * tag's existence alone. Lookups and writes share Address, so both reach the same entry. An empty
 * name counts as not owned and is never written.
 */
#include "foundation/ownership_list.h"

#include "platform/core/world.h"
#include "platform/store/save_store.h"

namespace mma {

std::string OwnershipList::MovesFile(std::string_view saveName) {
    return "ALL_MY_MOVES" + std::string(saveName) + ".txt";
}

std::string OwnershipList::CoachesFile(std::string_view saveName) {
    return "ALL_MY_COACHES" + std::string(saveName) + ".txt";
}

std::string OwnershipList::MultiplayerCoachesFile(std::string_view saveName) {
    return "ALL_MY_COACHES_Multiplayer" + std::string(saveName) + ".txt";
}

// For example, kGloves and the name "Red" give "ALL_MY_GLOVES.txt?tag=Red".
std::string OwnershipList::Address(std::string_view file, std::string_view name) {
    return std::string(file) + "?tag=" + std::string(name);
}

bool OwnershipList::Owns(World& world, std::string_view file, std::string_view name) {
    return !name.empty() && world.Get<SaveStore>().Exists(Address(file, name));
}

bool OwnershipList::Add(World& world, std::string_view file, std::string_view name) {
    if (name.empty()) return false;
    auto& saves = world.Get<SaveStore>();
    const std::string address = Address(file, name);
    // A tag already there is not written again, so adding twice is harmless and returns true both
    // times.
    return saves.Exists(address) || saves.SaveString(address, name);
}

// The empty result lets a caller tell a move without a saved level from one saved at level 0.
std::optional<int> OwnershipList::MoveLevel(World& world, std::string_view saveName, std::string_view moveName) {
    auto& saves = world.Get<SaveStore>();
    const std::string address = Address(MovesFile(saveName), moveName);
    if (moveName.empty() || !saves.Exists(address)) return std::nullopt;
    return saves.LoadInt(address);
}

// Unlike Add, this writes even when the tag exists, so a new level replaces the old one.
bool OwnershipList::SetMoveLevel(World& world, std::string_view saveName, std::string_view moveName, int level) {
    if (moveName.empty()) return false;
    return world.Get<SaveStore>().SaveInt(Address(MovesFile(saveName), moveName), level);
}

}  // namespace mma

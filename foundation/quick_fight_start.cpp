/*
 * Chooses two different fighters, saves them with the game mode and opens the fight scene. The
 * saved values are how the choice is passed on, so they are written before the load begins.
 * Nothing is saved or loaded when the roster is too small.
 */
#include "foundation/quick_fight_start.h"

#include <algorithm>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/game_mode_record.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_group.h"

namespace mma {

MMA_COMPONENT(QuickFightStart, "QuickFightStart")
    .Method("StartQuickFight", &QuickFightStart::StartQuickFight);

std::vector<std::string> StockRoster(World& world) {
    std::vector<std::string> roster;
    auto& resources = world.Get<Resources>();
    for (const std::string& name : resources.Names("Fighters")) {
        if (name == FighterRecord::kLightweightSlot || name == FighterRecord::kMiddleweightSlot ||
            name == FighterRecord::kHeavyweightSlot || name == FighterRecord::kMultiplayerSlot ||
            name == FighterRecord::kMultiplayerOpponent)
            continue;
        // A name counts only if its template has FighterStats, so other entries in the folder
        // cannot be drawn.
        if (resources.Load<FighterStats>("Fighters/" + name)) roster.push_back(name);
    }
    return roster;
}

void QuickFightStart::StartQuickFight() {
    std::vector<std::string> roster = StockRoster(world());
    // Two are needed because the player's fighter is removed before the opponent is drawn, and one
    // must remain.
    if (roster.size() < 2) {
        Debug().LogWarning("No stock fighters for a quick fight");
        return;
    }
    auto& prefs = world().Get<PrefsStore>();
    std::string player = prefs.GetString("Player1");
    if (player.empty() || !world().Get<Resources>().Load<FighterStats>("Fighters/" + player))
        player = roster[static_cast<std::size_t>(random().Range(0, static_cast<int>(roster.size())))];
    // From a roster of 5 that includes the player, the opponent is drawn from the other 4. A
    // "Player1" that names one of the player's slots is not in the roster, so nothing is removed.
    roster.erase(std::remove(roster.begin(), roster.end(), player), roster.end());
    const std::string opponent =
        roster[static_cast<std::size_t>(random().Range(0, static_cast<int>(roster.size())))];
    {
        StoreGroup group(world());  // the fight's three choices, together
        WriteGameMode(world(), "QuickFight");
        prefs.SetString("Player1", player);
        prefs.SetString("Player2", opponent);
    }
    Debug().Log("Quick fight: " + player + " against " + opponent);
    // The loader also resets the time scale and shows the loading screen; without one the scene is
    // loaded directly.
    if (Loader) Loader->LoadLevelFunc(kFightSceneName);
    else world().LoadScene(kFightSceneName);
}

}  // namespace mma

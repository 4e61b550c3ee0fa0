/*
 * Keeps one holder per world with a slot for each kind of service. A getter fills an empty slot
 * with the local service on first use, and the Use functions put another one in the slot.
 */
#include "platform/services/services.h"

#include "platform/core/world.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_video_ads.h"

namespace mma {

namespace {
// The world service holding the choice.
struct ChosenServices {
    explicit ChosenServices(World&) {}
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<VideoAdService> videos;
    std::unique_ptr<GamesService> games;
};
}  // namespace

AdNetwork& GetAdNetwork(World& world) {
    auto& s = world.Get<ChosenServices>();
    // The slot owns the network, so the returned reference is good only until UseAdNetwork
    // replaces it; ask again instead of storing it.
    if (!s.ads) s.ads = std::make_unique<LocalAdNetwork>(world);
    return *s.ads;
}

VideoAdService& GetVideoAds(World& world) {
    auto& s = world.Get<ChosenServices>();
    if (!s.videos) s.videos = std::make_unique<LocalVideoAds>(world);
    return *s.videos;
}

GamesService& GetGamesService(World& world) {
    auto& s = world.Get<ChosenServices>();
    if (!s.games) s.games = std::make_unique<LocalGamesService>(world);
    return *s.games;
}

void UseAdNetwork(World& world, std::unique_ptr<AdNetwork> network) {
    // The previous network is destroyed here; passing null empties the slot, and the next
    // GetAdNetwork creates a local one.
    world.Get<ChosenServices>().ads = std::move(network);
}
void UseVideoAds(World& world, std::unique_ptr<VideoAdService> service) {
    world.Get<ChosenServices>().videos = std::move(service);
}
void UseGamesService(World& world, std::unique_ptr<GamesService> service) {
    world.Get<ChosenServices>().games = std::move(service);
}

}  // namespace mma

// Which ad network, video-ad service and games service a world uses. The offline local ones are
// the default; a front end with real services installs its own before the game asks for them.
#pragma once

#include <memory>

#include "platform/services/ad_network.h"
#include "platform/services/games_service.h"
#include "platform/services/video_ads.h"

namespace mma {

class World;

AdNetwork& GetAdNetwork(World& world);
VideoAdService& GetVideoAds(World& world);
GamesService& GetGamesService(World& world);

// Replacing a service leaves the ads already made by the old one working on their own.
void UseAdNetwork(World& world, std::unique_ptr<AdNetwork> network);
void UseVideoAds(World& world, std::unique_ptr<VideoAdService> service);
void UseGamesService(World& world, std::unique_ptr<GamesService> service);

}  // namespace mma

// The offline ad network: ads load after "ads.loadSeconds" real seconds (default 0.5) with the
// outcome "ads.loadResult" ("loaded", the default, or "failed"); a shown interstitial opens at once
// and closes after "ads.showSeconds" (default 1). Every ad is recorded for the tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_network.h"

namespace mma {

class World;

struct LocalAdRecord {
    bool interstitial = false;
    std::string adUnitId;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Bottom;
    AdRequest lastRequest;
    int loads = 0;
    bool loaded = false;
    bool showRequested = false;  // banner: Show called after the last Hide
    int shows = 0;               // Show calls (an interstitial: only those that showed an ad)
    int hides = 0;
    bool destroyed = false;
    // A banner is on screen once shown and loaded, until hidden or destroyed.
    bool visible() const { return !interstitial && loaded && showRequested && !destroyed; }
};

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(World& world);

    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // Every ad made, oldest first.
    const std::vector<std::shared_ptr<LocalAdRecord>>& ads() const { return ads_; }

    bool loadFails = false;
    double loadSeconds = 0.5;
    double showSeconds = 1;

private:
    World& world_;
    std::vector<std::shared_ptr<LocalAdRecord>> ads_;
};

}  // namespace mma

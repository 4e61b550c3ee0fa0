// The offline video-ad service. Supported unless "ads.videoSupported" is 0; placements are ready
// "ads.videoReadySeconds" real seconds (default 0.5) after Initialize and while no video shows; a
// video "plays" for "ads.showSeconds" (default 1) and ends with "ads.videoResult" ("finished", the
// default, "skipped" or "failed"). Every show is recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/video_ads.h"

namespace mma {

class World;

struct LocalVideoShow {
    std::string placementId;
    bool wasReady = false;
    ShowResult result = ShowResult::Failed;
    bool ended = false;
};

class LocalVideoAds : public VideoAdService {
public:
    explicit LocalVideoAds(World& world);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> done) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override { bannerShown_ = false; }

    bool bannerShown() const { return bannerShown_; }
    bool testMode() const { return testMode_; }
    const std::vector<LocalVideoShow>& shows() const { return shows_; }

    bool supported = true;
    ShowResult result = ShowResult::Finished;
    double readySeconds = 0.5;
    double showSeconds = 1;

private:
    World& world_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool showing_ = false;
    bool bannerShown_ = false;
    double initializedAt_ = 0;
    std::vector<LocalVideoShow> shows_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // replies of a replaced service are dropped
};

}  // namespace mma

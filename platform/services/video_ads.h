// The seam to a video-ad service: rewarded videos on named placements ("rewardedVideo") whose
// result is finished, skipped or failed, and the service's own banner. Results arrive in a later
// frame's sequence step, never inside Show.
#pragma once

#include <functional>
#include <string>

namespace mma {

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // A placement that is not ready gives Failed.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> done) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace mma

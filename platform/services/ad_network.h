// The seam to an ad network: a banner and an interstitial, each created with its ad unit id,
// loaded with a request, shown, hidden or destroyed, and reporting five events. Events arrive in a
// later frame's sequence step, never inside the call that caused them; a destroyed ad reports
// nothing more. Handlers run on the world's thread: capture Ref<T>, not raw pointers, so a screen
// that is gone by then is seen as gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_request.h"

namespace mma {

enum class AdSize { Banner, SmartBanner, LargeBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    // A banner shown before it has loaded appears once it loads.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad once; an ad that has not loaded shows nothing.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace mma

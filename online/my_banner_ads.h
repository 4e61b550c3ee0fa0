// The ads object "MyAds": it survives scene loads and holds the bottom banner, requested once when
// the object is made. The no-ads setting "NoCommercial" is read once, at that moment.
#pragma once

#include <memory>
#include <string>

#include "foundation/banner_ads.h"
#include "platform/services/ad_network.h"

namespace mma {

class MyBannerAds : public BannerAds {
public:
    int NoCommercial = 0;
    bool once = false;             // the banner was requested
    bool allreadyWorking = false;  // set when made
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;  // requested at each load of the fight scene

    // Shows the banner; with the no-ads setting on it destroys the banner instead.
    void ShowBanner() override;
    // Hides the banner, unless the no-ads setting is on.
    void HideBanner() override;
    // Logs "SHOW" and shows the interstitial requested for this fight, whatever the no-ads setting.
    void ShowCommercial() override;

    // The targeting every request carries.
    static AdRequest MakeRequest();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnSceneLoaded(const std::string& sceneName) override;

private:
    void RequestBanner();
    void RequestInterstitial();
};

}  // namespace mma

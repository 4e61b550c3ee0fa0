// What the fight asks of the persistent ads object "MyAds" (online's MyBannerAds): the bottom banner
// shown between rounds and hidden when fighting resumes, and the interstitial after every fight.
// The fight finds it by the object's name and does nothing when the object is not there.
#pragma once

#include "platform/core/component.h"

namespace mma {

class BannerAds : public Component {
public:
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Shows the interstitial requested when the fight scene was loaded; the no-ads setting is not
    // consulted.
    virtual void ShowCommercial() = 0;
};

}  // namespace mma

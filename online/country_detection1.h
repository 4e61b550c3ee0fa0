// The game's country detector: the saved code, else the IP-geolocation service. It shows the
// flag sprite "RealFlags/" + code on FlagImage and writes the code into the multiplayer fighter's
// record (tag "CountryCode") on every run, and into PlainPrefs "CountryCode" after a success.
#pragma once

#include "online/country_detection_base.h"
#include "platform/core/resources.h"
#include "platform/ui/image.h"

namespace mma {

class CountryDetection1 : public CountryDetectionBase {
public:
    Ref<Sprite> flagTexture;
    Ref<Image> FlagImage;

    bool LoadData(const std::string& useCountryCode) override;
    // The flag sprite of a known code, or null.
    Sprite* LoadFlag(const std::string& code);
};

}  // namespace mma

// The fuller country detector: the saved code, else the device's location through a
// reverse-geocoding service, else the IP-geolocation service. It loads the flag as a texture of
// the density level that the scene's ScreenCtrl chose (ResourcePath + flagPath + code), writes its
// steps to the log (never the position or the account name) and writes no record.
#pragma once

#include "online/country_detection_base.h"
#include "platform/core/resources.h"

namespace mma {

class CountryDetection : public CountryDetectionBase {
public:
    std::string geonamesUsername;  // sent to the reverse-geocoding service when not empty
    std::string flagPath = "flags/";
    Ref<Texture> flagTexture;
    std::string geocodingServiceAddress;  // the reverse-geocoding service's base address

    static constexpr int kLocationWaits = 20;

    void Awake() override;
    bool LoadData(const std::string& useCountryCode) override;
    Sequence GetCountryCodeViaGPS();
    // The flag texture of a known code at the current level, or null.
    Texture* LoadFlag(const std::string& code);

    // "/countryCode?lat=..&lng=..", with "&username=.." when a name is given.
    static std::string ReverseGeocodingPath(float lat, float lng, const std::string& username);

protected:
    bool Verbose() const override { return true; }
    Sequence BeforeIP() override;
};

}  // namespace mma

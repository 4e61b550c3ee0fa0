// What the two country detectors share: the locate sequence, the saved code and the IP lookup.
//
// A run finds the player's country code: the code saved by an earlier run, else (CountryDetection
// only) the device's location through a reverse-geocoding service, else an IP-geolocation
// service; "XX" when all fail. A code is kept only when it is two letters A-Z with a row in the
// country table, so a web page or a damaged reply never becomes a saved code. The services' base
// addresses and the account name are settings ("country.ipService", "country.geocodingService",
// "country.geonamesUsername"); the device's position and the account name are never logged.
#pragma once

#include <string>

#include "online/country_data.h"
#include "platform/core/component.h"
#include "platform/sequence/sequence.h"

namespace mma {

class HttpRequest;

class CountryDetectionBase : public Component {
public:
    Ref<CountryData> countryData;  // the table; when the scene gives none, the one on this object
    bool autoStart = false;        // Locate() when the component starts
    bool saveCountryCode = false;  // may read and write PlainPrefs "CountryCode"
    std::string countryCode;
    std::string countryName;
    std::string continentName;
    float lng = 0;
    float lat = 0;
    std::string statusMessage;
    bool done = false;
    bool success = false;
    std::string ipServiceAddress;  // the IP-geolocation service's base address; from the settings

    void Awake() override;
    void Start() override;

    // Locate("", true): a saved code first.
    Sequence Locate();
    // The same without waiting, for a button.
    void LocateNow();
    // Locate(useCountryCode, false).
    Sequence Locate(std::string useCountryCode);
    Sequence Locate(std::string useCountryCode, bool loadSavedData);
    bool LoadSavedCountryCode();
    // Names the code, shows its flag; true for a known country.
    virtual bool LoadData(const std::string& useCountryCode) = 0;
    // Leaves its result in countryCode, lng and lat.
    Sequence GetCountryCodeViaIP();

    static constexpr float kPollSeconds = 0.2f;
    static constexpr double kReplySeconds = 8.0;

protected:
    // Two letters A-Z with a row in the table.
    bool IsKnownCode(const std::string& code) const;
    // Polls every 0.2 s until the request is done or more than 8 s of game time have passed;
    // logs its error.
    Sequence AwaitReply(HttpRequest request);
    // CountryDetection writes every step to the log and asks the device first.
    virtual bool Verbose() const { return false; }
    virtual Sequence BeforeIP();
};

}  // namespace mma

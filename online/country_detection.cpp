/*
 * Adds the device's location to the country lookup and a flag texture to its result. The base
 * class's Locate calls BeforeIP, which tries GPS only while no code is set; if that leaves the
 * code empty or "XX", Locate goes on to the IP service. LoadData then turns the final code into
 * names and a flag.
 */
#include "online/country_detection.h"

#include <charconv>
#include <cmath>

#include "online/screen_ctrl.h"
#include "platform/core/world.h"
#include "platform/input/location_service.h"
#include "platform/net/http_client.h"
#include "platform/net/http_form.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CountryDetection, "CountryDetection").Method("LocateNow", &CountryDetection::LocateNow);

namespace {

// Plain decimal digits with a point, never an exponent, never "-0".
std::string PlainDecimal(float v) {
    // -0.0 equals 0, so it is replaced by plain 0 here; NaN and infinity become 0 too, since
    // to_chars would write them as words.
    if (v == 0 || !std::isfinite(v)) v = 0;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void CountryDetection::Awake() {
    CountryDetectionBase::Awake();
    const Settings& settings = world().settings();
    if (geocodingServiceAddress.empty()) geocodingServiceAddress = settings.Value("country.geocodingService");
    if (geonamesUsername.empty()) geonamesUsername = settings.Value("country.geonamesUsername");
}

// Out-of-range values move to the nearest limit, and the name is encoded so that an & in it does
// not split the query. (48.5, 0) without a name gives "/countryCode?lat=48.5&lng=0".
std::string CountryDetection::ReverseGeocodingPath(float lat, float lng, const std::string& username) {
    std::string path = "/countryCode?lat=" + PlainDecimal(std::clamp(lat, -90.0f, 90.0f)) +
                       "&lng=" + PlainDecimal(std::clamp(lng, -180.0f, 180.0f));
    if (!username.empty()) path += "&username=" + FormEncode(username);
    return path;
}

Sequence CountryDetection::BeforeIP() {
    if (countryCode.empty()) co_await GetCountryCodeViaGPS();
}

Sequence CountryDetection::GetCountryCodeViaGPS() {
    auto& location = world().Get<LocationService>();
    if (!location.isEnabledByUser()) co_return;
    location.Start();
    // At most 20 waits of one second. Ending without a code lets Locate turn to the IP service.
    for (int waits = 0; waits < kLocationWaits && location.status() == LocationServiceStatus::Initializing; ++waits)
        co_await Wait(1.0f);
    if (location.status() == LocationServiceStatus::Initializing) {
        Debug().Log("LocationService timed out");
        co_return;
    }
    if (location.status() == LocationServiceStatus::Failed) {
        Debug().Log("Unable to determine device location");
        co_return;
    }
    const LocationInfo fix = location.lastData();
    lng = fix.longitude;
    lat = fix.latitude;
    location.Stop();
    // Exactly 0, 0 is taken as no reading, and the code stays empty.
    if (lng == 0 && lat == 0) co_return;
    if (geocodingServiceAddress.empty()) {
        Debug().LogWarning("The reverse-geocoding service has no address");
        countryCode = "XX";
        co_return;
    }
    HttpRequest request = world().Get<HttpClient>().Get(
        JoinUrl(geocodingServiceAddress, ReverseGeocodingPath(lat, lng, geonamesUsername)));
    co_await AwaitReply(request);
    // A request that timed out or failed counts as empty text, which becomes "XX" below.
    const std::string_view reply = request.done() && request.error().empty() ? request.text() : std::string_view();
    // Only the first two characters count: "DE" with a line end gives "DE", while a web page gives
    // "<!", which the table check turns into "XX".
    std::string code = reply.size() > 1 ? std::string(reply.substr(0, 2)) : std::string("XX");
    if (reply.starts_with("<!")) Debug().Log("The reverse-geocoding service answered with a web page");
    if (!IsKnownCode(code)) code = "XX";
    countryCode = code;
}

Texture* CountryDetection::LoadFlag(const std::string& code) {
    if (!IsKnownCode(code)) return nullptr;
    return world().Get<Resources>().Load<Texture>(ScreenCtrl::ResourcePath(world()) + flagPath + code);
}

bool CountryDetection::LoadData(const std::string& useCountryCode) {
    // A code outside the table names no country and shows the unknown flag.
    countryCode = IsKnownCode(useCountryCode) ? useCountryCode : "XX";
    continentName = countryData ? countryData->GetContinentName(countryCode) : "Unknown";
    countryName = countryData ? countryData->GetCountryName(countryCode) : "Unknown";
    flagTexture = LoadFlag(countryCode);
    // This "XX" passes through the same IsKnownCode check, so the fallback flag needs an "XX" row
    // in the table.
    if (!flagTexture) flagTexture = LoadFlag("XX");
    return !continentName.empty() && !countryName.empty() && !countryCode.empty() && countryCode != "XX";
}

}  // namespace mma

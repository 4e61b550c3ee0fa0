/*
 * Finds a country code step by step and passes it to the derived class's LoadData. Locate starts
 * from a given or saved code, then calls BeforeIP, a hook that is empty here, and asks the IP
 * service if the code is still empty or "XX". The checks need countryData, which Awake takes from
 * the same object if unset; without it IsKnownCode refuses every code. done turns true after
 * LoadData, so success and the names are final by then.
 */
#include "online/country_detection_base.h"

#include "online/country_tables.h"
#include "platform/net/http_client.h"
#include "platform/store/plain_prefs.h"
#include "platform/text/parse.h"

namespace mma {

namespace {

constexpr const char* kSavedCode = "CountryCode";

// The text of a JSON value found by fixed offsets: from `offset` characters past the key's start
// up to the character before the next comma (the value's closing quote).
bool ValueAfter(std::string_view reply, std::string_view key, std::size_t offset, float& out) {
    // A failed search leaves 0, not the value of an earlier run. With offset 12,
    // longitude":"12.5", is read from the 1 on: nine letters plus three marks are skipped, and the
    // closing quote before the comma is left out.
    out = 0;
    const std::size_t at = reply.find(key);
    if (at == std::string_view::npos || at + offset > reply.size()) return false;
    const std::size_t start = at + offset;
    const std::size_t comma = reply.find(',', start);
    // A comma right at the start would make the length below wrap around to a huge number.
    if (comma == std::string_view::npos || comma < start + 1) return false;
    return TryParseFloat(reply.substr(start, comma - 1 - start), out);
}

}  // namespace

void CountryDetectionBase::Awake() {
    if (!countryData) countryData = GetComponent<CountryData>();
    if (ipServiceAddress.empty()) ipServiceAddress = world().settings().Value("country.ipService");
}

void CountryDetectionBase::Start() {
    if (autoStart) StartCoroutine(Locate(), "Locate");
}

Sequence CountryDetectionBase::Locate() { co_await Locate("", true); }

void CountryDetectionBase::LocateNow() { StartCoroutine(Locate("", true), "Locate"); }

Sequence CountryDetectionBase::Locate(std::string useCountryCode) { co_await Locate(std::move(useCountryCode), false); }

Sequence CountryDetectionBase::Locate(std::string useCountryCode, bool loadSavedData) {
    if (Verbose())
        Debug().Log("Locate: " + (countryCode.empty() ? std::string("Current Location") : countryCode) + ", " +
                    (loadSavedData ? "allowed to load saved location" : "ignoring saved data"));
    countryCode = useCountryCode;
    countryName.clear();
    continentName.clear();
    done = false;
    success = false;
    statusMessage.clear();

    bool useSaved = false;
    if (!useCountryCode.empty()) {
        // UK is in common use, but the ISO code of the United Kingdom is GB.
        if (countryCode == "UK") countryCode = "GB";
        if (countryData)
            if (const CountryInfo* row = countryData->Find(countryCode)) {
                lng = row->lng;
                lat = row->lat;
            }
    }
    if (loadSavedData && LoadSavedCountryCode() && !useCountryCode.empty()) useSaved = true;
    if (!useSaved) {
        co_await BeforeIP();
        // A saved or given code, or one found by BeforeIP, makes the IP request unnecessary.
        if (countryCode.empty() || countryCode == "XX") co_await GetCountryCodeViaIP();
        if (countryCode.empty() || countryCode == "XX") {
            statusMessage = "Could not determine Location";
            countryCode = "XX";
        }
    }
    success = LoadData(countryCode);
    done = true;
    if (Verbose())
        Debug().Log("CountryDetection.Locate: " + std::string(success ? "Located!" : "Could not locate.") + " - " +
                    countryCode + ", " + countryName + ", " + continentName);
    // Saved only after a success, so a failed lookup does not replace the code kept from an
    // earlier run.
    if (success && saveCountryCode) world().Get<PlainPrefs>().SetString(kSavedCode, countryCode);
}

Sequence CountryDetectionBase::BeforeIP() { co_return; }

bool CountryDetectionBase::LoadSavedCountryCode() {
    if (!saveCountryCode) return false;
    auto& prefs = world().Get<PlainPrefs>();
    if (!prefs.HasKey(kSavedCode)) return false;
    std::string saved = prefs.GetString(kSavedCode);
    // A code an older version saved from a damaged reply is not taken: the lookups run again.
    if (!saved.empty() && !IsKnownCode(saved)) return false;
    countryCode = std::move(saved);
    return true;
}

bool CountryDetectionBase::IsKnownCode(const std::string& code) const {
    return IsTwoLetterCode(code) && countryData && countryData->GetCountryID(code) >= 0;
}

// Waits at least one poll, even for a finished request, and gives up quietly after kReplySeconds,
// so callers must test done() before they use the text.
Sequence CountryDetectionBase::AwaitReply(HttpRequest request) {
    const double sent = time().timeAsDouble();
    do {
        co_await Wait(kPollSeconds);
    } while (!request.done() && time().timeAsDouble() - sent <= kReplySeconds);
    if (!request.error().empty()) Debug().LogError(request.error());
}

Sequence CountryDetectionBase::GetCountryCodeViaIP() {
    if (ipServiceAddress.empty()) {
        Debug().LogWarning("The IP location service has no address");
        countryCode = "XX";
        co_return;
    }
    HttpRequest request = world().Get<HttpClient>().Get(JoinUrl(ipServiceAddress, "/json.gp"));
    co_await AwaitReply(request);
    if (!request.done() || !request.error().empty() || request.text().empty()) {
        countryCode = "XX";
        co_return;
    }
    const std::string_view reply = request.text();
    const std::size_t at = reply.find("countryCode");
    // The value starts 14 characters after the key's start, eleven letters plus three marks, so
    // countryCode":"DE" gives DE. Both letters must lie inside the reply, hence 16.
    std::string code = at != std::string_view::npos && at + 16 <= reply.size() ? std::string(reply.substr(at + 14, 2))
                                                                              : std::string("XX");
    if (!IsKnownCode(code)) code = "XX";
    countryCode = code;
    if (Verbose()) Debug().Log("CountryCode from IP: " + countryCode);
    // The position is read even when the code became "XX"; a value that cannot be found ends as 0.
    ValueAfter(reply, "longitude", 12, lng);
    ValueAfter(reply, "latitude", 11, lat);
}

}  // namespace mma

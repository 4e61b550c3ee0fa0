/*
 * Turns a code into names, a flag sprite on FlagImage and an entry in the multiplayer record. The
 * sprite decides the outcome: without one the code becomes "XX" before it is saved, and the run
 * counts as failed.
 */
#include "online/country_detection1.h"

#include "foundation/fighter_record.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/save_store.h"

namespace mma {

MMA_COMPONENT(CountryDetection1, "CountryDetection1").Method("LocateNow", &CountryDetection1::LocateNow);

Sprite* CountryDetection1::LoadFlag(const std::string& code) {
    // Only a code of the table ever becomes a resource path.
    if (!IsKnownCode(code)) return nullptr;
    return world().Get<Resources>().Load<Sprite>("RealFlags/" + code);
}

bool CountryDetection1::LoadData(const std::string& useCountryCode) {
    countryCode = useCountryCode;
    continentName = countryData ? countryData->GetContinentName(countryCode) : "Unknown";
    countryName = countryData ? countryData->GetCountryName(countryCode) : "Unknown";
    flagTexture = LoadFlag(countryCode);
    const std::string address(FighterRecord::Address(FighterRecord::kMultiplayerSlot, FighterRecord::kCountryCode));
    if (flagTexture) {
        if (FlagImage) FlagImage->sprite = flagTexture;
    } else {
        if (FlagImage) FlagImage->sprite = LoadFlag("XX");
        countryCode = "XX";
    }
    world().Get<SaveStore>().SaveString(address, countryCode);
    // Loaded only now, because the test above has to see whether the given code had a flag of its
    // own; the result is still false when "XX" has a sprite.
    if (!flagTexture) flagTexture = LoadFlag("XX");
    return !continentName.empty() && !countryName.empty() && !countryCode.empty() && countryCode != "XX";
}

}  // namespace mma

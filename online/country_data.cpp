/*
 * Looks up country rows by code or by position. Awake takes the shared rows only if the scene gave
 * none; GetCountryID then turns a code into an index for the other lookups, and a miss ends as -1,
 * "Unknown" or null.
 */
#include "online/country_data.h"

#include "online/country_tables.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CountryData, "CountryData");

namespace {
// A lasting string, because the name getters return references and a temporary would be gone.
const std::string kUnknown = "Unknown";
}

void CountryData::Awake() {
    if (countryInfo.empty()) countryInfo = world().Get<CountryTables>().rows();
}

int CountryData::GetCountryID(std::string_view code) const {
    if (code.empty()) return -1;
    for (std::size_t i = 0; i < countryInfo.size(); ++i)
        if (countryInfo[i].countryCode == code) return static_cast<int>(i);
    return -1;
}

const std::string& CountryData::GetCountryName(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= countryInfo.size()) return kUnknown;
    return countryInfo[static_cast<std::size_t>(id)].countryName;
}

const std::string& CountryData::GetContinentName(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= countryInfo.size()) return kUnknown;
    return countryInfo[static_cast<std::size_t>(id)].continentName;
}

const CountryInfo* CountryData::Find(std::string_view code) const {
    int id = GetCountryID(code);
    // Points into countryInfo, so it holds only until the vector changes.
    return id < 0 ? nullptr : &countryInfo[static_cast<std::size_t>(id)];
}

}  // namespace mma

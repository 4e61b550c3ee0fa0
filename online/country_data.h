// The country table: 251 rows (code, name, continent, position, language tags) whose position
// in countryInfo is the row's id, and the lookups by code and by id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/country_info.h"
#include "platform/core/component.h"

namespace mma {

class CountryData : public Component {
public:
    // Filled from the content when the component is created, unless the scene gave its own rows.
    std::vector<CountryInfo> countryInfo;

    void Awake() override;

    // The id of the first row with exactly this code (case matters), or -1.
    int GetCountryID(std::string_view code) const;
    // "Unknown" outside the table.
    const std::string& GetCountryName(int id) const;
    const std::string& GetCountryName(std::string_view code) const { return GetCountryName(GetCountryID(code)); }
    const std::string& GetContinentName(int id) const;
    const std::string& GetContinentName(std::string_view code) const {
        return GetContinentName(GetCountryID(code));
    }
    // The row of a code, or null.
    const CountryInfo* Find(std::string_view code) const;
};

}  // namespace mma

// The country data of content/Countries, read once per world (world.Get<CountryTables>()):
// "CountryTable" holds the table rows in id order, "CountryStrings" the on-screen name of each
// assigned code. A damaged file or row is skipped with a log line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "online/country_info.h"

namespace mma {

class World;

// Two upper-case letters A-Z: the only shape a country code may have.
bool IsTwoLetterCode(std::string_view code);

class CountryTables {
public:
    explicit CountryTables(World& world);

    const std::vector<CountryInfo>& rows() const { return rows_; }
    // The on-screen name of a code (a trailing tab is part of some), or null when it has none.
    const std::string* DisplayName(std::string_view code) const;

private:
    static int Slot(std::string_view code) { return (code[0] - 'A') * 26 + (code[1] - 'A'); }
    void ReadTable(World& world);
    void ReadDisplayNames(World& world);

    std::vector<CountryInfo> rows_;
    std::vector<std::string> names_;
    std::array<std::int16_t, 26 * 26> nameSlot_{};  // index into names_ + 1; 0 = none
};

}  // namespace mma

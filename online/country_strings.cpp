/*
 * Looks a country code up in the world's shared CountryTables and copies the name into a field, so
 * callers hold no pointer into the table.
 */
#include "online/country_strings.h"

#include "online/country_tables.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CountryStrings, "CountryStrings").Method("GiveMeCountrySting", &CountryStrings::GiveMeCountrySting);

void CountryStrings::GiveMeCountrySting(const std::string& CountryCode) {
    if (const std::string* name = world().Get<CountryTables>().DisplayName(CountryCode)) CountryString = *name;
}

}  // namespace mma

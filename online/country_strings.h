// The on-screen name of a country code, for the screens that show a fighter's country.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace mma {

class CountryStrings : public Component {
public:
    // The name chosen by the last call that knew its code; the scene's value until then.
    std::string CountryString;

    // An unknown code (also "XX", lower case or empty) leaves CountryString as it was.
    void GiveMeCountrySting(const std::string& CountryCode);
};

}  // namespace mma

// One row of the country table: a plain record that a scene can carry as part of a component.
#pragma once

#include <string>
#include <vector>

namespace mma {

struct CountryInfo {
    std::string countryCode;
    std::string countryName;
    std::string continentName;
    float lng = 0;  // degrees, east positive
    float lat = 0;  // degrees, north positive
    std::vector<std::string> languages;

    CountryInfo() = default;
    CountryInfo(std::string code, std::string name, std::string continent)
        : countryCode(std::move(code)), countryName(std::move(name)), continentName(std::move(continent)) {}
    CountryInfo(std::string code, std::string name, std::string continent, float lng_, float lat_)
        : CountryInfo(std::move(code), std::move(name), std::move(continent)) {
        lng = lng_;
        lat = lat_;
    }
    CountryInfo(std::string code, std::string name, std::string continent, float lng_, float lat_,
                const std::vector<std::string>& tags)
        : CountryInfo(std::move(code), std::move(name), std::move(continent), lng_, lat_) {
        languages.insert(languages.end(), tags.begin(), tags.end());
    }
};

}  // namespace mma

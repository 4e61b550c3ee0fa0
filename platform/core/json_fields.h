// Reading fields of content JSON without trusting their types: a field that is missing, of the
// wrong type or out of range reads as the fallback (nlohmann's value() would throw), so a damaged
// entry loads with defaults instead of failing.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace mma {

inline float FloatField(const nlohmann::json& e, const char* key, float fallback) {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return fallback;
    double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(d);
}

inline int IntField(const nlohmann::json& e, const char* key, int fallback) {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return fallback;
    double d = it->get<double>();
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(d);
}

inline std::string TextField(const nlohmann::json& e, const char* key, const std::string& fallback = "") {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace mma

// Reading fields of content JSON without trusting their types: a field that is missing, of the
// wrong type or out of range reads as the fallback (nlohmann's value() would throw), so a damaged
// entry loads with defaults instead of failing.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace mma {

// A number as a float or an int (truncated toward zero), or nothing when it does not fit.
inline std::optional<float> FittingFloat(double d) {
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

inline std::optional<int> FittingInt(double d) {
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// The same of a JSON value, nothing when it is not a number, for readers that report what they
// refuse.
inline std::optional<float> CheckedFloat(const nlohmann::json& v) {
    return v.is_number() ? FittingFloat(v.get<double>()) : std::nullopt;
}

inline std::optional<int> CheckedInt(const nlohmann::json& v) {
    return v.is_number() ? FittingInt(v.get<double>()) : std::nullopt;
}

inline float FloatField(const nlohmann::json& e, const char* key, float fallback) {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    return it == e.end() ? fallback : CheckedFloat(*it).value_or(fallback);
}

inline int IntField(const nlohmann::json& e, const char* key, int fallback) {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    return it == e.end() ? fallback : CheckedInt(*it).value_or(fallback);
}

inline std::string TextField(const nlohmann::json& e, const char* key, const std::string& fallback = "") {
    if (!e.is_object()) return fallback;
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace mma

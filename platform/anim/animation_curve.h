// A curve of key frames: value over time, with an in and an out tangent at each key.
//
// Between two keys the value follows the cubic Hermite spline of their values and tangents (the
// out tangent of the first, the in tangent of the second, in value per second); before the first
// key and after the last the curve holds the end value. One key is a constant, no key is 0.
//
// As content, a curve is a list of keys, or an object with one:
//   {"keys": [ {"time": 0, "value": 0.2, "inTangent": 0, "outTangent": 1.5},
//              {"time": 1, "value": 1} ]}
// Tangents default to 0. A folder's index lists a curve file as
//   {"name": "StaminaRegen", "kind": "curve", "file": "StaminaRegen.json"}  ("file" defaults to name + ".json")
// and Resources gives an AnimationCurveAsset. A key without a usable time or value is left out
// and described in `problems`.
#pragma once

#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace mma {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time, stable

    // A straight line from (t0, v0) to (t1, v1): both tangents are its slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve FromJson(const Json& json, std::vector<std::string>& problems);

    float Evaluate(float time) const;
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Adds a key in its place by time; returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

private:
    std::vector<Keyframe> keys_;
};

class AnimationCurveAsset : public Asset {
public:
    AnimationCurve curve;
};

}  // namespace mma

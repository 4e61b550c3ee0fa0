/*
 * Evaluates curves made of cubic Hermite pieces between keys, and loads them from JSON as "curve"
 * assets. The constructor and AddKey keep the keys in time order, which the binary search in
 * Evaluate relies on. FromJson leaves out or repairs bad entries one at a time and lists the
 * problems, which LoadCurveAsset logs under the curve's name.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_fields.h"
#include "platform/core/world.h"

namespace mma {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

std::unique_ptr<Asset> LoadCurveAsset(const Json& entry, const AssetSource& source) {
    const std::string name = entry["name"].get<std::string>();
    std::string file = TextField(entry, "file", name + ".json");
    Json json;
    std::string error;
    if (!source.ReadJson(file, json, error)) {
        source.world.Debug().LogError("Curve " + source.folder + "/" + name + " is unreadable (" + error + ")");
        // Only an unreadable file gives no asset; one without usable keys still gives an empty
        // curve, which evaluates to 0.
        return nullptr;
    }
    auto asset = std::make_unique<AnimationCurveAsset>();
    std::vector<std::string> problems;
    asset->curve = AnimationCurve::FromJson(json, problems);
    for (const std::string& p : problems) source.world.Debug().LogWarning("Curve " + source.folder + "/" + name + ": " + p);
    return asset;
}

}  // namespace

MMA_ASSET_KIND("curve", AssetFileFactory(LoadCurveAsset));

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable because the order of keys with equal times decides which value a step
    // leaves from and which it arrives at.
    std::stable_sort(keys_.begin(), keys_.end(), Earlier);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get slope 0. From (0, 0) to (2, 10) the slope is
    // 5, and with it at both ends the cubic becomes a straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after those of the same time, matching the constructor's stable order.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, Earlier);
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (!(t > first.time)) return first.value;  // a time that is not a number reads the start too
    if (t >= last.time) return last.value;
    // The first key after t; keys of one time make a step there.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The two returns above leave t strictly between the first and last times, so both neighbours
    // exist and dt is above zero.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    // A tangent that is not finite holds the earlier value until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // a stepped key
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the piece. For keys (0, 0) and
    // (2, 10) with flat tangents, t 0.5 gives s 0.25, h01 0.15625 and the value 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const Json& json, std::vector<std::string>& problems) {
    const Json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end() || !it->is_array()) {
            problems.push_back("the curve has no list of keys");
            return {};
        }
        list = &*it;
    } else if (!json.is_array()) {
        problems.push_back("the curve is neither a list of keys nor an object with one");
        return {};
    }
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& k = (*list)[i];
        const std::string where = "key " + std::to_string(i);
        // A missing field and an unusable one both come back empty; it is called only after k has
        // proved to be an object.
        auto number = [&](const char* field) -> std::optional<float> {
            auto it = k.find(field);
            return it == k.end() ? std::nullopt : CheckedFloat(*it);
        };
        if (!k.is_object()) {
            problems.push_back(where + " is not an object; it was left out");
            continue;
        }
        auto time = number("time");
        auto value = number("value");
        if (!time || !value) {
            problems.push_back(where + " has no usable time or value; it was left out");
            continue;
        }
        Keyframe key{*time, *value, 0, 0};
        for (auto [field, slot] : {std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
            // Tested apart from the value so that an absent tangent quietly stays 0, while a bad
            // one is reported.
            if (!k.contains(field)) continue;
            if (auto v = number(field)) *slot = *v;
            else problems.push_back(where + " has an unusable " + field + "; 0 is used");
        }
        keys.push_back(key);
    }
    // The file's keys may be in any order, since the constructor sorts them; the problem texts use
    // positions in the file.
    return AnimationCurve(std::move(keys));
}

}  // namespace mma

#include "platform/anim/pose_track.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_fields.h"

namespace mma {

namespace {

int BoneIndex(std::vector<PoseBone>& bones, const std::string& name) {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    bones.push_back({name, false, {}});
    return static_cast<int>(bones.size()) - 1;
}

// Three finite numbers that fit a float.
bool ReadVector(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        auto f = CheckedFloat(j[i]);
        if (!f) return false;
        v[i] = *f;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

PoseSample Mix(const PoseKey& a, const PoseKey& b, float u) {
    return {Quaternion::Slerp(a.rotation, b.rotation, u), Vector3::Lerp(a.position, b.position, u)};
}

}  // namespace

PoseSample SampleTrack(const PoseTrack& track, double time, float length, bool loop) {
    const auto& keys = track.keys;
    const PoseKey& first = keys.front();
    const PoseKey& last = keys.back();
    double t = time;
    if (loop) {
        t = std::fmod(time, static_cast<double>(length));
        if (t < 0) t += length;
    }
    if (t <= first.time || t >= last.time) {
        if (!loop || keys.size() == 1) return t <= first.time ? PoseSample{first.rotation, first.position}
                                                             : PoseSample{last.rotation, last.position};
        // Round the loop's end: from the last key to the first one a clip's length later.
        const double gap = static_cast<double>(length) - last.time + first.time;
        const double since = t >= last.time ? t - last.time : t + length - last.time;
        return Mix(last, first, gap > 0 ? static_cast<float>(since / gap) : 1.0f);
    }
    // The first key after t: clips carry a handful of keys, so a binary search is plenty.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double at, const PoseKey& k) { return at < static_cast<double>(k.time); });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    return Mix(a, b, span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f);
}

std::vector<PoseTrack> ParsePose(const Json& pose, float clipLength, const std::string& clipName,
                                 std::vector<PoseBone>& bones, std::vector<std::string>& problems) {
    std::vector<PoseTrack> tracks;
    const std::string where = "the pose of the clip '" + clipName + "'";
    if (!pose.is_object()) {
        problems.push_back(where + " is not an object of bones; the clip has no pose");
        return tracks;
    }
    for (auto it = pose.begin(); it != pose.end(); ++it) {
        const std::string bone = "the bone '" + it.key() + "' of " + where;
        if (it.key().empty()) {
            problems.push_back("a bone without a name in " + where + " was left out");
            continue;
        }
        if (!it->is_array() || it->empty()) {
            problems.push_back(bone + " has no list of keys; it was left out");
            continue;
        }
        PoseTrack track;
        for (const Json& k : *it) {
            if (!k.is_object()) {
                problems.push_back("a key of " + bone + " is not an object; it was left out");
                continue;
            }
            auto time = k.find("time");
            std::optional<float> at = time != k.end() ? CheckedFloat(*time) : std::nullopt;
            if (!at) {
                problems.push_back("a key of " + bone + " has no usable time; it was left out");
                continue;
            }
            PoseKey key;
            key.time = *at;
            if (key.time < 0 || key.time > clipLength) {
                problems.push_back("the key at " + std::to_string(key.time) + " of " + bone +
                                   " lies outside the clip; it was moved to the nearest end");
                key.time = std::clamp(key.time, 0.0f, clipLength);
            }
            bool ok = true;
            if (auto r = k.find("rotation"); r != k.end()) {
                Vector3 euler;
                ok = ReadVector(*r, euler);
                if (ok) key.rotation = Quaternion::Euler(euler);
            }
            if (auto p = k.find("position"); ok && p != k.end()) {
                ok = ReadVector(*p, key.position);
                track.moves = track.moves || ok;
            }
            if (!ok) {
                problems.push_back("the key at " + std::to_string(key.time) + " of " + bone +
                                   " has a rotation or position that is not three numbers; it was left out");
                continue;
            }
            track.keys.push_back(key);
        }
        if (track.keys.empty()) continue;
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
        track.bone = BoneIndex(bones, it.key());
        tracks.push_back(std::move(track));
    }
    return tracks;
}

void ParseSkeleton(const Json& skeleton, std::vector<PoseBone>& bones, std::vector<std::string>& problems) {
    if (!skeleton.is_object()) {
        problems.push_back("the skeleton is not an object of bones; it was left out");
        return;
    }
    for (auto it = skeleton.begin(); it != skeleton.end(); ++it) {
        Vector3 at;
        if (it.key().empty() || !ReadVector(*it, at)) {
            problems.push_back("the skeleton's place of the bone '" + it.key() +
                               "' is not three numbers; the bone keeps its own");
            continue;
        }
        PoseBone& bone = bones[static_cast<std::size_t>(BoneIndex(bones, it.key()))];
        bone.placed = true;
        bone.position = at;
    }
}

}  // namespace mma

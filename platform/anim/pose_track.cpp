/*
 * Reads bone key frames and skeleton places from JSON and evaluates a track at a given time.
 * Parsing drops or corrects bad pieces, adds a line to `problems` for each, and yields tracks with
 * at least one key, sorted by time; sampling depends on both. Clips and skeleton share one bone
 * list, in which a name gets its index on first use and keeps it. A separate process-wide switch
 * for pose sampling is only stored and read here.
 */
#include "platform/anim/pose_track.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/json_fields.h"

namespace mma {

namespace {

// Relaxed access is enough for a lone flag, but it orders no other memory: a thread that sees the
// new value can't conclude that other writes are visible.
std::atomic<bool> poseSampling{false};

// Finds or appends. Entries are only added at the end, so indices already stored in tracks stay
// valid. A new bone starts without a place of its own.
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
    // Reached only when all three numbers passed, so a failed read leaves `out` as it was.
    out = {v[0], v[1], v[2]};
    return true;
}

PoseSample Mix(const PoseKey& a, const PoseKey& b, float u) {
    if (u <= 0) return {a.rotation, a.position};
    if (u >= 1) return {b.rotation, b.position};
    // A held pose (two equal keys) needs no trigonometry.
    const Quaternion q = a.rotation == b.rotation ? a.rotation : Quaternion::Slerp(a.rotation, b.rotation, u);
    return {q, a.position + (b.position - a.position) * u};
}

}  // namespace

void SetPoseSampling(bool on) { poseSampling.store(on, std::memory_order_relaxed); }

bool PoseSampling() { return poseSampling.load(std::memory_order_relaxed); }

// Needs a track with at least one key, in time order. Outside its keys a clip that doesn't loop
// holds the nearest one; a looping clip blends from its last key round to its first.
PoseSample SampleTrack(const PoseTrack& track, double time, float length, bool loop) {
    const auto& keys = track.keys;
    const PoseKey& first = keys.front();
    const PoseKey& last = keys.back();
    double t = time;
    if (loop) {
        t = std::fmod(time, static_cast<double>(length));
        // fmod keeps the sign of the time, so -0.25 in a clip of length 1 gives -0.25 and becomes
        // 0.75 here.
        if (t < 0) t += length;
    }
    if (t <= first.time || t >= last.time) {
        // A single key has nothing to blend with, so it holds even in a looping clip.
        if (!loop || keys.size() == 1) return t <= first.time ? PoseSample{first.rotation, first.position}
                                                             : PoseSample{last.rotation, last.position};
        // Round the loop's end: from the last key to the first one a clip's length later.
        const double gap = static_cast<double>(length) - last.time + first.time;
        // Example: length 1, keys from 0.2 to 0.8, so the gap is 0.4. At 0.9, 0.1 has passed since
        // the last key, a share of 0.25; at 0.1 it is 0.3, a share of 0.75.
        const double since = t >= last.time ? t - last.time : t + length - last.time;
        return Mix(last, first, gap > 0 ? static_cast<float>(since / gap) : 1.0f);
    }
    // The first key after t: clips carry a handful of keys, so a binary search is plenty.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double at, const PoseKey& k) { return at < static_cast<double>(k.time); });
    // Here t lies strictly between the first and last key times, so `next` is neither the
    // beginning nor the end and both neighbours exist. Of several keys at one time, the last
    // becomes `a` once t reaches it, which makes a step in the pose.
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    return Mix(a, b, span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f);
}

// Damage is contained: a bad key costs that key, a bad bone that bone, and only a pose that is no
// object loses everything. Bones met for the first time are appended to `bones`.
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
            // [time, x, y, z] or [time, x, y, z, dx, dy, dz]
            if (!k.is_array() || (k.size() != 4 && k.size() != 7)) {
                problems.push_back("a key of " + bone + " is not [time, x, y, z] or [time, x, y, z, dx, dy, dz]; it was left out");
                continue;
            }
            // Zeroed because a key of four numbers fills only the first four places.
            float v[7] = {};
            bool ok = true;
            for (std::size_t i = 0; ok && i < k.size(); ++i) {
                auto f = CheckedFloat(k[i]);
                ok = f.has_value();
                if (ok) v[i] = *f;
            }
            if (!ok) {
                problems.push_back("a key of " + bone + " holds something that is not a finite number; it was left out");
                continue;
            }
            PoseKey key;
            key.time = v[0];
            // Moved rather than dropped: in a clip of 0.5 s, a key at 0.6 ends up at 0.5 and keeps
            // its rotation. This must precede the sort, which goes by the corrected times.
            if (key.time < 0 || key.time > clipLength) {
                problems.push_back("the key at " + std::to_string(key.time) + " of " + bone +
                                   " lies outside the clip; it was moved to the nearest end");
                key.time = std::clamp(key.time, 0.0f, clipLength);
            }
            key.rotation = Quaternion::Euler(v[1], v[2], v[3]);
            if (k.size() == 7) {
                key.position = {v[4], v[5], v[6]};
                // Holds for the whole track: one key with an offset is enough, and the track then
                // sets the bone's position at its four-number keys too.
                track.moves = true;
            }
            track.keys.push_back(key);
        }
        // Each rejected key has been reported already, so the bone needs no further line.
        if (track.keys.empty()) continue;
        // Stable, so keys with equal times keep their order in the file, which decides the pose on
        // either side of a step.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
        // The index is taken only once the track has keys; a bone whose keys were all rejected is
        // therefore not added by this clip.
        track.bone = BoneIndex(bones, it.key());
        tracks.push_back(std::move(track));
    }
    return tracks;
}

// Marks the listed bones as placed, and adds those the list doesn't hold yet. Since BoneIndex
// finds or appends, it can run before or after the poses are parsed.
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
        // The reference stays valid because nothing is appended to the list again before the next
        // round.
        PoseBone& bone = bones[static_cast<std::size_t>(BoneIndex(bones, it.key()))];
        bone.placed = true;
        bone.position = at;
    }
}

}  // namespace mma

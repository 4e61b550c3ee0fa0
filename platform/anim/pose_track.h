// Key frames of a clip's body pose, and the rest layout of the bones they move.
//
// A clip of a controller may carry
//   "pose": { "Bip001 R UpperArm": [ {"time": 0, "rotation": [0, 0, 0]},
//                                    {"time": 0.12, "rotation": [-85, 0, 0]} ],
//             "Bip001 Pelvis":     [ {"time": 0.4, "rotation": [10, 0, 0], "position": [0, -0.5, 0]} ] }
// Times are seconds into the clip, as the events'. "rotation" is Euler degrees about the bone's own
// axes (z, then x, then y, as Quaternion::Euler), put on top of the bone's rest rotation; "position"
// is an offset in the parent's axes from the bone's rest place. A bone with no "position" in any key
// keeps whatever place the layers under it gave. Between keys rotations slerp and positions lerp;
// before the first and after the last key the nearest key holds, except on a looping clip, which
// goes on from its last key round to its first.
//
// The controller may also carry
//   "skeleton": { "Bip001 Spine": [0, 0.1, 0], ... }
// the rest place of each bone in its parent's axes while poses are shown. A rig whose bones all rest
// at its root (as ours do, for the sake of the game's hit shapes) needs it for a pose to be seen.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "platform/core/math.h"

namespace mma {

using Json = nlohmann::json;

struct PoseKey {
    float time = 0;  // seconds into the clip
    Quaternion rotation;
    Vector3 position;
};

struct PoseTrack {
    int bone = -1;       // index into AnimatorControllerData::poseBones
    bool moves = false;  // some key has a "position"
    std::vector<PoseKey> keys;  // sorted by time, never empty
};

// A bone that poses or the skeleton name, once per controller.
struct PoseBone {
    std::string name;
    bool placed = false;  // the skeleton gives its rest place
    Vector3 position;
};

struct PoseSample {
    Quaternion rotation;
    Vector3 position;
};

// The track at `time` seconds into a clip of `length` (time past the clip's ends wraps on a loop and
// holds otherwise).
PoseSample SampleTrack(const PoseTrack& track, double time, float length, bool loop);

// Reads a clip's "pose" block into tracks; bone names are looked up in (and added to) `bones`. What
// cannot be used is left out and described in `problems`.
std::vector<PoseTrack> ParsePose(const Json& pose, float clipLength, const std::string& clipName,
                                 std::vector<PoseBone>& bones, std::vector<std::string>& problems);
// Reads the controller's "skeleton" block into `bones`.
void ParseSkeleton(const Json& skeleton, std::vector<PoseBone>& bones, std::vector<std::string>& problems);

}  // namespace mma

// Key frames of a clip's body pose, and the rest layout of the bones they move.
//
// A clip of a controller may carry
//   "pose": { "Bip001 R UpperArm": [ [0, -30, 0, -6], [0.143, -96, 10, 0], [0.34, -30, 0, -6] ],
//             "Bip001 Pelvis":     [ [0, 0, 0, 0, 0, -0.04, 0], [0.4, 10, 0, 0, 0, -0.5, 0] ] }
// one list of keys per bone, each [time, x, y, z] or [time, x, y, z, dx, dy, dz] (plain arrays, as
// a fighter's controller holds thousands). The time is seconds into the clip, as the events'; x, y,
// z are Euler degrees about the bone's own axes (z, then x, then y, as Quaternion::Euler), put on top
// of the bone's rest rotation; dx, dy, dz an offset in the parent's axes from the bone's rest place.
// A bone none of whose keys has an offset keeps whatever place the layers under it gave. Between
// keys rotations slerp and offsets lerp; before the first and after the last key the nearest key
// holds, except on a looping clip, which goes on from its last key round to its first.
//
// A controller's poses may also come apart from it, as
//   "poses": { "skeleton": {...}, "clips": { "RightJab": { "Bip001 R UpperArm": [...] }, ... } }
// in the controller or, for a large controller, in a file of its own that the controller's index
// entry names ({"name": "Fighter", "kind": "controller", "poses": "Fighter Poses.json"}); that file
// is read only while poses are sampled (SetPoseSampling), so headless runs never load it.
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

// The process-wide switch behind Animator::SetPoseSampling.
void SetPoseSampling(bool on);
bool PoseSampling();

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

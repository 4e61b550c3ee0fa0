// Animator controllers: parameters, numbered layers of states, transitions and clips with events.
//
// A controller is content, listed in a folder's index.json as
//   {"name": "FighterController", "kind": "controller", "file": "FighterController.json"}
// ("file" defaults to name + ".json"). The file:
//   {
//     "receivers": ["InputScript"],            // component types the animated objects carry
//     "parameters": [ {"name": "Attack", "type": "int", "default": 0},
//                     {"name": "Speed", "type": "float", "default": 1},
//                     {"name": "BlockUp", "type": "bool"},
//                     {"name": "SlamAttacker", "type": "trigger"} ],
//     "clips": [ {"name": "Jab", "length": 0.5, "loop": false,
//                 "events": [ {"time": 0.2, "method": "AttackFunction", "int": 1},
//                             {"time": 0.5, "method": "EndOfAttack"} ]} ],
//     "layers": [ {"name": "Strikes", "weight": 1, "default": "NoAttack",
//                  "states": [ {"name": "NoAttack"},
//                              {"name": "LeftJab", "clip": "Jab", "speed": 1, "speedParameter": "Speed"} ],
//                  "transitions": [
//                    {"from": "Any State", "to": "LeftJab",
//                     "conditions": [ {"parameter": "Attack", "mode": "equals", "value": 1} ]},
//                    {"from": "LeftJab", "to": "NoAttack", "exitTime": 1, "duration": 0.1} ]} ]
//   }
// Layers are numbered by their place in the list. A state's "clip" names an entry of "clips" or is
// an inline clip object; a state without a clip lasts 1 s and has no events. Condition modes:
// "equals", "notEquals", "greater", "less" (int and float), "true", "false" (bool), "trigger".
// A transition has an exit time when "exitTime" (normalized) is given; "duration" is in seconds.
// A clip's optional "pose" and the controller's optional "skeleton" are described in pose_track.h.
// An any-state transition never re-enters the state it leads to unless "canTransitionToSelf".
//
// Loading is lenient: a damaged piece is left out and described in `problems`, which the
// validator reports; so is a number that does not fit its field (an int outside the int range).
//
// Loading also resolves every parameter a condition or a state's speed names to its index, and
// keeps the parameters by name and by id (ParameterHash of the name, what Animator::StringToHash
// gives), so an animator's frame and its sets and gets compare no names.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/anim/pose_track.h"
#include "platform/core/resources.h"

namespace mma {

// The id of a parameter name (32-bit FNV-1a): the same name gives the same id in every controller.
constexpr int ParameterHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

// A parameter's bit in the sets of parameters a layer's conditions read; past 64 they share all.
constexpr std::uint64_t ParameterBit(int index) { return index >= 0 && index < 64 ? 1ull << index : ~0ull; }

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    // How far the clip carries its object over one play, in the object's own axes (root motion);
    // spread evenly over the clip. Zero for a clip that stays in place.
    Vector3 motion;
    std::vector<AnimationEvent> events;  // sorted by time, stable
    std::vector<PoseTrack> pose;  // key frames of the body's bones (pose_track.h); empty for none
};

enum class AnimatorConditionMode { Equals, NotEquals, Greater, Less, True, False, Trigger };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved on load; -1 for a name the controller lacks
    AnimatorControllerParameterType parameterType = AnimatorControllerParameterType::Float;  // resolved too
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalized time of the source state
    float duration = 0;      // seconds
    float offset = 0;        // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state of 1 s
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies `speed`; empty for none
    std::vector<AnimatorStateTransition> transitions;
    int speedParameterIndex = -1;  // resolved on load; -1 when none or not a float parameter
    // The parameters the conditions of its transitions without an exit time read (ParameterBit).
    std::uint64_t conditionParameters = 0;
    bool exitTimeTransitions = false;  // some transition of it has an exit time; resolved on load
    float length() const { return clip ? clip->length : 1.0f; }
    bool loop() const { return clip && clip->loop; }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::uint64_t anyStateParameters = 0;  // what the any-state conditions read (ParameterBit)
    int FindState(std::string_view name) const;
};

// The immutable description an animator runs; shared by every animator that uses it.
struct AnimatorControllerData {
    std::string name;
    std::vector<std::string> receivers;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<std::string> problems;  // what loading had to leave out or correct
    // Every bone the clips' poses or the "skeleton" name, each once; PoseTrack::bone indexes it.
    std::vector<PoseBone> poseBones;
    // The index of a parameter, by name or by id; -1 when there is none.
    int FindParameter(const std::string& name) const;
    int FindParameterById(int id) const;
    struct ParameterSlot {
        int id = 0;
        int index = -1;  // -1: a free slot
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    };
    // The parameter of an id with its type, for the animator's sets and gets; null when none.
    const ParameterSlot* FindParameterSlot(int id) const;

    // Fills the indices above and the lookups from the names; FromJson does it. A controller put
    // together in code calls it once it is complete (an animator given one unresolved resolves a copy).
    void ResolveParameters();
    bool resolved = false;

    static std::shared_ptr<const AnimatorControllerData> FromJson(const Json& json, const std::string& name);
    // The same from the file's text (null when it is not valid JSON).
    static std::shared_ptr<const AnimatorControllerData> FromText(std::string_view text, const std::string& name);

private:
    std::unordered_map<std::string, int> byName_;
    std::vector<ParameterSlot> byId_;  // by open addressing on the id
    bool sharedIds_ = false;
};

// The asset: what Resources gives for a "controller" entry and what an Animator is given.
class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::shared_ptr<const AnimatorControllerData> data) : data_(std::move(data)) {}
    static std::unique_ptr<AnimatorController> FromJson(const Json& json, const std::string& name);

    const std::shared_ptr<const AnimatorControllerData>& data() const { return data_; }

private:
    std::shared_ptr<const AnimatorControllerData> data_;
};

}  // namespace mma

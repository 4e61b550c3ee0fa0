// A controller shaped like a fighter's, for the animator benchmarks: 40 parameters of the four
// types and 6 layers of looping states, with any-state and state transitions whose conditions read
// the parameters, and the 10 parameters a fight sets every frame.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/anim/animator.h"

namespace mma::bench {

inline constexpr std::array<const char*, 40> kParameterNames{
    "Attack",      "Kick",        "Punch",      "Clinch",      "Submission", "TakeDown",    "GroundPunch",
    "Combo",       "HitReaction", "Stance",     "Speed",       "Stamina",    "Health",      "Power",
    "MoveX",       "MoveY",       "Distance",   "BlendHead",   "BlendBody",  "Fatigue",     "BlockUp",
    "BlockDown",   "Ground",      "OnTop",      "Mounted",     "KnockedOut", "Dazed",       "Winner",
    "Loser",       "Walking",     "Backing",    "Taunting",    "SlamAttacker", "SlamDefender", "Escape",
    "StandUp",     "Celebrate",   "Flinch",     "Reset",       "RoundEnd"};

// 0..9 int, 10..19 float, 20..31 bool, 32..39 trigger.
inline const char* TypeOf(int i) { return i < 10 ? "int" : i < 20 ? "float" : i < 32 ? "bool" : "trigger"; }

inline std::string BenchControllerJson() {
    std::string j = R"({"parameters": [)";
    for (int i = 0; i < 40; ++i) {
        j += std::string(i ? "," : "") + R"({"name": ")" + kParameterNames[i] + R"(", "type": ")" + TypeOf(i) +
             R"(", "default": )" + (i >= 10 && i < 20 ? "1" : "0") + "}";
    }
    j += R"(], "clips": [{"name": "Loop", "length": 1, "loop": true}], "layers": [)";
    for (int l = 0; l < 6; ++l) {
        j += std::string(l ? "," : "") + R"({"name": "Layer)" + std::to_string(l) +
             R"(", "default": "Idle", "states": [{"name": "Idle", "clip": "Loop", "speedParameter": "Speed"})";
        for (int s = 1; s < 6; ++s)
            j += R"(, {"name": "Move)" + std::to_string(s) + R"(", "clip": "Loop", "speedParameter": ")" +
                 kParameterNames[10 + s] + R"("})";
        j += R"(], "transitions": [)";
        // Any state: an int equals a move number and a bool is off, as a strike's are.
        for (int s = 1; s < 6; ++s)
            j += std::string(s > 1 ? "," : "") + R"({"from": "Any State", "to": "Move)" + std::to_string(s) +
                 R"(", "duration": 0.1, "conditions": [{"parameter": ")" + kParameterNames[(l + s) % 10] +
                 R"(", "mode": "equals", "value": )" + std::to_string(s) + R"(}, {"parameter": ")" +
                 kParameterNames[20 + (l + s) % 12] + R"(", "mode": "false"}]})";
        // Each move back to idle at its end or on a trigger; idle leaves on a float and a trigger.
        for (int s = 1; s < 6; ++s) {
            j += R"(, {"from": "Move)" + std::to_string(s) + R"(", "to": "Idle", "exitTime": 1, "duration": 0.1})";
            j += R"(, {"from": "Move)" + std::to_string(s) + R"(", "to": "Idle", "conditions": [{"parameter": ")" +
                 kParameterNames[32 + (l + s) % 8] + R"(", "mode": "trigger"}]})";
        }
        j += R"(, {"from": "Idle", "to": "Move1", "conditions": [{"parameter": ")" + std::string(kParameterNames[16]) +
             R"(", "mode": "less", "value": -1}, {"parameter": ")" + kParameterNames[32 + l] +
             R"(", "mode": "trigger"}]}]})";
    }
    j += "]}";
    return j;
}

inline std::shared_ptr<const AnimatorControllerData> BenchController() {
    return AnimatorControllerData::FromJson(Json::parse(BenchControllerJson()), "BenchController");
}

// The 10 parameters a fight sets every frame: 3 ints, 4 floats, 3 bools, to values that keep every
// layer idle so each frame costs the same.
struct FrameParameters {
    float t = 0;
    void SetByName(Animator& a) {
        t += 1.0f / 60;
        a.SetInteger("Attack", 0);
        a.SetInteger("Kick", 0);
        a.SetInteger("Stance", 1);
        a.SetFloat("Speed", 1.0f);
        a.SetFloat("MoveX", t);
        a.SetFloat("MoveY", -t);
        a.SetFloat("Distance", 2.0f);
        a.SetBool("BlockUp", false);
        a.SetBool("Walking", true);
        a.SetBool("Ground", false);
    }
    // The same through ids kept by the caller, as game code does.
    void SetById(Animator& a) {
        static const int kAttack = Animator::StringToHash("Attack"), kKick = Animator::StringToHash("Kick"),
                         kStance = Animator::StringToHash("Stance"), kSpeed = Animator::StringToHash("Speed"),
                         kMoveX = Animator::StringToHash("MoveX"), kMoveY = Animator::StringToHash("MoveY"),
                         kDistance = Animator::StringToHash("Distance"), kBlockUp = Animator::StringToHash("BlockUp"),
                         kWalking = Animator::StringToHash("Walking"), kGround = Animator::StringToHash("Ground");
        t += 1.0f / 60;
        a.SetInteger(kAttack, 0);
        a.SetInteger(kKick, 0);
        a.SetInteger(kStance, 1);
        a.SetFloat(kSpeed, 1.0f);
        a.SetFloat(kMoveX, t);
        a.SetFloat(kMoveY, -t);
        a.SetFloat(kDistance, 2.0f);
        a.SetBool(kBlockUp, false);
        a.SetBool(kWalking, true);
        a.SetBool(kGround, false);
    }
};

}  // namespace mma::bench

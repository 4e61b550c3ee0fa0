// The fighters' animator vocabulary: layer numbers, resting states and the parameter names the
// fight code writes. The controller in content/Animators/ holds the states and clips behind them;
// see content/Animators/FighterController.json.
#pragma once

namespace mma::fight {

inline constexpr const char* kFighterController = "Animators/FighterController";
inline constexpr const char* kFaceController = "Animators/FighterFace";

// Layers by number, as the code addresses them.
inline constexpr int kBaseLayer = 0;       // steps, start, corner, knockouts, ending
inline constexpr int kIdleLayer = 1;       // "idle"
inline constexpr int kStrikeLayer = 2;     // "NoAttack"
inline constexpr int kOverlayLayer = 3;    // "New State": end-of-fight overlay
inline constexpr int kReactionLayer = 4;   // "NoPassiv"
inline constexpr int kGroundLayer = 5;     // "New State": clinch, ground, submissions
inline constexpr int kGuardLayer = 6;      // "NoBlock"
inline constexpr int kDodgeLayer = 7;      // "NoDodge"
inline constexpr int kGroundOverlayLayer = 8;

inline constexpr const char* kIdleState = "idle";
inline constexpr const char* kNoAttack = "NoAttack";
inline constexpr const char* kNewState = "New State";
inline constexpr const char* kNoPassiv = "NoPassiv";
inline constexpr const char* kNoBlock = "NoBlock";

// Attack numbers by range.
inline constexpr int kLastRegularPunch = 12;
inline constexpr int kFirstSpecialPunch = 100;
inline constexpr int kAttackTableSize = 150;

}  // namespace mma::fight

// The fighters' animator vocabulary: layer numbers and resting states. The controller
// "NewBoxerAC 1" (content/NewBoxerAC 1.json) holds the states and clips behind the parameters:
//   0 footwork: steps, big steps, arrow walking, the stunned shuffle ("Injured"), the walk-in;
//   1 stance: "idle" and its variations ("IdleInt"), the knockout falls ("KO") and lying pose,
//     the corner introductions, warm-ups, round breaks, celebrations and the ending states;
//   2 strikes: a state per attack number, "ExitAnim", "None";  3 the stopped fight's overlay;
//   4 hit reactions ("Passiv", "HardBreak");  5 clinch, takedowns, ground play, submissions;
//   6 guard ("BlockUp", "BlockBreaker", the low-kick check);  7 dodges ("DodgeInt");
//   8 the ground overlay.
// Layer 3 holds no "NoAttack" state, so the facing turns at its slower rate (see LookAtScript).
#pragma once

namespace mma::fight {

// The fighters share one controller; the start sequence reloads it by this name.
inline constexpr const char* kFighterController = "NewBoxerAC 1";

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

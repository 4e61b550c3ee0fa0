// The arithmetic of a hit, apart from the component that applies it: damage, the recoverable
// share, the cut stages and the knockout animation that a finishing attack picks.
#pragma once

namespace mma::damage {

inline constexpr float kLargestHit = -1700;      // a harder hit counts as this
inline constexpr float kPunchExtra = 15;         // extra damage of a punch at full stamina, before scaling
inline constexpr float kKickExtra = 5;
inline constexpr float kStandingRecoveryCap = 0.15f;  // of the start life
inline constexpr float kGroundRecoveryCap = 0.5f;
inline constexpr float kGroundExtra = -3;        // every ground hit costs this much more
inline constexpr float kTakedownRescueLife = 10;
inline constexpr float kCutStep = -0.195f;       // each cut stage lies this share of the start life lower
inline constexpr int kCutStages = 5;

struct Side {
    float energy = 0;
    float StartEnergy = 0;
};

// Change of life of a stand-up hit of `LifeFloat` (negative) with the extra damage `extra`: the
// attacker's stamina scales the extra, the victim's missing stamina up to doubles the whole.
float StandingDamage(float LifeFloat, float DefenceValue, float extra, Side attacker, Side victim);
// The recoverable damage a stand-up hit books before the cap.
float StandingRecoverable(float LifeFloat, float DefenceValue, float extra);
// Life below which cut stage `k` (1 to 5) shows.
float CutThreshold(float StartLife, int k);

// The knockout animation of a finishing attack: which parameter it sets and to what.
enum class KnockoutParameter { None, KO, Passiv, Submission };
struct KnockoutAnimation {
    KnockoutParameter parameter = KnockoutParameter::None;
    int value = 0;
};
KnockoutAnimation KnockoutFor(int AttackInt);

}  // namespace mma::damage

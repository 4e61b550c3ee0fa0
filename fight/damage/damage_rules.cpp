/*
 * Arithmetic and one lookup over the values passed in, with no state kept between calls; hits
 * arrive as negative numbers, so life changes come out negative and recoverable damage positive.
 */
#include "fight/damage/damage_rules.h"

namespace mma::damage {

namespace {

// A side without a stamina maximum counts as exhausted rather than dividing by zero.
float Share(Side s) { return s.StartEnergy > 0 ? s.energy / s.StartEnergy : 0.0f; }

}  // namespace

// Example: a hit of -100 at defence 1 with extra 15 and both sides at full stamina gives (-110 -
// 18.75) * 0.8 = -103; an emptied victim takes -206.
float StandingDamage(float LifeFloat, float DefenceValue, float extra, Side attacker, Side victim) {
    return (LifeFloat * 1.1f * DefenceValue + extra * (Share(attacker) * -1.25f)) * 0.8f *
           ((1.0f - Share(victim)) + 1.0f);
}

// Stamina plays no part here: -100 at defence 1 with extra 15 books -115 * -0.4 = 46.
float StandingRecoverable(float LifeFloat, float DefenceValue, float extra) {
    return (LifeFloat * DefenceValue - extra) * -0.4f;
}

// With a start life of 1000, stage 1 lies at 805 and stage 5 at 25.
float CutThreshold(float StartLife, int k) { return StartLife + static_cast<float>(k) * (StartLife * kCutStep); }

// An unlisted code yields None, on which CheckAttackKoInt leaves the animators alone.
KnockoutAnimation KnockoutFor(int AttackInt) {
    using P = KnockoutParameter;
    switch (AttackInt) {
        case 1: case 4: case 104: case 108: case 113:
            return {P::KO, 2};
        case 2: case 37: case 101: case 114: case 116:
            return {P::KO, 3};
        case 3: case 6: case 15: case 22: case 70: case 72: case 103: case 105: case 106: case 107: case 109:
        case 110: case 112: case 115:
            return {P::KO, 5};
        case 5: case 20: case 27: case 29: case 30: case 33: case 34: case 35: case 38: case 39: case 42: case 100:
        case 102: case 117:
            return {P::KO, 4};
        case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 16: case 17: case 19: case 23: case 24:
        case 25: case 40: case 41:
            return {P::KO, 1};
        case 13: case 36:
            return {P::KO, 999};
        case 18:
            return {P::KO, 21};
        case 21: case 26: case 28: case 31: case 32: case 60: case 71:
            return {P::KO, 6};
        case 200:
            return {P::Passiv, 130};
        case 201:
            return {P::Passiv, 131};
        case 202: case 203:
            return {P::Passiv, 132};
        case 500:
            return {P::Submission, 500};
        default:
            return {};
    }
}

}  // namespace mma::damage

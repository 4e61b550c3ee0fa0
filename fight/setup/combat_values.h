// The numbers the fight works with, derived from the two fighters' attributes when the fight scene
// is set up. Pure arithmetic in single precision, in the order the rules are written; the set-up
// (SpawnScript) hands the results to the components that use them.
#pragma once

#include <array>

namespace mma {

// Attribute scale and the fixed points of the formulas below.
inline constexpr float kAttributeScale = 2000.0f;
inline constexpr float kMaxAttributeValue = 2000.0f;
inline constexpr float kDefenceScale = 4750.0f;
inline constexpr float kDefenceFloor = 0.5f;
inline constexpr float kMaxOpponentStrength = 14000.0f;
inline constexpr float kStrengthFactorScale = 7000.0f;
inline constexpr float kHeightToScale = 0.005479452f;  // 1 / 182.5
inline constexpr float kHeightDraw = 1.75f;
inline constexpr int kDamageTableSize = 150;

struct Attributes {
    float Health = 0;
    float Power = 0;
    float Speed = 0;
    float Stamina = 0;
    float Defense = 0;
    // Added in the order the strength totals use.
    float Sum() const { return Defense + Power + Speed + Stamina + Health; }
};

// The one-fight boosts booked on the record (B, 0 to 10) and the permanent percentage of this fight
// (p, "SuperiorBoost" already added).
struct PlayerBoosts {
    int Booked = 0;
    float Permanent = 0;
};

// x* = x·p/100 + (x + x·B/100)
float Boosted(float x, const PlayerBoosts& boosts);

struct PlayerCombatValues {
    float life = 0;  // also StartLife
    float energy = 0;  // also StartEnergy
    float Damage_RegularPunches = 50;
    float MultiplyDmgValue = 0;
    float DefenceValue = 1;
    float TotalStrengthP1 = 0;
    float Player1SpeedF = 1;  // StartScript's and the player's Tackle's
    float DodgeChance = 0;
};

// `raw` the player's attributes as built (no boosts).
PlayerCombatValues PlayerValues(const Attributes& raw, const PlayerBoosts& boosts);

// The player's strength total: the raw sum lowered by the permanent percentage. The percentage is
// held below 100 here, so a large permanent boost never makes the total zero or negative.
float PlayerStrengthTotal(const Attributes& raw, float permanent);

struct OpponentCombatValues {
    float life = 0;
    float energy = 0;
    float Damage_RegularPunches = 50;
    float StrikeFactor = 0;  // e; MultiplyDmgValue is its negative
    float MultiplyDmgValue = 0;
    float Blockchance = 0;
    float DefenceValue = 1;
    float TotalStrengthP2 = 0;
    float StrengthFactor = 1;  // g
    float GroundDamage = 0;    // each of the four ground strikes
    std::array<float, 3> TakeDownDamageF{};
    float Player2SpeedF = 1.1f;  // StartScript's, AICombat's and the opponent's Tackle's
    float DodgeChance = 0;
};

// `fought` the opponent's attributes as scaled to the mode, `om` the overall factor.
OpponentCombatValues OpponentValues(const Attributes& fought, float om);

// e = OM·((q2 + 0.1 + Sp2·(q2·0.5)/2000)·0.85)·3 with q2 = P2/2000.
float OpponentStrikeFactor(float power, float speed, float om);
// The player's strike factor of the move tables: (P/2000 + 0.1 + Sp·(P/2000·0.5)/2000)·0.75·3.
float PlayerDamageMultiplicator(float power, float speed);

// The opponent logic's ground preference from the style's ground percentage.
struct GroundPreference {
    float RandomGroundF = 0;
    int neededSpecialPunches = 5;
    int GroundFighterInt = 2;
};
GroundPreference GroundPreferenceOf(float groundPercentage);

// The values that need both fighters.
struct PairValues {
    int PlayerMaxStepsCounter = 11;
    int OpponentMaxStepsCounter = 11;
    float StrengthDif = 1;
    float MoreAgressivF = 0;
    float PlayerTacklePlayer2SpeedF = 1.1f;  // from the opponent's unscaled Speed
    float OpponentPlayer1SpeedF = 1;         // the opponent's Tackle's and AICombat's
    float PlayerScale = 1;
    float OpponentHeight = 0;
    float OpponentScale = 1;
};

// `t1`, `t2` the strength totals; `playerSpeed` the player's raw Speed; `opponentTemplateSpeed` the
// opponent's Speed before the mode scaling; heights in centimetres.
PairValues PairValuesOf(float t1, float t2, float playerSpeed, float opponentTemplateSpeed, int playerHeight,
                        int opponentHeight);

// Critical hits before a stun: trunc(T1·12/10000·min(T1/T2, 3)) + 11 for the player and the mirror
// image for the opponent.
int PlayerMaxSteps(float t1, float t2);
int OpponentMaxSteps(float t1, float t2);

// min(a/b, 3), with a total of zero guarded: nothing over nothing is 1, something over nothing 3.
float CappedRatio(float a, float b);

// The opponent is drawn 1/1.75 of the way towards the player's height.
float OpponentDrawnHeight(int playerHeight, int opponentHeight);

// The opponent's 150 damage values by attack number: 0-12 e·-50, 13-149 e·(g·-150).
std::array<float, kDamageTableSize> OpponentDamageTable(float e, float g);

}  // namespace mma

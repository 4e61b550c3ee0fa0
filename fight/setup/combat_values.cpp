/*
 * Turns the two fighters' attributes into the numbers a fight runs on, with no state kept between
 * calls. PlayerValues and OpponentValues work on one fighter each and must come first, because
 * their strength totals are the t1 and t2 that PairValuesOf compares. OpponentValues also yields
 * the e and g that OpponentDamageTable spreads over the attack numbers.
 */
#include "fight/setup/combat_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mma {

namespace {
// Above this the player's total would reach zero.
constexpr float kMaxPermanentForTotal = 99.0f;

// Runs from 0.9 at speed 0 to the cap of 1.0, reached at speed 1000.
float PlayerSpeedValue(float speed) { return std::min(speed * 0.2f / kAttributeScale + 0.9f, 1.0f); }
// Here 1.1 is a floor, so speed changes the result only above 2000.
float OpponentSpeedValue(float speed) { return std::max(speed * 0.2f / kAttributeScale + 0.9f, 1.1f); }
}  // namespace

float Boosted(float x, const PlayerBoosts& boosts) {
    const float b = static_cast<float>(boosts.Booked);
    // The two percentages add up and do not compound: x = 1000 with Permanent 20 and Booked 5
    // gives 200 + 1050 = 1250.
    return x * boosts.Permanent / 100.0f + (x + x * b / 100.0f);
}

float PlayerDamageMultiplicator(float power, float speed) {
    const float q = power / kAttributeScale;
    return (q + 0.1f + speed * (q * 0.5f) / kAttributeScale) * 0.75f * 3.0f;
}

float OpponentStrikeFactor(float power, float speed, float om) {
    const float q2 = power / kAttributeScale;
    return om * ((q2 + 0.1f + speed * (q2 * 0.5f) / kAttributeScale) * 0.85f) * 3.0f;
}

float PlayerStrengthTotal(const Attributes& raw, float permanent) {
    const float s1 = raw.Sum();
    const float p = std::min(permanent, kMaxPermanentForTotal);
    return s1 + s1 * p / -100.0f;
}

PlayerCombatValues PlayerValues(const Attributes& raw, const PlayerBoosts& boosts) {
    PlayerCombatValues v;
    v.life = Boosted(raw.Health, boosts) * 10.0f;
    v.energy = Boosted(raw.Stamina, boosts) * 50.0f / kAttributeScale + 75.0f;
    v.Damage_RegularPunches = 50.0f;
    const float power = Boosted(raw.Power, boosts);
    const float speed = Boosted(raw.Speed, boosts);
    const float q = power / kAttributeScale;
    // Same formula as PlayerDamageMultiplicator, negated and fed boosted values; keep the two in
    // step. Power and speed of 2000 give -3.6.
    v.MultiplyDmgValue = -((q + 0.1f + speed * (q * 0.5f) / kAttributeScale) * 0.75f * 3.0f);
    // Without a floor a large boosted defence would turn every hit into healing; the opponent's
    // floor applies to the player too.
    v.DefenceValue = std::max(Boosted(raw.Defense, boosts) / -kDefenceScale + 1.0f, kDefenceFloor);
    // Takes raw attributes, since the permanent boost lowers this total: a sum of 5000 at 20
    // percent becomes 4000.
    v.TotalStrengthP1 = PlayerStrengthTotal(raw, boosts.Permanent);
    v.Player1SpeedF = PlayerSpeedValue(raw.Speed);
    v.DodgeChance = raw.Speed * 50.0f / kAttributeScale + 10.0f;
    return v;
}

OpponentCombatValues OpponentValues(const Attributes& f, float om) {
    OpponentCombatValues v;
    v.life = f.Health * 10.0f;
    v.energy = f.Stamina * 50.0f / kAttributeScale + 75.0f;
    v.Damage_RegularPunches = 50.0f;
    v.StrikeFactor = OpponentStrikeFactor(f.Power, f.Speed, om);
    const float e = v.StrikeFactor;
    v.MultiplyDmgValue = -e;
    v.Blockchance = om * (f.Defense * 50.0f / kAttributeScale);
    v.DefenceValue = std::max(om * (f.Defense / -kDefenceScale) + 1.0f, kDefenceFloor);
    // The cap also limits StrengthFactor below to 3.
    v.TotalStrengthP2 = std::min(f.Sum() * om, kMaxOpponentStrength);
    v.StrengthFactor = v.TotalStrengthP2 / kStrengthFactorScale + 1.0f;
    const float g = v.StrengthFactor;
    // om enters here directly as well as through e and g, while the takedown values get it only
    // through those two.
    v.GroundDamage = e * (om * (g * 150.0f));
    v.TakeDownDamageF = {e * (g * 250.0f), e * (g * 500.0f), e * (g * 250.0f)};
    v.Player2SpeedF = OpponentSpeedValue(f.Speed);
    v.DodgeChance = f.Speed * 50.0f / kAttributeScale + 10.0f;
    return v;
}

GroundPreference GroundPreferenceOf(float groundPercentage) {
    GroundPreference g;
    g.RandomGroundF = groundPercentage;
    // Exactly 10 still falls in this branch.
    if (groundPercentage <= 10.0f) {
        g.neededSpecialPunches = 7;
        g.GroundFighterInt = 1;
    } else {
        g.neededSpecialPunches = 5;
        g.GroundFighterInt = 2;
    }
    return g;
}

float CappedRatio(float a, float b) {
    if (b == 0.0f) return a == 0.0f ? 1.0f : 3.0f;
    return std::min(a / b, 3.0f);
}

int PlayerMaxSteps(float t1, float t2) {
    // The cast truncates: totals of 5000 and 2500 give 6 * 2 + 11 = 23 here, and 1.5 cut to 1,
    // plus 11, for the opponent.
    return static_cast<int>(t1 * 12.0f / 10000.0f * CappedRatio(t1, t2)) + 11;
}

int OpponentMaxSteps(float t1, float t2) {
    return static_cast<int>(CappedRatio(t2, t1) * (t2 * 12.0f / 10000.0f)) + 11;
}

float OpponentDrawnHeight(int playerHeight, int opponentHeight) {
    const float h1 = static_cast<float>(playerHeight);
    const float h2 = static_cast<float>(opponentHeight);
    const float d = std::fabs(h1 - h2);
    // Heights are whole numbers, so only equal ones return here.
    if (!(d > 0.15f)) return h2;
    // Player 180 and opponent 190 draw the opponent at about 184.3.
    return h1 < h2 ? h2 - d / kHeightDraw : d / kHeightDraw + h2;
}

PairValues PairValuesOf(float t1, float t2, float playerSpeed, float opponentTemplateSpeed, int playerHeight,
                        int opponentHeight) {
    PairValues v;
    v.PlayerMaxStepsCounter = PlayerMaxSteps(t1, t2);
    v.OpponentMaxStepsCounter = OpponentMaxSteps(t1, t2);
    v.StrengthDif = 1.0f;
    // A ratio below 1 also rules out a zero t2, so the division needs no further check. A stronger
    // player keeps 1.
    if (CappedRatio(t1, t2) < 1.0f) v.StrengthDif = t1 / t2;
    // Levels off at 3.375 once t2 reaches 4050.
    v.MoreAgressivF = std::min(t2 / 3000.0f, 1.35f) * 2.5f;
    v.PlayerTacklePlayer2SpeedF = OpponentSpeedValue(opponentTemplateSpeed);
    v.OpponentPlayer1SpeedF = PlayerSpeedValue(playerSpeed);
    v.PlayerScale = static_cast<float>(playerHeight) * kHeightToScale;
    v.OpponentHeight = OpponentDrawnHeight(playerHeight, opponentHeight);
    v.OpponentScale = v.OpponentHeight * kHeightToScale;
    return v;
}

std::array<float, kDamageTableSize> OpponentDamageTable(float e, float g) {
    std::array<float, kDamageTableSize> table{};
    // Values are negative, like MultiplyDmgValue. With e = 2 and g = 2, entry 12 is -100 and entry
    // 13 is -600.
    for (int i = 0; i < kDamageTableSize; ++i) table[i] = i <= 12 ? e * -50.0f : e * (g * -150.0f);
    return table;
}

}  // namespace mma

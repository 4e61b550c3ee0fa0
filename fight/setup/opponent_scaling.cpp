/*
 * Works out how strong the opponent is. ReadModeInputs collects what is stored for the chosen
 * mode, and ScaleOpponent turns that into attributes without touching storage. For multiplayer,
 * ReadMultiplayerAttributes limits the prepared values, and MultiPlayerStrenght derives damage and
 * behaviour from the event's level. That last step uses random draws, so its results vary between
 * calls.
 */
#include "fight/setup/opponent_scaling.h"

#include <algorithm>
#include <cmath>

#include "foundation/game_mode_record.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/text/format.h"

namespace mma {

namespace {

// Rows are filled by position, so reordering the struct's fields would silently change their
// meaning. In the first row the defensive range runs from 1 to 0, which no roll can satisfy.
constexpr MultiplayerLevel kLevels[] = {
    // tackle strength, tackled-continue, on-ground, tackle-down, roll limit, medium rolls, defensive rolls
    {3, 3, 6, 2, 80, 50, 79, 1, 0},
    {2, 3, 6, 2, 90, 50, 75, 76, 89},
    {3, 3, 6, 2, 100, 50, 75, 76, 99},
    {3, 4, 6, 2, 100, 50, 75, 76, 99},
    {5, 5, 6, 3, 100, 25, 75, 76, 99},
    {5, 5, 7, 3, 100, 25, 75, 76, 99},
    {6, 6, 7, 3, 100, 25, 75, 76, 99},
    {5, 6, 8, 4, 100, 25, 75, 76, 99},
    {6, 6, 9, 4, 100, 25, 75, 76, 99},
    {6, 7, 10, 5, 100, 25, 75, 76, 99},
};

// One factor for all five attributes multiplies their sum by that factor and keeps their
// proportions.
Attributes Scaled(const Attributes& a, float factor) {
    return {factor * a.Health, factor * a.Power, factor * a.Speed, factor * a.Stamina, factor * a.Defense};
}

}  // namespace

bool IsChallengeMode(const std::string& mode) {
    return mode == "LW_Challenge" || mode == "MW_Challenge" || mode == "HW_Challenge" || mode == "Rumble_Challenge";
}

bool IsTournamentMode(const std::string& mode) {
    return mode == "LW_Tournament" || mode == "MW_Tournament" || mode == "HW_Tournament" ||
           mode == "Rumble_Tournament";
}

ModeInputs ReadModeInputs(World& world) {
    ModeInputs in;
    auto& saves = world.Get<SaveStore>();
    auto& prefs = world.Get<PrefsStore>();
    in.hasMode = saves.Exists(kGameModeAddress);
    // With no stored mode, the stages stay 0 and the mode empty, so ScaleOpponent returns the
    // template's attributes unchanged.
    if (!in.hasMode) return in;
    in.mode = saves.LoadString(kGameModeAddress);
    if (in.mode == "Career") {
        const std::string fighter = prefs.GetString("Current_Career_Fighter");
        in.careerStage = saves.LoadInt(fighter + "Career.txt?tag=CareerStage");
    }
    in.challengeStage = prefs.GetInt("My_Slected_Opponent_Stage");
    in.tournamentStage = prefs.GetInt("My_Slected_Opponent_Stage_Tournament");
    in.tournamentStrength = prefs.GetInt("Player2_Tournament_Strength");
    return in;
}

// The division is on integers, so strength jumps at every fifth stage: stage 3 gives 0.6 * 96 +
// 420 = 477.6, stage 4 gives 4.8 * 96 + 420 = 880.8.
float CareerOpponentSum(int c) {
    return (static_cast<float>(c) * 0.2f + static_cast<float>(4 * ((c + 1) / 5))) * 96.0f + 420.0f;
}

OpponentScaling ScaleOpponent(const Attributes& templ, const ModeInputs& in, float t1) {
    OpponentScaling out;
    out.fought = templ;
    const float s = templ.Sum();
    // A template without strength keeps its values: no factor can be taken from a zero sum.
    const bool scalable = s > 0.0f;
    if (in.hasMode) {
        out.CheckGameMode = in.mode;
        if (in.mode == "Career") {
            // A damaged stage below 0 would make the opponent's attributes negative.
            const int c = std::max(in.careerStage, 0);
            // Dividing by the template's sum makes the new total equal CareerOpponentSum(c),
            // whichever template was chosen.
            if (scalable) out.fought = Scaled(templ, CareerOpponentSum(c) / s);
            // Stages 9, 19, 29 and so on get the extra 10 percent.
            out.OverallMultiplicator = (c + 1) % 10 == 0 ? 1.1f : 1.0f;
        }
    }
    out.ChallangeBool = IsChallengeMode(out.CheckGameMode);
    out.TournamentBool = IsTournamentMode(out.CheckGameMode);
    if (out.ChallangeBool && scalable) {
        // The opponent's total becomes the player's total plus 5 percent per stage: at stage 4 it
        // is 1.2 * t1.
        const float factor = t1 / s * (static_cast<float>(in.challengeStage) * 0.05f + 1.0f);
        out.fought = Scaled(templ, factor);
    }
    if (out.TournamentBool && scalable) {
        // Only whole hundreds count, so 199 gives 1. At stage 2 that makes the opponent's total
        // (1.1 * 2 + 1) = 3.2 times the player's.
        const float r = static_cast<float>(in.tournamentStrength / 100);
        const float factor = t1 / s * ((r + 0.1f) * static_cast<float>(in.tournamentStage) + 1.0f);
        out.fought = Scaled(templ, factor);
    }
    return out;
}

Attributes ReadMultiplayerAttributes(World& world, const Attributes& fallback) {
    auto& prefs = world.Get<PrefsStore>();
    auto read = [&](const char* key, float fallbackValue) {
        const float v = prefs.GetFloat(key, fallbackValue);
        // Has to precede the clamp, because a NaN fails both of its comparisons and would pass
        // through.
        if (!std::isfinite(v)) return fallbackValue;
        return std::clamp(v, 0.0f, kMaxAttributeValue);
    };
    Attributes a;
    a.Health = read("Fake_Health", fallback.Health);
    a.Stamina = read("Fake_Stamina", fallback.Stamina);
    a.Power = read("Fake_Power", fallback.Power);
    a.Defense = read("Fake_Defence", fallback.Defense);
    a.Speed = read("Fake_Speed", fallback.Speed);
    return a;
}

const MultiplayerLevel* MultiplayerLevelOf(int n) {
    if (n < 1 || n > static_cast<int>(std::size(kLevels))) return nullptr;
    return &kLevels[n - 1];
}

MultiplayerStrength MultiPlayerStrenght(int n, const Attributes& fought, float om, float t2, Random& random,
                                        Logger& log) {
    n = std::max(n, 0);
    const float level = static_cast<float>(n);
    MultiplayerStrength out;
    out.MoreAgressivF = level * 0.3f + 0.45f;
    const int b = random.Range(0, 750);
    const int a = random.Range(0, 300);
    // Both divisions drop the remainder. With n = 3, b = 420 and a = 155 the bonus is 3 * 4 + 15 =
    // 27; at level 0 only the a part remains.
    out.BlockchanceBonus = n * (b / 100) + a / 10;
    out.critcialMultiplayerregen = level * 0.025f;
    out.StrikeFactor = (level * 0.025f + 1.0f) * OpponentStrikeFactor(fought.Power, fought.Speed, om);
    log.Log(FloatToText(out.StrikeFactor));
    out.AttackListDmg = OpponentDamageTable(out.StrikeFactor, t2 / kStrengthFactorScale + 1.0f);
    out.level = MultiplayerLevelOf(n);
    // Levels without a row, 0 or above 10, still return the damage table and bonuses set so far,
    // but make no behaviour roll.
    if (!out.level) {
        log.Log("NOTHING");
        return out;
    }
    out.Agressiv = random.Range(0, out.level->rollLimit);
    const int roll = out.Agressiv;
    // Both ends are included. In the row for level 5, a roll of 60 sets MediumDefensiv, 80 sets
    // DefensivBool and 10 sets neither.
    out.MediumDefensiv = roll >= out.level->mediumFrom && roll <= out.level->mediumTo;
    out.DefensivBool = roll >= out.level->defensiveFrom && roll <= out.level->defensiveTo;
    return out;
}

}  // namespace mma

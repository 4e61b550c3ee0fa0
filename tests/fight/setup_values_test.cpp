// Combat values, the opponent's scaling to the mode and the multiplayer strength step, on the worked
// values and on the totals that would break the ratios.
#include <cmath>

#include <gtest/gtest.h>

#include "fight/setup/combat_values.h"
#include "fight/setup/opponent_scaling.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace mma {
namespace {

// Equal totals give both fighters the same count, rising from 11 at 500 to 23 at 10000. An
// advantage raises only the stronger side's count: 10000 against 2000 gives 47, while the weaker
// stays at 11.
TEST(StunThresholds, WorkedTable) {
    struct Row {
        float t1, t2;
        int player, opponent;
    };
    const Row rows[] = {{500, 500, 11, 11},     {1000, 1000, 12, 12}, {3000, 1500, 18, 11},
                        {5000, 5000, 17, 17},   {10000, 2000, 47, 11}, {10000, 10000, 23, 23}};
    for (const Row& r : rows) {
        // Adds the row's totals to any failure message, since all rows fail on the same lines.
        SCOPED_TRACE(testing::Message() << r.t1 << " / " << r.t2);
        EXPECT_EQ(PlayerMaxSteps(r.t1, r.t2), r.player);
        EXPECT_EQ(OpponentMaxSteps(r.t1, r.t2), r.opponent);
    }
}

// The arguments come in pairs, player before opponent: total strengths, speeds, heights.
// StrengthDif is the player's total over the opponent's, held to 1: 500 / 1000 is 0.5, while 3000
// / 1000 gives 1 and not 3. MoreAgressivF rises the other way, with the opponent's advantage.
TEST(PairValues, StrengthRatioAggressionAndZeroTotals) {
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1000, 100, 100, 170, 170).StrengthDif, 1.0f);
    EXPECT_FLOAT_EQ(PairValuesOf(500, 1000, 100, 100, 170, 170).StrengthDif, 0.5f);
    EXPECT_FLOAT_EQ(PairValuesOf(3000, 1000, 100, 100, 170, 170).StrengthDif, 1.0f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1500, 100, 100, 170, 170).MoreAgressivF, 1.25f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 9000, 100, 100, 170, 170).MoreAgressivF, 3.375f);

    // An opponent without strength: no division by zero, every value finite.
    const PairValues zero = PairValuesOf(1000, 0, 100, 100, 170, 170);
    // With the opponent at zero the player still gets a usable count, and the ratio takes its
    // upper limit of 1.
    EXPECT_EQ(zero.PlayerMaxStepsCounter, 14);
    EXPECT_EQ(zero.OpponentMaxStepsCounter, 11);
    EXPECT_FLOAT_EQ(zero.StrengthDif, 1.0f);
    const PairValues none = PairValuesOf(0, 0, 100, 100, 170, 170);
    EXPECT_EQ(none.PlayerMaxStepsCounter, 11);
    // With both totals at zero only finiteness is asked for, so the exact ratio is left open here.
    EXPECT_TRUE(std::isfinite(none.StrengthDif));
}

// The expected values fit 0.9 + Speed / 10000: 100 gives 0.91, 2000 gives 1.1 and 3000 gives 1.2.
// The player's 1500 would give 1.05 but is held to 1.0.
TEST(PairValues, SpeedsUseTheRawAndUnscaledSpeeds) {
    const PairValues v = PairValuesOf(1000, 1000, 100, 3000, 170, 170);
    EXPECT_FLOAT_EQ(v.OpponentPlayer1SpeedF, 0.91f);
    EXPECT_FLOAT_EQ(v.PlayerTacklePlayer2SpeedF, 1.2f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1000, 1500, 2000, 170, 170).OpponentPlayer1SpeedF, 1.0f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1000, 1500, 2000, 170, 170).PlayerTacklePlayer2SpeedF, 1.1f);
}

TEST(PairValues, OpponentIsDrawnTowardsThePlayersHeight) {
    const PairValues taller = PairValuesOf(1000, 1000, 100, 100, 180, 170);
    EXPECT_FLOAT_EQ(taller.PlayerScale, 0.9863014f);
    EXPECT_FLOAT_EQ(taller.OpponentHeight, 175.71428f);
    EXPECT_FLOAT_EQ(taller.OpponentScale, 175.71428f * 0.005479452f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1000, 100, 100, 170, 180).OpponentHeight, 174.28572f);
    EXPECT_FLOAT_EQ(PairValuesOf(1000, 1000, 100, 100, 175, 175).OpponentHeight, 175.0f);
}

// The second argument holds the booked boosts first and the permanent percentage second; swapping
// them would change the results. Empty braces mean no boosts.
TEST(PlayerValues, BoostsAndTheirFormulas) {
    const Attributes raw{1000, 1000, 100, 100, 1000};  // Health, Power, Speed, Stamina, Defense
    const PlayerCombatValues plain = PlayerValues(raw, {});
    EXPECT_FLOAT_EQ(plain.life, 10000.0f);
    EXPECT_FLOAT_EQ(plain.energy, 77.5f);
    EXPECT_FLOAT_EQ(plain.DefenceValue, 1.0f - 1000.0f / 4750.0f);
    EXPECT_FLOAT_EQ(plain.Player1SpeedF, 0.91f);
    EXPECT_FLOAT_EQ(plain.DodgeChance, 12.5f);
    EXPECT_FLOAT_EQ(plain.Damage_RegularPunches, 50.0f);

    // x* = x·p/100 + (x + x·B/100): Health 1000 with p 20 and B 10 is 1300.
    const PlayerCombatValues boosted = PlayerValues(raw, {10, 20});
    // Life is ten times the boosted Health: 1000 × 20 / 100 + (1000 + 100) = 1300, then 13000. The
    // two boosts are added, not multiplied together, which would give 1320.
    EXPECT_FLOAT_EQ(boosted.life, 13000.0f);
    EXPECT_FLOAT_EQ(Boosted(100, {10, 20}), 130.0f);
    // Speed and dodge use the raw Speed.
    EXPECT_FLOAT_EQ(boosted.Player1SpeedF, 0.91f);
    EXPECT_FLOAT_EQ(boosted.DodgeChance, 12.5f);
    // Power and Speed 1000 without boosts: q 0.5, (0.5 + 0.1 + 0.125)·0.75·3.
    EXPECT_FLOAT_EQ(PlayerValues({100, 1000, 1000, 100, 100}, {}).MultiplyDmgValue, -1.63125f);
}

// The permanent percentage is taken off the total: 5000 × 0.8 = 4000 and 5000 × 0.3 = 1500. This
// total feeds the strength ratios, so it must stay above zero.
TEST(PlayerValues, PermanentBoostLowersTheTotalButNeverToZero) {
    const Attributes raw{1000, 1000, 1000, 1000, 1000};
    EXPECT_FLOAT_EQ(PlayerValues(raw, {0, 20}).TotalStrengthP1, 4000.0f);
    EXPECT_FLOAT_EQ(PlayerValues(raw, {0, 70}).TotalStrengthP1, 1500.0f);  // with "SuperiorBoost"
    EXPECT_FLOAT_EQ(PlayerValues(raw, {3, 0}).TotalStrengthP1, 5000.0f);   // booked boosts do not count
    // At 100 % the plain formula gives 0, and above that a negative total, so these values reach
    // the lower limit. Only the sign is tested, not the limit itself.
    for (float p : {100.0f, 150.0f, 1000.0f}) {
        SCOPED_TRACE(p);
        EXPECT_GT(PlayerValues(raw, {0, p}).TotalStrengthP1, 0.0f);
    }
}

// The factor is 1 - Defense / 4750, with 0.5 as its lowest value. For 4760 the formula alone gives
// about -0.002, and a negative factor would turn damage into life.
TEST(PlayerValues, DefenceFactorHasTheOpponentsFloor) {
    // Defense 2000 with 10 booked boosts and a permanent 128 %: 4760 boosted, past the point of healing.
    EXPECT_FLOAT_EQ(PlayerValues({100, 100, 100, 100, 2000}, {10, 128}).DefenceValue, 0.5f);
    // Without boosts the same Defense gives about 0.579, above the floor, so the formula's own
    // value must come through.
    EXPECT_FLOAT_EQ(PlayerValues({100, 100, 100, 100, 2000}, {}).DefenceValue, 1.0f - 2000.0f / 4750.0f);
}

// The attributes are Health, Power, Speed, Stamina and Defense, in that order. The first block
// checks the formulas on one set; the later ones push single values to their limits.
TEST(OpponentValues, FormulasCapAndFloors) {
    const OpponentCombatValues v = OpponentValues({1000, 1000, 1000, 100, 1000}, 1.0f);
    EXPECT_FLOAT_EQ(v.life, 10000.0f);
    EXPECT_FLOAT_EQ(v.energy, 77.5f);
    EXPECT_FLOAT_EQ(v.StrikeFactor, 1.84875f);
    EXPECT_FLOAT_EQ(v.MultiplyDmgValue, -1.84875f);
    EXPECT_FLOAT_EQ(v.Blockchance, 25.0f);
    EXPECT_FLOAT_EQ(v.DefenceValue, 0.7894737f);
    EXPECT_FLOAT_EQ(v.TotalStrengthP2, 4100.0f);
    // The total of 4100 gives g of about 1.586. It scales ground and takedown damage on top of the
    // strike factor: a ground strike is 1.84875 × 1.586 × 150, about 439.7.
    const float g = 4100.0f / 7000.0f + 1.0f;
    EXPECT_FLOAT_EQ(v.StrengthFactor, g);
    EXPECT_FLOAT_EQ(v.GroundDamage, 1.84875f * (g * 150.0f));
    EXPECT_FLOAT_EQ(v.TakeDownDamageF[0], 1.84875f * (g * 250.0f));
    EXPECT_FLOAT_EQ(v.TakeDownDamageF[1], 1.84875f * (g * 500.0f));
    EXPECT_FLOAT_EQ(v.TakeDownDamageF[2], 1.84875f * (g * 250.0f));
    EXPECT_FLOAT_EQ(v.Player2SpeedF, 1.1f);
    EXPECT_FLOAT_EQ(v.DodgeChance, 35.0f);

    // 2375 is half of 4750, the exact point where the formula meets the floor of 0.5.
    EXPECT_FLOAT_EQ(OpponentValues({100, 100, 100, 100, 2375}, 1.0f).DefenceValue, 0.5f);
    EXPECT_FLOAT_EQ(OpponentValues({100, 100, 3000, 100, 100}, 1.0f).Player2SpeedF, 1.2f);
    // The sum is 25000, but the total stops at 14000, which also limits the strength factor to
    // 14000 / 7000 + 1 = 3.
    EXPECT_FLOAT_EQ(OpponentValues({5000, 5000, 5000, 5000, 5000}, 1.0f).TotalStrengthP2, 14000.0f);

    // The career's overall factor enters the ground strikes twice and the takedowns once.
    const OpponentCombatValues om = OpponentValues({1000, 1000, 1000, 100, 1000}, 1.1f);
    EXPECT_FLOAT_EQ(om.StrikeFactor, 1.1f * 1.84875f);
    EXPECT_FLOAT_EQ(om.GroundDamage, om.StrikeFactor * (1.1f * (om.StrengthFactor * 150.0f)));
    EXPECT_FLOAT_EQ(om.TakeDownDamageF[1], om.StrikeFactor * (om.StrengthFactor * 500.0f));
}

// A higher preference lowers the number of special punches needed and raises GroundFighterInt; the
// step lies somewhere between 10 and 20. The input itself is passed through as RandomGroundF.
TEST(OpponentValues, GroundPreference) {
    EXPECT_EQ(GroundPreferenceOf(20).neededSpecialPunches, 5);
    EXPECT_EQ(GroundPreferenceOf(20).GroundFighterInt, 2);
    EXPECT_EQ(GroundPreferenceOf(10).neededSpecialPunches, 7);
    EXPECT_EQ(GroundPreferenceOf(10).GroundFighterInt, 1);
    EXPECT_FLOAT_EQ(GroundPreferenceOf(60).RandomGroundF, 60.0f);
}

// Entries 0 to 12 depend on the strike factor alone: -2 × 50 = -100. From 13 on the strength
// factor joins in: -2 × 1.5 × 150 = -450. Checking 12 and 13 fixes the border between the two
// groups.
TEST(OpponentValues, DamageTable) {
    const auto table = OpponentDamageTable(2.0f, 1.5f);
    EXPECT_FLOAT_EQ(table[0], -100.0f);
    EXPECT_FLOAT_EQ(table[12], -100.0f);
    EXPECT_FLOAT_EQ(table[13], -450.0f);
    EXPECT_FLOAT_EQ(table[149], -450.0f);
}

// Fills in the mode only; stages and strengths keep their defaults until a test sets them. Empty
// ModeInputs stand for no mode at all.
ModeInputs Mode(const char* mode) {
    ModeInputs in;
    in.hasMode = true;
    in.mode = mode;
    return in;
}

// The template's own sum of 1140 does not set the strength, only how it is spread. Up to stage 3
// the sums follow 420 + 19.2 per stage; from stage 4 the rows lie on 496.8 + 96 per stage, so
// stage 9 gives 1360.8.
TEST(OpponentScaling, CareerTotals) {
    const Attributes templ{210, 224, 236, 237, 233};
    struct Row {
        int stage;
        float sum, om, t2;
    };
    const Row rows[] = {{0, 420, 1, 420},          {1, 439.2f, 1, 439.2f},     {3, 477.6f, 1, 477.6f},
                        {4, 880.8f, 1, 880.8f},    {9, 1360.8f, 1.1f, 1496.88f}, {49, 5200.8f, 1.1f, 5720.88f},
                        {129, 0, 1.1f, 14000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        ModeInputs in = Mode("Career");
        in.careerStage = r.stage;
        const OpponentScaling s = ScaleOpponent(templ, in, 1000);
        EXPECT_EQ(s.CheckGameMode, "Career");
        EXPECT_FLOAT_EQ(s.OverallMultiplicator, r.om);
        if (r.sum > 0) {
            EXPECT_FLOAT_EQ(s.fought.Sum(), r.sum);
        }
        EXPECT_FLOAT_EQ(OpponentValues(s.fought, s.OverallMultiplicator).TotalStrengthP2, r.t2);
        // The template's proportions are kept.
        EXPECT_FLOAT_EQ(s.fought.Power / s.fought.Health, 224.0f / 210.0f);
    }
}

// The last argument is the player's total, which challenges start from: 4000 at the default stage
// and 1.3 times that, 5200, at stage 6.
TEST(OpponentScaling, ChallengeTournamentQuickFightAndNoMode) {
    const Attributes templ{200, 200, 200, 200, 200};
    ModeInputs ch = Mode("MW_Challenge");
    EXPECT_FLOAT_EQ(ScaleOpponent(templ, ch, 4000).fought.Sum(), 4000.0f);
    ch.challengeStage = 6;
    const OpponentScaling six = ScaleOpponent(templ, ch, 4000);
    EXPECT_FLOAT_EQ(six.fought.Sum(), 5200.0f);
    EXPECT_TRUE(six.ChallangeBool);
    EXPECT_FALSE(six.TournamentBool);

    ModeInputs to = Mode("Rumble_Tournament");
    to.tournamentStage = 2;
    to.tournamentStrength = 9;
    const OpponentScaling t = ScaleOpponent(templ, to, 1000);
    EXPECT_FLOAT_EQ(t.fought.Sum(), 1200.0f);
    EXPECT_TRUE(t.TournamentBool);

    // Neither case looks at the player's total: the template keeps its own sum of 5 × 200 = 1000,
    // although the player has 4000.
    for (const OpponentScaling& s : {ScaleOpponent(templ, Mode("QuickFight"), 4000), ScaleOpponent(templ, {}, 4000)}) {
        EXPECT_FLOAT_EQ(s.fought.Sum(), 1000.0f);
        EXPECT_FLOAT_EQ(s.OverallMultiplicator, 1.0f);
        EXPECT_FALSE(s.ChallangeBool || s.TournamentBool);
    }
    EXPECT_EQ(ScaleOpponent(templ, {}, 4000).CheckGameMode, "");
}

TEST(OpponentScaling, ZeroSumsAndDamagedStagesStayFinite) {
    ModeInputs career = Mode("Career");
    career.careerStage = 4;
    // Spreading a target sum by the template's proportions divides by the template's sum, which is
    // zero here. A result that is not a number would fail the comparison with 0.
    const OpponentScaling empty = ScaleOpponent({}, career, 1000);
    EXPECT_FLOAT_EQ(empty.fought.Sum(), 0.0f);
    // A negative stage is treated as stage 0, whose sum is 420.
    career.careerStage = -40;
    EXPECT_FLOAT_EQ(ScaleOpponent({200, 200, 200, 200, 200}, career, 1000).fought.Sum(), 420.0f);
}

// The script fixes the random draws in the order they are taken, so changing that order in the
// code breaks this test. One log serves all three levels, and the last check covers them together.
TEST(MultiplayerStrength, LevelsOneTwoAndTen) {
    const Attributes fought{1000, 1000, 1000, 1000, 1000};
    Logger log;
    Random random;
    random.Script({449, 299, 60});  // b, a, the roll
    const MultiplayerStrength one = MultiPlayerStrenght(1, fought, 1.0f, 5000, random, log);
    EXPECT_FLOAT_EQ(one.MoreAgressivF, 0.75f);
    // Only the 29 depends on the draw of 299 and fits 299 / 10 in whole numbers.
    EXPECT_EQ(one.BlockchanceBonus, 4 + 29);
    EXPECT_FLOAT_EQ(one.critcialMultiplayerregen, 0.025f);
    // The level raises the strike factor by 2.5 % a step: 1.84875 × 1.025 × 50 gives 94.748 here,
    // and level ten reaches 1.25 times.
    EXPECT_FLOAT_EQ(one.AttackListDmg[0], -94.74844f);
    EXPECT_FLOAT_EQ(one.AttackListDmg[13], one.StrikeFactor * ((5000.0f / 7000.0f + 1.0f) * -150.0f));
    ASSERT_NE(one.level, nullptr);
    EXPECT_EQ(one.level->AI_TackleStrength, 3);
    EXPECT_EQ(one.level->rollLimit, 80);
    EXPECT_EQ(one.Agressiv, 60);
    EXPECT_TRUE(one.MediumDefensiv);
    EXPECT_FALSE(one.DefensivBool);
    // The upper bounds of the draws are checked before the next Script call, while the list still
    // holds this level's three draws alone.
    const auto& draws = random.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].b, 750);
    EXPECT_EQ(draws[1].b, 300);
    EXPECT_EQ(draws[2].b, 80);

    // A roll of 80 makes the opponent defensive, the earlier 60 made it medium and the 10 below
    // gives neither. At most one of the two flags is set in these cases.
    random.Script({0, 0, 80});
    const MultiplayerStrength two = MultiPlayerStrenght(2, fought, 1.0f, 5000, random, log);
    EXPECT_EQ(two.level->AI_TackleStrength, 2);
    EXPECT_TRUE(two.DefensivBool);
    EXPECT_FALSE(two.MediumDefensiv);

    random.Script({0, 0, 10});
    const MultiplayerStrength ten = MultiPlayerStrenght(10, fought, 1.0f, 5000, random, log);
    EXPECT_FLOAT_EQ(ten.MoreAgressivF, 3.45f);
    EXPECT_FLOAT_EQ(ten.critcialMultiplayerregen, 0.25f);
    EXPECT_FLOAT_EQ(ten.StrikeFactor, 1.25f * 1.84875f);
    EXPECT_EQ(ten.level->PlayerGetTackledContinue_Counter, 7);
    EXPECT_EQ(ten.level->Player_On_Ground_Counter, 10);
    EXPECT_EQ(ten.level->I_TackledownCounter, 5);
    EXPECT_FALSE(ten.MediumDefensiv || ten.DefensivBool);
    EXPECT_FALSE(log.Contains("NOTHING"));
}

// Numbers without a level give a null level pointer, so it has to be tested before use. The first
// two draws are still taken, but the roll is left out because its limit comes from the level.
TEST(MultiplayerStrength, EventZeroAndOutOfRange) {
    const Attributes fought{1000, 1000, 1000, 1000, 1000};
    for (int n : {0, 11, -3}) {
        SCOPED_TRACE(n);
        Logger log;
        Random random;
        const MultiplayerStrength s = MultiPlayerStrenght(n, fought, 1.0f, 5000, random, log);
        EXPECT_EQ(s.level, nullptr);
        EXPECT_TRUE(log.Contains("NOTHING"));
        EXPECT_EQ(random.Draws().size(), 2u);  // no roll
        EXPECT_FALSE(s.MediumDefensiv || s.DefensivBool);
        EXPECT_GE(s.MoreAgressivF, 0.45f);
    }
    Logger log;
    Random random;
    // For 0 the strike factor stays unraised, so the entry is the plain -1.84875 × 50, about
    // -92.44.
    EXPECT_FLOAT_EQ(MultiPlayerStrenght(0, fought, 1.0f, 5000, random, log).AttackListDmg[0], -1.84875f * 50.0f);
}

}  // namespace
}  // namespace mma

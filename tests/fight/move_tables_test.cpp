// The player's move tables in both variants, the opponent logic's lists, the level factors and the
// shuffle, on the game's own move and style content.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "fight/setup/move_tables.h"
#include "foundation/fighter_stats.h"
#include "foundation/ownership_list.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;

// Fighters are put together on the real content, run through the table builders, and the results
// compared with formulas written out by hand. Move levels are stored by fighter and move name, so
// a test sets them before it builds. The stock and the own variant give the player's tables and a
// third builder gives the opponent's lists; an expected damage chains one multiplicator, a level
// factor and the move's base damage. A second fixture further down swaps in a small content folder
// with an attack number past the table's end.
class MoveTablesTest : public test::WorldTest {
protected:
    // A stock-like fighter with every attribute at `each`, K1, one super punch and two super kicks.
    FighterStats& Fighter(float each = 700) {
        // Each call makes a new object under the same name, so a level stored for "TestFighter"
        // counts for a second fighter in the same test too.
        auto* f = world().CreateGameObject("TestFighter")->AddComponent<FighterStats>();
        f->Name = "TestFighter";
        f->Health = f->Power = f->Speed = f->Stamina = f->Defense = each;
        f->fightingStyle = FS::FightingStyle::K1;
        f->superpunches1 = FS::SuperPunches1::ElbowR;         // 104 "Elbow Right"
        f->superkicks2 = FS::SuperKicks2::HighKick_15;        // "High Kick"
        f->superkicks7 = FS::SuperKicks7::SpinKick_R_33;      // "Spinning Kick Right"
        f->CalcAvaiblePunches();
        return *f;
    }

    static float SuperDamageOf(const PlayerMoveTables& t, int attack) {
        for (const auto& [a, d] : t.SuperDamage)
            if (a == attack) return d;
        // ADD_FAILURE marks the test as failed without leaving the function, so a number still has
        // to be returned after it.
        ADD_FAILURE() << "no super damage for " << attack;
        return 0;
    }
};

TEST_F(MoveTablesTest, LevelFactors) {
    FighterStats& f = Fighter();
    // Five attributes of 700 total 3500, and 3500 / 7000 + 1 = 1.5. With no level stored for the
    // move, the fallback passed in comes back unchanged.
    EXPECT_FLOAT_EQ(LevelFactor(world(), f, "Elbow Right", f.TotalStrength() / 7000 + 1), 1.5f);
    EXPECT_FLOAT_EQ(LevelFactor(world(), f, "Elbow Right", 1.0f), 1.0f);
    OwnershipList::SetMoveLevel(world(), "TestFighter", "Elbow Right", 10);
    // A stored level replaces the fallback: level 10 gives 10 / 6.666 + 1 = 2.50015, and level 1
    // further down gives 1 / 6.666 + 1 = 1.150015.
    EXPECT_FLOAT_EQ(LevelFactor(world(), f, "Elbow Right", 1.5f), 2.5001502f);
    OwnershipList::SetMoveLevel(world(), "TestFighter", "Elbow Right", 1);
    EXPECT_FLOAT_EQ(LevelFactor(world(), f, "Elbow Right", 1.0f), 1.150015f);
}

TEST_F(MoveTablesTest, StockVariantTableAndSuperMoves) {
    FighterStats& f = Fighter();
    OwnershipList::SetMoveLevel(world(), "TestFighter", "High Kick", 10);
    const PlayerMoveTables t = BuildStockTables(world(), f);
    // The bracket is 0.35 + 0.1 + 0.06125 = 0.51125; times 0.75 and 3 this makes about 1.1503.
    const float dm = (0.35f + 0.1f + 700.0f * (0.35f * 0.5f) / 2000.0f) * 0.75f * 3.0f;
    EXPECT_FLOAT_EQ(t.DamageMultiplicator, dm);

    ASSERT_EQ(t.BaseTable.size(), 150u);
    // Entries 0 to 12 scale with the multiplicator, here to about -57.5, while 13 to 149 hold a
    // flat -150. The checks at 12 and 13 pin down where the split lies.
    EXPECT_FLOAT_EQ(t.BaseTable[0], dm * -50.0f);
    EXPECT_FLOAT_EQ(t.BaseTable[12], dm * -50.0f);
    EXPECT_FLOAT_EQ(t.BaseTable[13], -150.0f);
    EXPECT_FLOAT_EQ(t.BaseTable[149], -150.0f);

    // Total 3500: level factor 1.5 without a tag; the tagged kick takes 10/6.666 + 1.
    EXPECT_FLOAT_EQ(SuperDamageOf(t, 104), -(dm * (1.5f * 125.0f)));
    // Worked out this is about -302. The high kick reaches about -431 from a smaller base of 150,
    // because its level factor is higher.
    EXPECT_FLOAT_EQ(SuperDamageOf(t, 33), -(dm * (1.5f * 175.0f)));
    EXPECT_FLOAT_EQ(SuperDamageOf(t, 15), -(dm * (2.5001502f * 150.0f)));

    // Two shuffled rounds, the sprites in the same order as the numbers.
    ASSERT_EQ(t.SuperKicksF.size(), 4u);
    EXPECT_EQ(std::count(t.SuperKicksF.begin(), t.SuperKicksF.end(), 15), 2);
    EXPECT_EQ(std::count(t.SuperKicksF.begin(), t.SuperKicksF.end(), 33), 2);
    ASSERT_EQ(t.KickImage.size(), 4u);
    // The shuffle decides which kick lands where, so each sprite is compared with the attack
    // number at its own index and not with a fixed order.
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.KickImage[i]);
        EXPECT_EQ(t.KickImage[i]->name, t.SuperKicksF[i] == 15 ? "High Kick" : "Spinning Kick Right");
    }
    // One punch in two rounds gives two equal entries, so the whole list can be compared whatever
    // the shuffle draws.
    EXPECT_EQ(t.SuperPunchesF, (std::vector<int>{104, 104}));
    EXPECT_EQ(t.PunchImage.size(), 2u);
}

TEST_F(MoveTablesTest, StockVariantGroundGame) {
    FighterStats& f = Fighter();
    const PlayerMoveTables t = BuildStockTables(world(), f);
    const float dm = t.DamageMultiplicator;
    // K1: slam and trip, armbar and kneebar, the right elbow and hammer.
    EXPECT_EQ(t.TakeDownList, (std::vector<int>{1, 3}));
    // The damage slot is the takedown number minus one: list entries 1 and 3 fill slots 0 and 2. A
    // slot may be unset, so both are asserted before they are dereferenced.
    ASSERT_TRUE(t.TakeDownDamageF[0] && t.TakeDownDamageF[2]);
    EXPECT_FLOAT_EQ(*t.TakeDownDamageF[0], dm * (1.5f * 220.0f));
    EXPECT_FALSE(t.TakeDownDamageF[1]);  // the scene's value stays
    EXPECT_FLOAT_EQ(*t.TakeDownDamageF[2], dm * (1.5f * 170.0f));
    EXPECT_EQ(t.GroundImage.size(), 2u);
    EXPECT_EQ(t.SubmissionList, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.SubmissionImage.size(), 2u);
    // Submission damage is divided by 6, so the armbar is 1.5 * 840 / 6 = 210 times the
    // multiplicator. Ground damage is positive, unlike the strike damage above.
    EXPECT_FLOAT_EQ(*t.ArmbarDmg_P1, dm * (1.5f * 840.0f) / 6.0f);
    EXPECT_FLOAT_EQ(*t.KneeBarDmg_P1, dm * (1.5f * 780.0f) / 6.0f);
    EXPECT_FALSE(t.GuitineDmg_P1);
    EXPECT_FLOAT_EQ(*t.Damage_RightElbow, dm * (1.5f * 55.0f));
    EXPECT_FLOAT_EQ(*t.Damage_RightGroundHammer, dm * (1.5f * 45.0f));
    EXPECT_FALSE(t.Damage_LeftElbow || t.Damage_LeftGroundHammer);
}

TEST_F(MoveTablesTest, OwnVariantTakesTheStylesMovesAndPunchFactor) {
    FighterStats& f = Fighter(1000);
    f.Your_Customize_Fighter_LW = true;
    OwnershipList::SetMoveLevel(world(), "TestFighter", "Jumping Overhand", 1);
    const PlayerMoveTables t = BuildOwnTables(world(), f);
    const float dm = 1.63125f;
    EXPECT_FLOAT_EQ(t.DamageMultiplicator, dm);
    EXPECT_FLOAT_EQ(t.BaseTable[0], -81.5625f);
    // K1's stand-up list: three special punches, four kicks, the clinch in neither.
    EXPECT_EQ(t.MY_Punches.size(), 3u);
    EXPECT_EQ(t.My_Kicks.size(), 4u);
    // Each move goes in twice, so 3 punches make 6 entries and 4 kicks make 8.
    EXPECT_EQ(t.SuperPunchesF.size(), 6u);
    EXPECT_EQ(t.SuperKicksF.size(), 8u);
    EXPECT_FLOAT_EQ(SuperDamageOf(t, 108), -(dm * (1.0f * (1.150015f * 150.0f))));
    // A move without a level takes the factor 1.0 here. The stock formula would give 5000 / 7000 +
    // 1 = 1.71 for this fighter; the expected size is 1.63125 * 200 = 326.25.
    EXPECT_FLOAT_EQ(SuperDamageOf(t, 37), -(dm * (1.0f * (1.0f * 200.0f))));
    EXPECT_FLOAT_EQ(*t.ArmbarDmg_P1, dm * (1.0f * 840.0f) / 6.0f);
    EXPECT_FLOAT_EQ(*t.TakeDownDamageF[0], dm * 220.0f);
}

TEST_F(MoveTablesTest, OpponentLists) {
    FighterStats& stock = Fighter();
    stock.Avaible_Store = true;
    OpponentMoveLists fromSlots = BuildOpponentLists(world(), stock);
    // The opponent's lists hold each special once and unshuffled, where the player's tables hold
    // two shuffled rounds.
    EXPECT_EQ(fromSlots.SuperPunchesF, (std::vector<int>{104}));
    EXPECT_EQ(fromSlots.SuperKicksF, (std::vector<int>{15, 33}));
    EXPECT_EQ(fromSlots.TakeDownList, (std::vector<int>{1, 1}));  // K1: slam, trip as slam

    FighterStats& own = Fighter();
    own.fightingStyle = FS::FightingStyle::Muay_Thai_Extreme;
    own.Fighting_Style();
    const OpponentMoveLists fromStyle = BuildOpponentLists(world(), own);
    EXPECT_EQ(fromStyle.TakeDownList, (std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(fromStyle.SuperPunchesF.empty());
    // Punches are numbered 100 to 149 and kicks stay below 100, so both kinds fit one 150-entry
    // table without sharing an index.
    for (int a : fromStyle.SuperPunchesF) EXPECT_TRUE(a >= 100 && a <= 149);
    for (int a : fromStyle.SuperKicksF) EXPECT_LE(a, 99);
}

TEST_F(MoveTablesTest, MissingStyleBuildsTheTableAlone) {
    FighterStats& f = Fighter();
    f.Your_Customize_Fighter_LW = true;
    // An unknown name and a path that climbs out of the folder are expected to end alike: empty
    // move lists, with the base table still filled.
    for (const char* style : {"No Such Style", "../Fighters/Gandro", ""}) {
        SCOPED_TRACE(style);
        f.FightinStyle_String = style;
        const PlayerMoveTables t = BuildOwnTables(world(), f);
        EXPECT_TRUE(t.SuperPunchesF.empty() && t.TakeDownList.empty() && t.SubmissionList.empty());
        EXPECT_FLOAT_EQ(t.BaseTable[20], -150.0f);
        EXPECT_TRUE(BuildOpponentLists(world(), f).TakeDownList.empty());
    }
}

TEST(MoveShuffle, DrawsJustBelowOneStayInTheList) {
    std::vector<MoveCopy> moves(4);
    for (int i = 0; i < 4; ++i) moves[i].Attack_Int = i;
    Random random;
    // The expected order matches swapping each position with the last entry: 0 1 2 3 becomes 3 1 2
    // 0, then 3 0 2 1, then 3 0 1 2. A draw this close to 1 must not round up to an index past the
    // end.
    random.Script({0.99999994, 0.99999994, 0.99999994, 0.99999994});
    ShuffleMoves(random, moves);
    std::vector<int> numbers;
    for (const MoveCopy& m : moves) numbers.push_back(m.Attack_Int);
    EXPECT_EQ(numbers, (std::vector<int>{3, 0, 1, 2}));
    random.Script({0, 0, 0, 0});
    ShuffleMoves(random, moves);  // r = 0 leaves every entry in place
    EXPECT_EQ(moves[0].Attack_Int, 3);
}

// A style whose special punches reach past the damage table.
class OddContentTest : public test::WorldTest {
protected:
    // The settings count for the world that Reopen builds, so the files and the folder path must
    // both be in place before that call.
    OddContentTest() {
        // The temporary stream closes at the end of its statement, so each file is complete before
        // the next step. An existing folder is no error for create_directories.
        auto write = [&](const std::string& folder, const std::string& name, const Json& values) {
            std::filesystem::create_directories(content_.path() / folder);
            std::ofstream(content_.path() / folder / (name + ".json")) << values.dump();
        };
        // 150 is the first number past the table, whose last index is 149, while 110 lies inside
        // it. Apart from the name the two punches are equal, so the number alone decides which one
        // is kept.
        write("MovesPrefab", "Far Punch", {{"prefab", "Move"}, {"Name", "Far Punch"}, {"BaseDamage", 100}, {"Attack_Int", 150}});
        write("MovesPrefab", "Near Punch", {{"prefab", "Move"}, {"Name", "Near Punch"}, {"BaseDamage", 100}, {"Attack_Int", 110}});
        write("MovesPrefab", "index", Json::array({{{"name", "Far Punch"}}, {{"name", "Near Punch"}}}));
        write("Styles", "ODD", {{"prefab", "FightingStyle"}, {"FightingStyle", "ODD"},
                                {"Standup_List", {"Far Punch", "Near Punch"}}, {"Ground_List", Json::array()}});
        write("Styles", "index", Json::array({{{"name", "ODD"}}}));
        write("GroundPrefabs", "index", Json::array());
        nextSettings().contentFolder = content_.path();
        Reopen();
    }
    test::TempFolder content_;
};

TEST_F(OddContentTest, AttackNumbersOutsideTheTableAreSkipped) {
    auto* f = world().CreateGameObject("Odd")->AddComponent<FighterStats>();
    f->Name = "Odd";
    f->FightinStyle_String = "ODD";
    const PlayerMoveTables t = BuildOwnTables(world(), *f);
    // Only the near punch is left, once for each of the two rounds, and the image list shrinks
    // with it.
    EXPECT_EQ(t.SuperPunchesF, (std::vector<int>{110, 110}));
    for (const auto& [attack, damage] : t.SuperDamage) EXPECT_LT(attack, 150);
    EXPECT_EQ(t.PunchImage.size(), 2u);
    EXPECT_EQ(BuildOpponentLists(world(), *f).SuperPunchesF, (std::vector<int>{110}));
}

}  // namespace
}  // namespace mma

// The fighter's derivations: special-move slots, style, weight class and hair colour; and Move.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/fighter_stats.h"
#include "foundation/move.h"
#include "platform/core/world.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;

// Tests set enum fields on a fighter, call a derivation and check the fields it filled in. Log
// counts matter too, since some unknown values are reported as NOTHING and others pass silently.
class FighterStatsTest : public test::WorldTest {
protected:
    // Creates the fighter on first use and hands back the same one for the rest of the test.
    // Fields set in one loop pass are still there in the next, so loops have to reset what they
    // changed.
    FighterStats& Fighter() {
        if (!fighter_) fighter_ = world().CreateGameObject("Fighter")->AddComponent<FighterStats>();
        return *fighter_;
    }
    FighterStats* fighter_ = nullptr;
};

// Every slot has its own enum type, hence the switch. The cast accepts any int, which lets tests
// store values that the enum does not define; a slot number outside 1 to 7 changes nothing.
void SetPunchSlot(FighterStats& f, int slot, int value) {
    switch (slot) {
        case 1: f.superpunches1 = static_cast<FS::SuperPunches1>(value); break;
        case 2: f.superpunches2 = static_cast<FS::SuperPunches2>(value); break;
        case 3: f.superpunches3 = static_cast<FS::SuperPunches3>(value); break;
        case 4: f.superpunches4 = static_cast<FS::SuperPunches4>(value); break;
        case 5: f.superpunches5 = static_cast<FS::SuperPunches5>(value); break;
        case 6: f.superpunches6 = static_cast<FS::SuperPunches6>(value); break;
        case 7: f.superpunches7 = static_cast<FS::SuperPunches7>(value); break;
    }
}

// Has the same signature as SetPunchSlot(), so a test can choose between the two with a
// conditional expression.
void SetKickSlot(FighterStats& f, int slot, int value) {
    switch (slot) {
        case 1: f.superkicks1 = static_cast<FS::SuperKicks1>(value); break;
        case 2: f.superkicks2 = static_cast<FS::SuperKicks2>(value); break;
        case 3: f.superkicks3 = static_cast<FS::SuperKicks3>(value); break;
        case 4: f.superkicks4 = static_cast<FS::SuperKicks4>(value); break;
        case 5: f.superkicks5 = static_cast<FS::SuperKicks5>(value); break;
        case 6: f.superkicks6 = static_cast<FS::SuperKicks6>(value); break;
        case 7: f.superkicks7 = static_cast<FS::SuperKicks7>(value); break;
    }
}

std::string_view PunchMemberName(int slot, int value) {
    // The null entry at index 0 lets slot numbers index the array directly. Callers must pass a
    // slot from 1 to 7 and a value that is not negative; only the upper end is checked.
    const std::vector<std::string_view>* names[] = {
        nullptr, &MemberNames<FS::SuperPunches1>(), &MemberNames<FS::SuperPunches2>(), &MemberNames<FS::SuperPunches3>(),
        &MemberNames<FS::SuperPunches4>(), &MemberNames<FS::SuperPunches5>(), &MemberNames<FS::SuperPunches6>(),
        &MemberNames<FS::SuperPunches7>()};
    return value < static_cast<int>(names[slot]->size()) ? (*names[slot])[value] : "";
}

std::string_view KickMemberName(int slot, int value) {
    const std::vector<std::string_view>* names[] = {
        nullptr, &MemberNames<FS::SuperKicks1>(), &MemberNames<FS::SuperKicks2>(), &MemberNames<FS::SuperKicks3>(),
        &MemberNames<FS::SuperKicks4>(), &MemberNames<FS::SuperKicks5>(), &MemberNames<FS::SuperKicks6>(),
        &MemberNames<FS::SuperKicks7>()};
    // A value past the end yields empty text, so an enum that lost a member gives a readable name
    // mismatch instead of a read beyond the list.
    return value < static_cast<int>(names[slot]->size()) ? (*names[slot])[value] : "";
}

// The punch slot table: a member's value in slots 1-3, 4-5, 6 and 7 (0: not offered there).
struct PunchRow {
    const char* member;
    // The attack is the number expected in SuperPunchesList, whichever slot the punch sits in.
    int slots1to3, slots4to5, slot6, slot7, attack;
};
// The same value can mean different punches by slot: 9 is OverheadJumpPunch in slots 1 to 5 but
// SuperManPunch in 6 and 7, although both deal 108. SupermanPunch, spelled with a small m, is a
// separate member that deals 113. StepElbow exists in slots 1 to 3 only.
constexpr PunchRow kPunchTable[] = {
    {"BackFist_L", 1, 1, 1, 1, 100},       {"BackFist_R", 2, 2, 2, 2, 101},
    {"Elbow_L", 3, 3, 3, 3, 102},          {"OverHeadPunch_R", 4, 4, 4, 4, 103},
    {"ElbowR", 5, 5, 5, 5, 104},           {"OverHeadPunch_L", 6, 6, 6, 6, 105},
    {"LeftUpperCut", 7, 7, 7, 7, 106},     {"RightUppercut", 8, 8, 8, 8, 107},
    {"OverheadJumpPunch", 9, 9, 0, 0, 108}, {"SuperManPunch", 0, 0, 9, 9, 108},
    {"Spinning_SuperManPunch", 0, 0, 10, 10, 109}, {"SupermanPunch", 10, 10, 0, 0, 113},
    {"BlitzElbow", 11, 11, 0, 0, 114},     {"SuperJab", 12, 12, 0, 0, 115},
    {"SuperHook", 0, 0, 0, 11, 116},       {"StepElbow", 13, 0, 0, 0, 117},
};

// The kick slot table: a member's value in slot 1, slots 2/3/5/6, slot 4 and slot 7.
struct KickRow {
    const char* member;
    int attack, slot1, slots2356, slot4, slot7;
};
// The attack equals the number at the end of each name. Chapaeu_kick_30 exists in slot 1 only, so
// the kicks after it sit one lower elsewhere: JumpingKneeKick_31 is 15 in slot 1 and 14 in the
// others. Extra members in slots 4 and 7 then push LeftFrontKick_60 to 22 and 23, against 21 in
// slots 2, 3, 5 and 6.
constexpr KickRow kKickTable[] = {
    {"LowKick_13", 13, 1, 1, 1, 1},           {"MidKick_14", 14, 2, 2, 2, 2},
    {"HighKick_15", 15, 3, 3, 3, 3},          {"Left_Mid_Kick_16", 16, 4, 4, 4, 4},
    {"KneeKick_17", 17, 5, 5, 5, 5},          {"CissorKick_18", 18, 6, 6, 6, 6},
    {"RoundHouseKick_19", 19, 7, 7, 7, 7},    {"SpinKick_L_20", 20, 8, 8, 8, 8},
    {"FrontKick_21", 21, 9, 9, 9, 9},         {"AxeKick_22", 22, 10, 10, 10, 10},
    {"SideKick_23", 23, 11, 11, 11, 11},      {"HeadSideKick_24", 24, 12, 12, 12, 12},
    {"LeftSideKick_25", 25, 13, 13, 13, 13},  {"Chapaeu_kick_30", 30, 14, 0, 0, 0},
    {"JumpingKneeKick_31", 31, 15, 14, 14, 14}, {"SpinKick_R_33", 33, 16, 15, 15, 15},
    {"Zorvat_JumpKick_R_34", 34, 17, 16, 16, 16}, {"Inversed_LowKick_R_36", 36, 18, 17, 17, 17},
    {"SpinningHeelKick_37", 37, 19, 18, 18, 18}, {"TornadoKick_38", 38, 20, 19, 19, 19},
    {"JumpStichKick_39", 39, 21, 20, 20, 20}, {"KneeKick_40", 40, 0, 0, 21, 21},
    {"SwitchKick_41", 41, 0, 0, 0, 22},       {"LeftFrontKick_60", 60, 22, 21, 22, 23},
};

TEST_F(FighterStatsTest, EveryPunchSlotMemberDealsItsAttackNumber) {
    for (const PunchRow& row : kPunchTable) {
        // Spreads the grouped columns over an array indexed by slot; entry 0 is a filler.
        // StepElbow becomes {0, 13, 13, 13, 0, 0, 0, 0}.
        const int values[] = {0, row.slots1to3, row.slots1to3, row.slots1to3, row.slots4to5, row.slots4to5, row.slot6,
                              row.slot7};
        for (int slot = 1; slot <= 7; ++slot) {
            if (values[slot] == 0) continue;
            SCOPED_TRACE(std::string(row.member) + " in slot " + std::to_string(slot));
            // Checks the position of the name in the enum before the number it deals, so a
            // reordered enum is reported by name.
            EXPECT_EQ(PunchMemberName(slot, values[slot]), row.member);
            FighterStats& f = Fighter();
            SetPunchSlot(f, slot, values[slot]);
            f.CalcAvaiblePunches();
            EXPECT_EQ(f.SuperPunchesList, std::vector<int>{row.attack});
            // The fighter is shared by all passes. Without emptying the slot, the next pass would
            // find two attacks in the list instead of one.
            SetPunchSlot(f, slot, 0);
        }
    }
}

TEST_F(FighterStatsTest, EveryKickSlotMemberDealsItsAttackNumber) {
    for (const KickRow& row : kKickTable) {
        // Slot 4 has its own column in the middle of the shared ones, so LeftFrontKick_60 spreads
        // to {0, 22, 21, 21, 22, 21, 21, 23}.
        const int values[] = {0, row.slot1, row.slots2356, row.slots2356, row.slot4, row.slots2356, row.slots2356,
                              row.slot7};
        for (int slot = 1; slot <= 7; ++slot) {
            if (values[slot] == 0) continue;
            SCOPED_TRACE(std::string(row.member) + " in slot " + std::to_string(slot));
            EXPECT_EQ(KickMemberName(slot, values[slot]), row.member);
            FighterStats& f = Fighter();
            SetKickSlot(f, slot, values[slot]);
            f.CalcAvaiblePunches();
            EXPECT_EQ(f.SuperKicksList, std::vector<int>{row.attack});
            SetKickSlot(f, slot, 0);
        }
    }
}

// The table tests go by numbers and by name order; this one ties the enumerators used in code to
// those numbers, mostly at the places where the slots diverge.
TEST_F(FighterStatsTest, TheEnumeratorsCarryTheTablesValues) {
    EXPECT_EQ(static_cast<int>(FS::SuperPunches1::OverheadJumpPunch), 9);
    EXPECT_EQ(static_cast<int>(FS::SuperPunches1::SupermanPunch), 10);
    EXPECT_EQ(static_cast<int>(FS::SuperPunches3::StepElbow), 13);
    EXPECT_EQ(static_cast<int>(FS::SuperPunches5::SuperJab), 12);
    EXPECT_EQ(static_cast<int>(FS::SuperPunches6::SuperManPunch), 9);
    EXPECT_EQ(static_cast<int>(FS::SuperPunches7::SuperHook), 11);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks1::Chapaeu_kick_30), 14);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks1::LeftFrontKick_60), 22);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks2::JumpingKneeKick_31), 14);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks4::KneeKick_40), 21);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks6::LeftFrontKick_60), 21);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks7::SwitchKick_41), 22);
    EXPECT_EQ(static_cast<int>(FS::SuperKicks7::LeftFrontKick_60), 23);
    // One above Green in HairColor, which is 14, so a beard colour cannot be cast straight to a
    // hair colour.
    EXPECT_EQ(static_cast<int>(FS::BeardColor::Green), 15);
    EXPECT_EQ(static_cast<int>(FS::FightingStyle::Muay_Thai_Extreme), 7);
}

TEST_F(FighterStatsTest, AValueOutsideItsSlotLogsNothingAndAddsNothing) {
    struct Case {
        bool punch;
        int slot, value;
    };
    // Apart from the -1, each value is one past the last member of its slot. The limit differs by
    // slot: 11 is valid for punch slot 7 but not for slot 6, whose last member is 10.
    const Case cases[] = {{true, 1, 14}, {true, 4, 13}, {true, 6, 11}, {true, 7, 12}, {true, 2, -1},
                          {false, 1, 23}, {false, 2, 22}, {false, 4, 23}, {false, 7, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.punch ? "punch slot " : "kick slot ") + std::to_string(c.slot) + " value " +
                     std::to_string(c.value));
        // The fighter and log are shared by all cases, so the log is cleared here and the slot is
        // emptied at the end of the pass.
        world().Debug().Clear();
        FighterStats& f = Fighter();
        (c.punch ? SetPunchSlot : SetKickSlot)(f, c.slot, c.value);
        f.CalcAvaiblePunches();
        EXPECT_TRUE(f.SuperPunchesList.empty());
        EXPECT_TRUE(f.SuperKicksList.empty());
        // Exactly one line also shows that the other thirteen slots, all at 0, count as empty and
        // are not reported.
        EXPECT_EQ(world().Debug().Count("NOTHING"), 1u);
        (c.punch ? SetPunchSlot : SetKickSlot)(f, c.slot, 0);
    }
}

TEST_F(FighterStatsTest, ListsKeepSlotOrderRepeatsAndNoGapsAndDoNotGrowOnASecondRun) {
    FighterStats& f = Fighter();
    f.superpunches1 = FS::SuperPunches1::SuperJab;
    f.superpunches3 = FS::SuperPunches3::BackFist_L;
    f.superpunches6 = FS::SuperPunches6::SuperManPunch;
    f.superpunches7 = FS::SuperPunches7::SuperHook;
    f.superkicks2 = FS::SuperKicks2::HighKick_15;
    f.superkicks5 = FS::SuperKicks5::HighKick_15;
    f.superkicks7 = FS::SuperKicks7::SwitchKick_41;
    f.CalcAvaiblePunches();
    // The second run has to rebuild the lists; if it appended, the punch list would hold eight
    // entries instead of four.
    f.CalcAvaiblePunches();
    // Slots 1, 3, 6 and 7 are filled, and the empty ones between them leave no placeholder.
    EXPECT_EQ(f.SuperPunchesList, (std::vector<int>{115, 100, 108, 116}));
    // The same kick in slots 2 and 5 is listed twice; repeats are not merged.
    EXPECT_EQ(f.SuperKicksList, (std::vector<int>{15, 15, 41}));
}

TEST_F(FighterStatsTest, EmptySlotsGiveEmptyListsAndTheStyleStillDealsTenButtons) {
    FighterStats& f = Fighter();
    f.CalcAvaiblePunches();
    EXPECT_TRUE(f.SuperPunchesList.empty());
    EXPECT_TRUE(f.SuperKicksList.empty());
    // Only CalcAvaiblePunches() was called, so it also runs the style and weight class
    // derivations. The closing "CD" is that of the default style.
    EXPECT_EQ(f.FightingStyle_Order_List,
              (std::vector<std::string>{"K", "P", "K", "K", "P", "K", "K", "P", "K", "CD"}));
    EXPECT_EQ(f.WeightClass_List, std::vector<std::string>{"Lightweight"});
}

TEST_F(FighterStatsTest, EachStyleGivesItsTextClinchButtonAndGroundTuning) {
    struct Row {
        FS::FightingStyle style;
        const char* text;
        const char* clinch;
        float groundPercentage;
        int groundSteps;
    };
    const Row rows[] = {
        {FS::FightingStyle::Kickboxing, "KICKBOXING", "CD", 20, 1},
        {FS::FightingStyle::Kickboxing_Brawl, "KICKBOXING BRAWL", "CD", 50, 3},
        {FS::FightingStyle::Kickboxing_Origins, "KICKBOXING ORIGINS", "CD", 20, 1},
        {FS::FightingStyle::K1, "K1", "CD", 60, 3},
        {FS::FightingStyle::Muay_Thai, "MUAY THAI", "CK", 20, 1},
        {FS::FightingStyle::Muay_Thai_Traditional, "MUAY THAI TRADITIONAL", "CK", 20, 1},
        {FS::FightingStyle::Muay_Thai_Origins, "MUAY THAI ORIGINS", "CK", 20, 1},
        {FS::FightingStyle::Muay_Thai_Extreme, "MUAY THAI EXTREME", "CK", 20, 1},
    };
    // One fighter goes through all the styles, so each must set every value it needs. Muay_Thai
    // comes right after K1 and has to bring the ground values back from 60 and 3 to 20 and 1.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        FighterStats& f = Fighter();
        f.fightingStyle = row.style;
        f.Fighting_Style();
        // Called twice on purpose: the order list must be started anew and stay at ten entries.
        f.Fighting_Style();
        EXPECT_EQ(f.FightinStyle_String, row.text);
        // The first nine buttons are the same for all styles; the clinch button in last place is
        // "CK" for the Muay Thai styles and "CD" for the others.
        EXPECT_EQ(f.FightingStyle_Order_List,
                  (std::vector<std::string>{"K", "P", "K", "K", "P", "K", "K", "P", "K", row.clinch}));
        EXPECT_EQ(f.GroundPercentage, row.groundPercentage);
        EXPECT_EQ(f.GroundStepsInt, row.groundSteps);
        EXPECT_EQ(f.PunchDmg, 1.0f);
        EXPECT_EQ(f.SpecialKickDmg, 1.0f);
        EXPECT_EQ(f.SpecialPunchDmg, 1.0f);
    }
    EXPECT_TRUE(world().Debug().Lines().empty());
}

TEST_F(FighterStatsTest, AStyleOutsideTheEightLogsNothingAndChangesOnlyTheOrderList) {
    FighterStats& f = Fighter();
    // Starts from a style whose ground values, 50 and 3, differ from the usual 20 and 1, so values
    // that were kept can be told from values that were reset.
    f.fightingStyle = FS::FightingStyle::Kickboxing_Brawl;
    f.Fighting_Style();
    // The styles end at Muay_Thai_Extreme, which is 7, so 8 is the first unknown one.
    f.fightingStyle = static_cast<FS::FightingStyle>(8);
    f.Fighting_Style();
    EXPECT_EQ(world().Debug().Count("NOTHING"), 1u);
    // The list is emptied even when the style is unknown, so readers of it must cope with no
    // buttons at all.
    EXPECT_TRUE(f.FightingStyle_Order_List.empty());
    EXPECT_EQ(f.FightinStyle_String, "KICKBOXING BRAWL");
    EXPECT_EQ(f.GroundPercentage, 50.0f);
    EXPECT_EQ(f.GroundStepsInt, 3);
}

TEST_F(FighterStatsTest, WeightClassesNameTheClassAndAnUnknownOneEmptiesOnlyTheList) {
    const char* names[] = {"Lightweight", "Middleweight", "Heavyweight"};
    FighterStats& f = Fighter();
    for (int w = 0; w < 3; ++w) {
        f.weightclass = static_cast<FS::WeightClass>(w);
        f.Weight_Classes();
        f.Weight_Classes();
        EXPECT_EQ(f.WeightClassString, names[w]);
        EXPECT_EQ(f.WeightClass_List, std::vector<std::string>{names[w]});
    }
    f.weightclass = static_cast<FS::WeightClass>(3);
    f.Weight_Classes();
    EXPECT_TRUE(f.WeightClass_List.empty());
    // Text and list disagree after an unknown class: the text still names the last valid one.
    EXPECT_EQ(f.WeightClassString, "Heavyweight");
    // Unlike an unknown style, an unknown weight class is not reported.
    EXPECT_TRUE(world().Debug().Lines().empty());
}

TEST_F(FighterStatsTest, EveryHairColourGivesItsPaletteEntry) {
    // Red, green and blue from 0 to 255, indexed by the HairColor number. The first two entries
    // are equal.
    const int palette[15][3] = {{255, 233, 169}, {255, 233, 169}, {154, 129, 88}, {167, 133, 106}, {129, 101, 79},
                                {41, 28, 18},    {13, 13, 13},    {181, 82, 57},  {141, 74, 67},   {150, 25, 25},
                                {165, 107, 70},  {183, 166, 158}, {161, 38, 178}, {35, 35, 197},   {69, 176, 69}};
    FighterStats& f = Fighter();
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(MemberNames<FS::HairColor>()[c]);
        f.haircolor = static_cast<FS::HairColor>(c);
        // The colour is derived in two steps: the enum sets ColorSwitchInt, then the number
        // selects the palette entry. Leaving out the first would look up the number of the
        // previous pass.
        f.HairColorSwitch();
        f.ColorSwitchFunc();
        EXPECT_EQ(f.ColorSwitchInt, c);
        EXPECT_EQ(f.HairColorSetup,
                  (Color{palette[c][0] / 255.0f, palette[c][1] / 255.0f, palette[c][2] / 255.0f, 1.0f}));
    }
    // The loop works with plain numbers; this ties the name Orange to entry 10.
    f.haircolor = FS::HairColor::Orange;
    f.HairColorSwitch();
    f.ColorSwitchFunc();
    EXPECT_EQ(f.HairColorSetup, (Color{165 / 255.0f, 107 / 255.0f, 70 / 255.0f, 1.0f}));
}

TEST_F(FighterStatsTest, OutOfRangeColoursKeepThePreviousValues) {
    FighterStats& f = Fighter();
    f.haircolor = FS::HairColor::Red;
    f.HairColorSwitch();
    f.ColorSwitchFunc();
    // Remembered for the end of the test. ColorSwitchFunc() is not called again until then, so the
    // fighter keeps showing this red while ColorSwitchInt changes.
    const Color red = f.HairColorSetup;

    f.haircolor = static_cast<FS::HairColor>(15);
    f.HairColorSwitch();
    // The number 9 is Red, left from the valid call above; an unknown colour is logged but does
    // not reset it.
    EXPECT_EQ(f.ColorSwitchInt, 9);
    EXPECT_EQ(world().Debug().Count("NOTHING"), 1u);

    // A defined member, yet it has no hair colour to map to, so it is treated like an unknown
    // value: one more log line and no change.
    f.beardColor = FS::BeardColor::Nothing;
    f.BeardColorSwitch();
    EXPECT_EQ(f.ColorSwitchInt, 9);
    EXPECT_EQ(world().Debug().Count("NOTHING"), 2u);

    f.beardColor = FS::BeardColor::Green;
    f.BeardColorSwitch();
    EXPECT_EQ(f.ColorSwitchInt, 14) << "a beard colour selects the hair colour of the same name";

    // Set directly, because neither switch function would produce a number beyond 14.
    f.ColorSwitchInt = 15;
    f.ColorSwitchFunc();
    EXPECT_EQ(f.HairColorSetup, red);
    EXPECT_EQ(world().Debug().Count("NOTHING"), 2u) << "the palette lookup logs nothing";
}

TEST_F(FighterStatsTest, ContentCallsTheDerivationsByName) {
    FighterStats& f = Fighter();
    f.superkicks1 = FS::SuperKicks1::Chapaeu_kick_30;
    f.fightingStyle = FS::FightingStyle::K1;
    // The method is found by its name as text, so renaming it in C++ alone would break such
    // callers. The style text below shows that the call by name runs the whole derivation, not
    // just the move lists.
    f.gameObject()->SendMessage("CalcAvaiblePunches");
    EXPECT_EQ(f.SuperKicksList, std::vector<int>{30});
    EXPECT_EQ(f.FightinStyle_String, "K1");
}

TEST_F(FighterStatsTest, AFreshFighterHasTheTemplateDefaults) {
    FighterStats& f = Fighter();
    EXPECT_EQ(f.Height, 170);
    EXPECT_EQ(f.TotalStrength(), 500.0f);
    EXPECT_EQ(f.TrainingBoost, 1.0f);
    EXPECT_EQ(f.Fat, 0.0f);
    EXPECT_FALSE(f.QuickFight);
    EXPECT_TRUE(f.Name.empty());
    // The lists stay empty until a derivation is called; adding the component does not fill them.
    EXPECT_TRUE(f.SuperPunchesList.empty() && f.SuperKicksList.empty() && f.WeightClass_List.empty() &&
                f.FightingStyle_Order_List.empty());
}

TEST_F(FighterStatsTest, MoveStepsAFixedDistancePerFrameWhateverTheTime) {
    GameObject* go = world().CreateGameObject("Mover");
    go->AddComponent<Move>();
    Frames(1);  // Start
    // Taken after the first frame, so whatever happens during start-up does not count towards the
    // distance.
    const float start = go->transform()->position().z;
    world().Step(1.0f / 60);
    world().Step(1.0f / 10);
    // A paused clock must not stop the movement either, since the step does not depend on elapsed
    // time.
    world().time().timeScale = 0;
    world().Step(1.0f / 60);
    // Three steps of 0.02 make 0.06 in spite of their different lengths. The small tolerance
    // covers float rounding from adding the steps one by one.
    EXPECT_NEAR(go->transform()->position().z - start, 3 * 0.02f, 1e-6f);
    EXPECT_EQ(go->transform()->position().x, 0.0f);
}

}  // namespace
}  // namespace mma

/*
 * Derives the values a fight needs from the enumerations chosen on a fighter: attack numbers,
 * button order, style and weight texts, and hair colours. The work is done by constant tables
 * whose position equals the enumeration's value, so order in a table matters as much as its
 * content. The derivations write into the component's own lists and fields, and most leave the old
 * field value standing when the enumeration holds a stray number. CalcAvaiblePunches runs the
 * attack, style and weight derivations together; the colour ones are called separately. The same
 * tables also supply the member names to the reflection code.
 */
#include "foundation/fighter_stats.h"

#include <array>
#include <span>

#include "platform/core/log.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

// A slot enumeration's members by value: the name and the attack number it deals (0 for None).
struct SlotMember {
    std::string_view name;
    // Looked up rather than calculated, because the attack numbers have gaps and do not follow the
    // member's position.
    int attack;
};

// The position is the enumeration value: SupermanPunch is value 10 and deals attack 113. Inserting
// an entry in the middle shifts the meaning of every later value.
constexpr SlotMember kPunches1to3[] = {
    {"None", 0},           {"BackFist_L", 100},      {"BackFist_R", 101},        {"Elbow_L", 102},
    {"OverHeadPunch_R", 103}, {"ElbowR", 104},       {"OverHeadPunch_L", 105},   {"LeftUpperCut", 106},
    {"RightUppercut", 107}, {"OverheadJumpPunch", 108}, {"SupermanPunch", 113}, {"BlitzElbow", 114},
    {"SuperJab", 115},     {"StepElbow", 117},
};
// Slots 4 and 5 are slots 1 to 3 without the step elbow.
constexpr std::span<const SlotMember> kPunches4to5(kPunches1to3, 13);
// Names do not carry over between tables: attack 108 is SuperManPunch here but OverheadJumpPunch
// in slots 1 to 3, where SupermanPunch is 113.
constexpr SlotMember kPunches7[] = {
    {"None", 0},           {"BackFist_L", 100},    {"BackFist_R", 101},      {"Elbow_L", 102},
    {"OverHeadPunch_R", 103}, {"ElbowR", 104},     {"OverHeadPunch_L", 105}, {"LeftUpperCut", 106},
    {"RightUppercut", 107}, {"SuperManPunch", 108}, {"Spinning_SuperManPunch", 109}, {"SuperHook", 116},
};
// Slot 6 is slot 7 without its last entry, SuperHook. This sharing works only while the extra
// member stays at the end.
constexpr std::span<const SlotMember> kPunches6(kPunches7, 11);

// The number at the end of a kick's name is its attack number, not its enumeration value:
// LowKick_13 is value 1.
constexpr SlotMember kKicks1[] = {
    {"None", 0},
    {"LowKick_13", 13},          {"MidKick_14", 14},          {"HighKick_15", 15},         {"Left_Mid_Kick_16", 16},
    {"KneeKick_17", 17},         {"CissorKick_18", 18},       {"RoundHouseKick_19", 19},   {"SpinKick_L_20", 20},
    {"FrontKick_21", 21},        {"AxeKick_22", 22},          {"SideKick_23", 23},         {"HeadSideKick_24", 24},
    {"LeftSideKick_25", 25},     {"Chapaeu_kick_30", 30},     {"JumpingKneeKick_31", 31},  {"SpinKick_R_33", 33},
    {"Zorvat_JumpKick_R_34", 34}, {"Inversed_LowKick_R_36", 36}, {"SpinningHeelKick_37", 37}, {"TornadoKick_38", 38},
    {"JumpStichKick_39", 39},    {"LeftFrontKick_60", 60},
};
// Slot 1 without Chapaeu_kick_30. As that one sits in the middle, the values after it differ:
// JumpingKneeKick_31 is 15 in slot 1 and 14 here, so a value must be read with the table of its
// own slot.
constexpr SlotMember kKicks2356[] = {
    {"None", 0},
    {"LowKick_13", 13},          {"MidKick_14", 14},          {"HighKick_15", 15},         {"Left_Mid_Kick_16", 16},
    {"KneeKick_17", 17},         {"CissorKick_18", 18},       {"RoundHouseKick_19", 19},   {"SpinKick_L_20", 20},
    {"FrontKick_21", 21},        {"AxeKick_22", 22},          {"SideKick_23", 23},         {"HeadSideKick_24", 24},
    {"LeftSideKick_25", 25},     {"JumpingKneeKick_31", 31},  {"SpinKick_R_33", 33},       {"Zorvat_JumpKick_R_34", 34},
    {"Inversed_LowKick_R_36", 36}, {"SpinningHeelKick_37", 37}, {"TornadoKick_38", 38},    {"JumpStichKick_39", 39},
    {"LeftFrontKick_60", 60},
};
// The list above with KneeKick_40 put before the last entry, which moves LeftFrontKick_60 from
// value 21 to 22.
constexpr SlotMember kKicks4[] = {
    {"None", 0},
    {"LowKick_13", 13},          {"MidKick_14", 14},          {"HighKick_15", 15},         {"Left_Mid_Kick_16", 16},
    {"KneeKick_17", 17},         {"CissorKick_18", 18},       {"RoundHouseKick_19", 19},   {"SpinKick_L_20", 20},
    {"FrontKick_21", 21},        {"AxeKick_22", 22},          {"SideKick_23", 23},         {"HeadSideKick_24", 24},
    {"LeftSideKick_25", 25},     {"JumpingKneeKick_31", 31},  {"SpinKick_R_33", 33},       {"Zorvat_JumpKick_R_34", 34},
    {"Inversed_LowKick_R_36", 36}, {"SpinningHeelKick_37", 37}, {"TornadoKick_38", 38},    {"JumpStichKick_39", 39},
    {"KneeKick_40", 40},         {"LeftFrontKick_60", 60},
};
// Slot 4's list with SwitchKick_41 added, again before LeftFrontKick_60, which becomes value 23.
constexpr SlotMember kKicks7[] = {
    {"None", 0},
    {"LowKick_13", 13},          {"MidKick_14", 14},          {"HighKick_15", 15},         {"Left_Mid_Kick_16", 16},
    {"KneeKick_17", 17},         {"CissorKick_18", 18},       {"RoundHouseKick_19", 19},   {"SpinKick_L_20", 20},
    {"FrontKick_21", 21},        {"AxeKick_22", 22},          {"SideKick_23", 23},         {"HeadSideKick_24", 24},
    {"LeftSideKick_25", 25},     {"JumpingKneeKick_31", 31},  {"SpinKick_R_33", 33},       {"Zorvat_JumpKick_R_34", 34},
    {"Inversed_LowKick_R_36", 36}, {"SpinningHeelKick_37", 37}, {"TornadoKick_38", 38},    {"JumpStichKick_39", 39},
    {"KneeKick_40", 40},         {"SwitchKick_41", 41},       {"LeftFrontKick_60", 60},
};

// What Fighting_Style copies to the fighter for one style.
struct StyleRow {
    // The text Fighting_Style puts in FightinStyle_String, which the record stores as
    // "fightingStyle"; not the name of the enumeration member.
    std::string_view text;
    std::string_view clinch;  // the tenth special button
    float groundPercentage;
    int groundSteps;
};
// In the order of FightingStyle, so K1 is value 3. The kickboxing styles and K1 have the clinch
// code "CD", the Muay Thai ones "CK".
constexpr StyleRow kStyles[] = {
    {"KICKBOXING", "CD", 20, 1},
    {"KICKBOXING BRAWL", "CD", 50, 3},
    {"KICKBOXING ORIGINS", "CD", 20, 1},
    {"K1", "CD", 60, 3},
    {"MUAY THAI", "CK", 20, 1},
    {"MUAY THAI TRADITIONAL", "CK", 20, 1},
    {"MUAY THAI ORIGINS", "CK", 20, 1},
    {"MUAY THAI EXTREME", "CK", 20, 1},
};
// The first nine special buttons, the same for every style; the tenth comes from the style's row.
constexpr std::string_view kOrderBeforeClinch[] = {"K", "P", "K", "K", "P", "K", "K", "P", "K"};

// Serves both as the text stored in a record and as the member names of WeightClass, so a change
// here alters both.
constexpr std::string_view kWeightClasses[] = {"Lightweight", "Middleweight", "Heavyweight"};

// Red, green, blue of 255. Entries 0 and 1 are the same blond.
constexpr std::array<std::array<int, 3>, 15> kPalette{{
    {255, 233, 169}, {255, 233, 169}, {154, 129, 88}, {167, 133, 106}, {129, 101, 79},
    {41, 28, 18},    {13, 13, 13},    {181, 82, 57},  {141, 74, 67},   {150, 25, 25},
    {165, 107, 70},  {183, 166, 158}, {161, 38, 178}, {35, 35, 197},   {69, 176, 69},
}};

// Lines up with kPalette entry by entry: "Black" is 6 and so is the colour 13, 13, 13. A colour
// added here needs its palette entry at the same place.
constexpr std::string_view kHairColors[] = {
    "Blond_Light", "Medium_Blond", "Blond_Dark", "Brown", "Brown_Dark", "Brown_VeryDark", "Black", "LightRed",
    "Medium_Red",  "Red",          "Orange",     "Gray",  "Purple",     "Blue",           "Green",
};

// The identifiers of the members, in the order of kStyles: "Muay_Thai" here stands beside the text
// "MUAY THAI" there.
constexpr std::string_view kStyleMembers[] = {
    "Kickboxing", "Kickboxing_Brawl", "Kickboxing_Origins", "K1",
    "Muay_Thai",  "Muay_Thai_Traditional", "Muay_Thai_Origins", "Muay_Thai_Extreme",
};

// The enumerations in the header and the tables here must describe the same members.
static_assert(std::size(kPunches1to3) == static_cast<std::size_t>(FighterStats::SuperPunches1::StepElbow) + 1);
// The plain numbers are the lengths of the shared spans. These checks compare counts through the
// last member only, so two swapped entries would still compile.
static_assert(13 == static_cast<std::size_t>(FighterStats::SuperPunches4::SuperJab) + 1);
static_assert(11 == static_cast<std::size_t>(FighterStats::SuperPunches6::Spinning_SuperManPunch) + 1);
static_assert(std::size(kPunches7) == static_cast<std::size_t>(FighterStats::SuperPunches7::SuperHook) + 1);
static_assert(std::size(kKicks1) == static_cast<std::size_t>(FighterStats::SuperKicks1::LeftFrontKick_60) + 1);
static_assert(std::size(kKicks2356) == static_cast<std::size_t>(FighterStats::SuperKicks2::LeftFrontKick_60) + 1);
static_assert(std::size(kKicks4) == static_cast<std::size_t>(FighterStats::SuperKicks4::LeftFrontKick_60) + 1);
static_assert(std::size(kKicks7) == static_cast<std::size_t>(FighterStats::SuperKicks7::LeftFrontKick_60) + 1);
static_assert(std::size(kHairColors) == static_cast<std::size_t>(FighterStats::HairColor::Green) + 1);
static_assert(std::size(kStyles) == static_cast<std::size_t>(FighterStats::FightingStyle::Muay_Thai_Extreme) + 1);

// Gives an enumeration's number for use as a table index. A stray number is possible, so callers
// check the range themselves.
template <class E>
int ValueOf(E e) {
    return static_cast<int>(e);
}

// Adds one slot's attack to `list`. None adds nothing and logs nothing, while a value outside the
// slot's own table logs a line. The bound depends on the span: 13 is StepElbow in slot 1 but out
// of range in slot 4.
void AppendSlot(Logger& log, int value, std::span<const SlotMember> members, std::vector<int>& list) {
    if (value == 0) return;
    if (value < 0 || value >= static_cast<int>(members.size())) {
        log.Log("NOTHING");
        return;
    }
    list.push_back(members[value].attack);
}

// The views point at the literals in the tables, which live as long as the program, so the result
// may be kept.
std::vector<std::string_view> NamesOf(std::span<const SlotMember> members) {
    std::vector<std::string_view> names;
    for (const auto& m : members) names.push_back(m.name);
    return names;
}

}  // namespace

// Gives an empty view for a stray value. The 8 is the length of kStyles and has to grow with it.
std::string_view FightingStyleText(FighterStats::FightingStyle style) {
    int v = ValueOf(style);
    return v >= 0 && v < 8 ? kStyles[v].text : std::string_view();
}

// The empty result for a stray value is what Weight_Classes uses to detect one.
std::string_view WeightClassText(FighterStats::WeightClass weightClass) {
    int v = ValueOf(weightClass);
    return v >= 0 && v < 3 ? kWeightClasses[v] : std::string_view();
}

// Leaves `out` untouched when the index is outside 0 to 14. The parts are scaled to the range 0 to
// 1, so 255 becomes 1 and 13 about 0.051; alpha is 1.
bool PaletteColor(int index, Color& out) {
    if (index < 0 || index >= static_cast<int>(kPalette.size())) return false;
    const auto& c = kPalette[index];
    out = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
    return true;
}

// The list ends up with one text, or empty for a stray value. In that second case
// WeightClassString still holds what it had before.
void FighterStats::Weight_Classes() {
    WeightClass_List.clear();
    std::string_view text = WeightClassText(weightclass);
    if (text.empty()) return;
    WeightClassString = std::string(text);
    WeightClass_List.push_back(WeightClassString);
}

// Fills the ten button codes and the style's values. K1 gives K, P, K, K, P, K, K, P, K, CD, then
// 60 for GroundPercentage and 3 for GroundStepsInt. A stray value empties the list but leaves the
// other fields as they were.
void FighterStats::Fighting_Style() {
    FightingStyle_Order_List.clear();
    int v = ValueOf(fightingStyle);
    if (v < 0 || v >= 8) {
        Debug().Log("NOTHING");
        return;
    }
    const StyleRow& row = kStyles[v];
    for (std::string_view code : kOrderBeforeClinch) FightingStyle_Order_List.emplace_back(code);
    FightingStyle_Order_List.emplace_back(row.clinch);
    FightinStyle_String = std::string(row.text);
    GroundPercentage = row.groundPercentage;
    GroundStepsInt = row.groundSteps;
    // Set back to 1 on every run with a known style, so other values have to be applied after this
    // call.
    PunchDmg = 1;
    SpecialKickDmg = 1;
    SpecialPunchDmg = 1;
}

// Each slot method appends to the shared list without clearing it; calling one twice adds its
// attack twice. Two slots holding the same punch also give two entries.
void FighterStats::Super_Punches1() { AppendSlot(Debug(), ValueOf(superpunches1), kPunches1to3, SuperPunchesList); }
void FighterStats::Super_Punches2() { AppendSlot(Debug(), ValueOf(superpunches2), kPunches1to3, SuperPunchesList); }
void FighterStats::Super_Punches3() { AppendSlot(Debug(), ValueOf(superpunches3), kPunches1to3, SuperPunchesList); }
void FighterStats::Super_Punches4() { AppendSlot(Debug(), ValueOf(superpunches4), kPunches4to5, SuperPunchesList); }
void FighterStats::Super_Punches5() { AppendSlot(Debug(), ValueOf(superpunches5), kPunches4to5, SuperPunchesList); }
void FighterStats::Super_Punches6() { AppendSlot(Debug(), ValueOf(superpunches6), kPunches6, SuperPunchesList); }
void FighterStats::Super_Punches7() { AppendSlot(Debug(), ValueOf(superpunches7), kPunches7, SuperPunchesList); }
// The kicks work the same way on their own list; only the table differs by slot.
void FighterStats::Super_Kicks1() { AppendSlot(Debug(), ValueOf(superkicks1), kKicks1, SuperKicksList); }
void FighterStats::Super_Kicks2() { AppendSlot(Debug(), ValueOf(superkicks2), kKicks2356, SuperKicksList); }
void FighterStats::Super_Kicks3() { AppendSlot(Debug(), ValueOf(superkicks3), kKicks2356, SuperKicksList); }
void FighterStats::Super_Kicks4() { AppendSlot(Debug(), ValueOf(superkicks4), kKicks4, SuperKicksList); }
void FighterStats::Super_Kicks5() { AppendSlot(Debug(), ValueOf(superkicks5), kKicks2356, SuperKicksList); }
void FighterStats::Super_Kicks6() { AppendSlot(Debug(), ValueOf(superkicks6), kKicks2356, SuperKicksList); }
void FighterStats::Super_Kicks7() { AppendSlot(Debug(), ValueOf(superkicks7), kKicks7, SuperKicksList); }

// Rebuilds both attack lists from the fourteen slots. The clearing makes a repeated call give the
// same lists instead of longer ones. Attacks stand in slot order with None left out, so a list
// position is not a slot number.
void FighterStats::CalcAvaiblePunches() {
    SuperPunchesList.clear();
    Super_Punches1();
    Super_Punches2();
    Super_Punches3();
    Super_Punches4();
    Super_Punches5();
    Super_Punches6();
    Super_Punches7();
    SuperKicksList.clear();
    Super_Kicks1();
    Super_Kicks2();
    Super_Kicks3();
    Super_Kicks4();
    Super_Kicks5();
    Super_Kicks6();
    Super_Kicks7();
    // Also resets the damage values, so a recalculation undoes changes made to them.
    Fighting_Style();
    Weight_Classes();
}

// Copies the hair colour's number to ColorSwitchInt, the field it shares with BeardColorSwitch:
// whichever ran last decides it. Brown gives 3. A stray value leaves the earlier number in place.
void FighterStats::HairColorSwitch() {
    int v = ValueOf(haircolor);
    if (v < 0 || v > 14) {
        Debug().Log("NOTHING");
        return;
    }
    ColorSwitchInt = v;
}

void FighterStats::BeardColorSwitch() {
    int v = ValueOf(beardColor);
    // Zero is the beard's "Nothing" member, which has no palette entry, so it is logged and
    // changes nothing. The valid values run from 1 to 15, one above the hair's: Black is 7 here
    // and becomes 6.
    if (v <= 0 || v > 15) {
        Debug().Log("NOTHING");
        return;
    }
    // The same palette entry as the hair colour of the same name.
    ColorSwitchInt = v - 1;
}

// Uses the index left by the last hair or beard switch, so one of them has to run first. Both
// write their colour to HairColorSetup, and an index outside the palette leaves that colour
// unchanged.
void FighterStats::ColorSwitchFunc() { PaletteColor(ColorSwitchInt, HairColorSetup); }

// The member names that go with an enumeration, placed so that the position is the value. The list
// is built on the first call and then shared by reference.
template <>
const std::vector<std::string_view>& MemberNames<FighterStats::WeightClass>() {
    static const std::vector<std::string_view> names(std::begin(kWeightClasses), std::end(kWeightClasses));
    return names;
}
template <>
const std::vector<std::string_view>& MemberNames<FighterStats::FightingStyle>() {
    static const std::vector<std::string_view> names(std::begin(kStyleMembers), std::end(kStyleMembers));
    return names;
}
template <>
const std::vector<std::string_view>& MemberNames<FighterStats::HairColor>() {
    static const std::vector<std::string_view> names(std::begin(kHairColors), std::end(kHairColors));
    return names;
}
// The hair names with "Nothing" put in front, which is the shift by one that BeardColorSwitch
// takes away again.
template <>
const std::vector<std::string_view>& MemberNames<FighterStats::BeardColor>() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n{"Nothing"};
        n.insert(n.end(), std::begin(kHairColors), std::end(kHairColors));
        return n;
    }();
    return names;
}

// Defines the name list of one slot type from its table, so names and attack numbers come from a
// single place. The macro is removed again after its last use.
#define MMA_SLOT_NAMES(Type, table)                                          \
    template <>                                                              \
    const std::vector<std::string_view>& MemberNames<FighterStats::Type>() { \
        static const std::vector<std::string_view> names = NamesOf(table);   \
        return names;                                                        \
    }
// Each type must be paired with the table its Super_ method uses; otherwise a name would stand for
// another attack than the one added.
MMA_SLOT_NAMES(SuperPunches1, kPunches1to3)
MMA_SLOT_NAMES(SuperPunches2, kPunches1to3)
MMA_SLOT_NAMES(SuperPunches3, kPunches1to3)
MMA_SLOT_NAMES(SuperPunches4, kPunches4to5)
MMA_SLOT_NAMES(SuperPunches5, kPunches4to5)
MMA_SLOT_NAMES(SuperPunches6, kPunches6)
MMA_SLOT_NAMES(SuperPunches7, kPunches7)
MMA_SLOT_NAMES(SuperKicks1, kKicks1)
MMA_SLOT_NAMES(SuperKicks2, kKicks2356)
MMA_SLOT_NAMES(SuperKicks3, kKicks2356)
MMA_SLOT_NAMES(SuperKicks4, kKicks4)
MMA_SLOT_NAMES(SuperKicks5, kKicks2356)
MMA_SLOT_NAMES(SuperKicks6, kKicks2356)
MMA_SLOT_NAMES(SuperKicks7, kKicks7)
#undef MMA_SLOT_NAMES

MMA_COMPONENT(FighterStats, "FighterStats")
    .Method("Weight_Classes", &FighterStats::Weight_Classes)
    .Method("Fighting_Style", &FighterStats::Fighting_Style)
    .Method("Super_Punches1", &FighterStats::Super_Punches1)
    .Method("Super_Punches2", &FighterStats::Super_Punches2)
    .Method("Super_Punches3", &FighterStats::Super_Punches3)
    .Method("Super_Punches4", &FighterStats::Super_Punches4)
    .Method("Super_Punches5", &FighterStats::Super_Punches5)
    .Method("Super_Punches6", &FighterStats::Super_Punches6)
    .Method("Super_Punches7", &FighterStats::Super_Punches7)
    .Method("Super_Kicks1", &FighterStats::Super_Kicks1)
    .Method("Super_Kicks2", &FighterStats::Super_Kicks2)
    .Method("Super_Kicks3", &FighterStats::Super_Kicks3)
    .Method("Super_Kicks4", &FighterStats::Super_Kicks4)
    .Method("Super_Kicks5", &FighterStats::Super_Kicks5)
    .Method("Super_Kicks6", &FighterStats::Super_Kicks6)
    .Method("Super_Kicks7", &FighterStats::Super_Kicks7)
    .Method("CalcAvaiblePunches", &FighterStats::CalcAvaiblePunches)
    .Method("HairColorSwitch", &FighterStats::HairColorSwitch)
    .Method("BeardColorSwitch", &FighterStats::BeardColorSwitch)
    .Method("ColorSwitchFunc", &FighterStats::ColorSwitchFunc);

}  // namespace mma

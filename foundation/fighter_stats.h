// The fighter component on every fighter template and its copies: identity, looks, body, the five
// attributes, weight class, style and the special-move slots, plus the lists and values derived from
// them. The derived values are only valid after the call that builds them; nothing recomputes them
// when a field changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

// Holds a fighter as plain public fields that other code fills and reads directly.
// ReadFighterValues copies a template's values in, storing the enumerations as read, and the void
// methods below then turn such choices into texts, lists and colours held in further fields of the
// same object. Setting an enumeration field therefore changes nothing else by itself: after
// weightclass is assigned, WeightClassString still holds the old text until something rewrites it.
// The free functions after the class translate enumeration values into display texts, colours and
// member names.
class FighterStats : public Component {
public:
    enum class WeightClass : int { Lightweight = 0, Middleweight = 1, Heavyweight = 2 };
    // The values must stay contiguous from 0, because MemberNames is indexed by them and
    // FightingStyleText accepts 0 to 7. A new style needs an entry in both as well as a number
    // here.
    enum class FightingStyle : int {
        Kickboxing = 0,
        Kickboxing_Brawl = 1,
        Kickboxing_Origins = 2,
        K1 = 3,
        Muay_Thai = 4,
        Muay_Thai_Traditional = 5,
        Muay_Thai_Origins = 6,
        Muay_Thai_Extreme = 7,
    };
    // The values run from 0 to 14, the same range that PaletteColor accepts as an index.
    enum class HairColor : int {
        Blond_Light = 0,
        Medium_Blond = 1,
        Blond_Dark = 2,
        Brown = 3,
        Brown_Dark = 4,
        Brown_VeryDark = 5,
        Black = 6,
        LightRed = 7,
        Medium_Red = 8,
        Red = 9,
        Orange = 10,
        Gray = 11,
        Purple = 12,
        Blue = 13,
        Green = 14,
    };
    // The hair colours shifted by one, behind `Nothing`.
    enum class BeardColor : int {
        // Because of this extra first entry, a beard value needs one subtracted to become a hair
        // value: Brown is 4 here and 3 in HairColor. For Nothing the subtraction gives -1, which
        // lies outside the palette, so PaletteColor returns false for it.
        Nothing = 0,
        Blond_Light = 1,
        Medium_Blond = 2,
        Blond_Dark = 3,
        Brown = 4,
        Brown_Dark = 5,
        Brown_VeryDark = 6,
        Black = 7,
        LightRed = 8,
        Medium_Red = 9,
        Red = 10,
        Orange = 11,
        Gray = 12,
        Purple = 13,
        Blue = 14,
        Green = 15,
    };

    // One enumeration per special-punch slot: the slots do not offer the same moves, and a move can
    // have another value in another slot.
#define MMA_PUNCHES_COMMON                                                                                \
    None = 0, BackFist_L = 1, BackFist_R = 2, Elbow_L = 3, OverHeadPunch_R = 4, ElbowR = 5, OverHeadPunch_L = 6, \
    LeftUpperCut = 7, RightUppercut = 8
    // The shared macro fills 0 to 8, so each slot's own moves start at 9. Numbers must follow on
    // without gaps, since the name tables are indexed by value.
    enum class SuperPunches1 : int { MMA_PUNCHES_COMMON, OverheadJumpPunch = 9, SupermanPunch = 10, BlitzElbow = 11,
                                     SuperJab = 12, StepElbow = 13 };
    enum class SuperPunches2 : int { MMA_PUNCHES_COMMON, OverheadJumpPunch = 9, SupermanPunch = 10, BlitzElbow = 11,
                                     SuperJab = 12, StepElbow = 13 };
    enum class SuperPunches3 : int { MMA_PUNCHES_COMMON, OverheadJumpPunch = 9, SupermanPunch = 10, BlitzElbow = 11,
                                     SuperJab = 12, StepElbow = 13 };
    // This slot and the next end at SuperJab, 12. StepElbow, 13 in the first three slots, has no
    // member here, so its value must not be carried over by a cast.
    enum class SuperPunches4 : int { MMA_PUNCHES_COMMON, OverheadJumpPunch = 9, SupermanPunch = 10, BlitzElbow = 11,
                                     SuperJab = 12 };
    enum class SuperPunches5 : int { MMA_PUNCHES_COMMON, OverheadJumpPunch = 9, SupermanPunch = 10, BlitzElbow = 11,
                                     SuperJab = 12 };
    // From 9 on the numbering departs from slots 1 to 5: SupermanPunch is 10 there, while 10 here
    // is Spinning_SuperManPunch. The spelling differs too, with a capital M in SuperManPunch, and
    // templates select members by name, so the text has to match the slot.
    enum class SuperPunches6 : int { MMA_PUNCHES_COMMON, SuperManPunch = 9, Spinning_SuperManPunch = 10 };
    // Value 11 is SuperHook here but BlitzElbow in slots 1 to 5.
    enum class SuperPunches7 : int { MMA_PUNCHES_COMMON, SuperManPunch = 9, Spinning_SuperManPunch = 10,
                                     SuperHook = 11 };
#undef MMA_PUNCHES_COMMON

    // One enumeration per special-kick slot; a kick's attack number ends its member name.
#define MMA_KICKS_COMMON                                                                                     \
    None = 0, LowKick_13 = 1, MidKick_14 = 2, HighKick_15 = 3, Left_Mid_Kick_16 = 4, KneeKick_17 = 5,           \
    CissorKick_18 = 6, RoundHouseKick_19 = 7, SpinKick_L_20 = 8, FrontKick_21 = 9, AxeKick_22 = 10, SideKick_23 = 11, \
    HeadSideKick_24 = 12, LeftSideKick_25 = 13
// Continues directly after the common kicks, from 14 to 20, so it fits only a slot that puts
// nothing between the two groups. A slot's own additions start at 21.
#define MMA_KICKS_SPINNING                                                                             \
    JumpingKneeKick_31 = 14, SpinKick_R_33 = 15, Zorvat_JumpKick_R_34 = 16, Inversed_LowKick_R_36 = 17, \
    SpinningHeelKick_37 = 18, TornadoKick_38 = 19, JumpStichKick_39 = 20
    // Chapaeu_kick_30 takes 14, which moves each later kick up by one against the other slots:
    // JumpingKneeKick_31 is 15 here and 14 there. That is why this slot spells out its list
    // instead of using the second macro.
    enum class SuperKicks1 : int { MMA_KICKS_COMMON, Chapaeu_kick_30 = 14, JumpingKneeKick_31 = 15, SpinKick_R_33 = 16,
                                   Zorvat_JumpKick_R_34 = 17, Inversed_LowKick_R_36 = 18, SpinningHeelKick_37 = 19,
                                   TornadoKick_38 = 20, JumpStichKick_39 = 21, LeftFrontKick_60 = 22 };
    enum class SuperKicks2 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, LeftFrontKick_60 = 21 };
    enum class SuperKicks3 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, LeftFrontKick_60 = 21 };
    // KneeKick_40 takes 21 and pushes LeftFrontKick_60 to 22, where slots 2, 3, 5 and 6 have it at
    // 21. The value is not the attack number: KneeKick_40 is value 21 but attack 40, so casting a
    // slot to int does not give the attack.
    enum class SuperKicks4 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, KneeKick_40 = 21, LeftFrontKick_60 = 22 };
    enum class SuperKicks5 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, LeftFrontKick_60 = 21 };
    enum class SuperKicks6 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, LeftFrontKick_60 = 21 };
    // Two additions come before LeftFrontKick_60, so it is 23 here, the highest value of any kick
    // slot.
    enum class SuperKicks7 : int { MMA_KICKS_COMMON, MMA_KICKS_SPINNING, KneeKick_40 = 21, SwitchKick_41 = 22,
                                   LeftFrontKick_60 = 23 };
#undef MMA_KICKS_COMMON
#undef MMA_KICKS_SPINNING

    // ---- template flags ----
    bool QuickFight = false;
    bool YourFighter = false;
    bool Not_In_Career = false;
    bool Avaible_Store = false;
    int Price = 0;
    bool ChallengeUnlock = false;
    bool Lightweight_Challange = false;
    bool Middleweight_Challange = false;
    bool Heavyweight_Challange = false;
    bool Rumble_Challange = false;
    bool Your_Customize_Fighter_LW = false;
    bool Your_Customize_Fighter_MW = false;
    bool Your_Customize_Fighter_HW = false;
    bool Your_Customize_Fighter_Multiplayer = false;

    // ---- identity and looks ----
    std::string Name;
    std::string ShownName;
    std::string Surname;
    std::string CountryName;
    std::string AnimationName;
    std::string Prefab_MeshName;
    std::string Skin_Name;
    std::string NormalMap_Name;
    std::string SpecularMap_Name;
    std::string Tattoo_Name;
    std::string Gloves_Name;
    std::string Shorts_Name;
    bool PantsBool = false;
    std::string Hair_Name;
    std::string Beard_Name;
    HairColor haircolor = HairColor::Blond_Light;
    BeardColor beardColor = BeardColor::Nothing;
    // ReadFighterValues sets neither this nor HairColorSetup; after a template is read, only the
    // haircolor and beardColor choices are known.
    int ColorSwitchInt = 0;
    // Starts with all components at zero, which differs from what PaletteColor delivers, since its
    // entries are opaque.
    Color HairColorSetup{0, 0, 0, 0};

    // ---- body and attributes ----
    int Height = 170;
    float Fat = 0;
    float Muscle = 0;
    float Afrof = 0;
    float Chinesef = 0;
    float IdleFloat = 0;
    // The five attributes start at 100 each, so a fighter whose template names none of them has a
    // TotalStrength of 500.
    float Health = 100;
    float Power = 100;
    float Speed = 100;
    float Stamina = 100;
    float Defense = 100;
    // Stays outside TotalStrength, so raising it does not change that sum.
    float TrainingBoost = 1;

    // ---- weight class and style ----
    WeightClass weightclass = WeightClass::Lightweight;
    // Reading a template fills this from weightclass and then lets the template's own key replace
    // it, so the text need not agree with the enumeration. Use weightclass where the class itself
    // decides something.
    std::string WeightClassString;
    std::vector<std::string> WeightClass_List;
    FightingStyle fightingStyle = FightingStyle::Kickboxing;
    // Follows the same rule as WeightClassString. The spelling without the g is also the template
    // key, so renaming one means renaming the other.
    std::string FightinStyle_String;
    std::vector<std::string> FightingStyle_Order_List;
    // This field and the four after it are not among the keys of ReadFighterValues, which leaves
    // them at their zero defaults.
    float GroundPercentage = 0;
    int GroundStepsInt = 0;
    float PunchDmg = 0;
    float SpecialKickDmg = 0;
    float SpecialPunchDmg = 0;

    // ---- move slots and derived lists ----
    SuperPunches1 superpunches1 = SuperPunches1::None;
    SuperPunches2 superpunches2 = SuperPunches2::None;
    SuperPunches3 superpunches3 = SuperPunches3::None;
    SuperPunches4 superpunches4 = SuperPunches4::None;
    SuperPunches5 superpunches5 = SuperPunches5::None;
    SuperPunches6 superpunches6 = SuperPunches6::None;
    SuperPunches7 superpunches7 = SuperPunches7::None;
    SuperKicks1 superkicks1 = SuperKicks1::None;
    SuperKicks2 superkicks2 = SuperKicks2::None;
    SuperKicks3 superkicks3 = SuperKicks3::None;
    SuperKicks4 superkicks4 = SuperKicks4::None;
    SuperKicks5 superkicks5 = SuperKicks5::None;
    SuperKicks6 superkicks6 = SuperKicks6::None;
    SuperKicks7 superkicks7 = SuperKicks7::None;
    std::vector<int> SuperPunchesList;  // attack numbers, slot order
    std::vector<int> SuperKicksList;

    // ---- derivations (they never touch storage) ----
    void Weight_Classes();
    void Fighting_Style();
    // Each slot has a distinct enumeration type, so the slots cannot be held in one array or
    // walked by one loop without conversion; hence a separate method for each.
    void Super_Punches1();
    void Super_Punches2();
    void Super_Punches3();
    void Super_Punches4();
    void Super_Punches5();
    void Super_Punches6();
    void Super_Punches7();
    void Super_Kicks1();
    void Super_Kicks2();
    void Super_Kicks3();
    void Super_Kicks4();
    void Super_Kicks5();
    void Super_Kicks6();
    void Super_Kicks7();
    void CalcAvaiblePunches();
    void HairColorSwitch();
    void BeardColorSwitch();
    void ColorSwitchFunc();

    // The five attributes added in the order the strength rules use.
    float TotalStrength() const { return Health + Power + Speed + Stamina + Defense; }
};

// The style's display text, which also names its template under "Styles/"; empty outside 0 to 7.
std::string_view FightingStyleText(FighterStats::FightingStyle style);
// "Lightweight", "Middleweight", "Heavyweight"; empty outside 0 to 2.
std::string_view WeightClassText(FighterStats::WeightClass weightClass);
// A palette entry 0 to 14 as an opaque colour; false outside the palette.
bool PaletteColor(int index, Color& out);

// Member names of the nested enumerations, indexed by value, for templates and log lines.
template <class E>
const std::vector<std::string_view>& MemberNames();
// The general template is declared but has no body here, so an enumeration without its own
// specialization compiles and then fails to link. The specializations are declared in the header
// because C++ requires that before a first use would instantiate the general one.
template <> const std::vector<std::string_view>& MemberNames<FighterStats::WeightClass>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::FightingStyle>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::HairColor>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::BeardColor>();
// Valid indexes depend on the slot: up to 13 for slots 1 to 3, 12 for 4 and 5, 10 for slot 6 and
// 11 for slot 7. Index 9 gives OverheadJumpPunch here and SuperManPunch in slot 6.
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches1>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches2>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches3>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches4>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches5>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches6>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperPunches7>();
// The last valid index is 22 for slots 1 and 4, 21 for 2, 3, 5 and 6, and 23 for slot 7.
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks1>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks2>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks3>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks4>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks5>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks6>();
template <> const std::vector<std::string_view>& MemberNames<FighterStats::SuperKicks7>();

}  // namespace mma

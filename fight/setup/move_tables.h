// The player's damage table, special-move lists, button sprites, takedowns and submissions, and the
// opponent logic's move lists, built from a fighter's data and its style before the fight. The
// builders only compute; Load_Moves and SpawnScript hand the results to the fight components.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fight/setup/combat_values.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"

namespace mma {

class World;
class FighterStats;
class Fighting_Styles;
class Moves;
class GameObject;
class Random;

// A copy of a move template made for this fight; changing it leaves the template alone.
struct MoveCopy {
    std::string ObjectName;  // the template's name, which names its sprite
    std::string Name;
    float BaseDamage = 0;
    int Attack_Int = 0;
    bool PunchBool = false;
    bool KickBool = false;
    bool ClinchBool = false;
    bool SubmissionBool = false;
    bool GroundPunchesBool = false;
    bool TakeDownBool = false;
};
MoveCopy CopyOf(const GameObject& moveTemplate, const Moves& move);

// Takedown codes of the strike controller and the ground game.
inline constexpr int kSlamTakedown = 1;
inline constexpr int kThrowTakedown = 2;
inline constexpr int kTripTakedown = 3;
// Submission codes.
inline constexpr int kArmbar = 1;
inline constexpr int kKneebar = 2;
inline constexpr int kGuillotine = 3;

// What one build of the player's tables adds. Lists are appended to the receivers' lists; a value
// left empty leaves the receiver's as it was.
struct PlayerMoveTables {
    float DamageMultiplicator = 0;
    std::vector<MoveCopy> MY_Punches, My_Kicks, My_TakeDowns, My_Submissions, My_GroundPunches;

    // The 150 values appended to AttackListDmg, then the super moves' own values written over their
    // attack numbers (counted from the list's start), in order.
    std::array<float, kDamageTableSize> BaseTable{};
    std::vector<std::pair<int, float>> SuperDamage;

    std::vector<int> SuperKicksF, SuperPunchesF;                        // the player's InputScript
    std::vector<Ref<Sprite>> KickImage, PunchImage, GroundImage, SubmissionImage;  // the opponent's HealthScript
    std::vector<int> TakeDownList;                                      // Controller
    std::vector<int> SubmissionList;                                    // the player's Tackle
    std::array<std::optional<float>, 3> TakeDownDamageF;                // the player's Tackle
    std::optional<float> Damage_LeftElbow, Damage_RightElbow, Damage_LeftGroundHammer, Damage_RightGroundHammer;
    std::optional<float> ArmbarDmg_P1, KneeBarDmg_P1, GuitineDmg_P1;    // CornerMiniGame
};

// The level factor of a move: L/6.666 + 1 with a stored level L, else `withoutLevel`.
float LevelFactor(World& world, const FighterStats& fighter, const std::string& moveName, float withoutLevel);

// The stock variant (stock templates, owned stock fighters, the tutorial fighter) and the own
// variant (the player's created fighters). `fighter` must have its derived lists.
PlayerMoveTables BuildStockTables(World& world, FighterStats& fighter);
PlayerMoveTables BuildOwnTables(World& world, FighterStats& fighter);

// Shuffles in place with draws from [0, 1) of the world's random.
void ShuffleMoves(Random& random, std::vector<MoveCopy>& moves);

// "Styles/" + the fighter's style text; null (logged) when there is none.
Fighting_Styles* LoadStyle(World& world, const std::string& styleText);

// The opponent logic's lists.
struct OpponentMoveLists {
    std::vector<int> SuperPunchesF, SuperKicksF, TakeDownList;
};
OpponentMoveLists BuildOpponentLists(World& world, FighterStats& opponent);

// Whether an attack number has an entry in a 150-entry damage table.
inline bool InDamageTable(int attack) { return attack >= 0 && attack < kDamageTableSize; }

}  // namespace mma

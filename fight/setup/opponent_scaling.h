// How strong the opponent is in each game mode (career stage, challenge and tournament stage, the
// multiplayer opponent's prepared attributes) and the multiplayer strength step that tunes the
// opponent logic, its damage and the tap mini-game by the event's level.
#pragma once

#include <array>
#include <string>

#include "fight/setup/combat_values.h"

namespace mma {

class World;
class Random;
class Logger;

// What the mode screens stored for this fight.
struct ModeInputs {
    bool hasMode = false;  // "Current_GameMode.txt?tag=Name" exists
    std::string mode;
    int careerStage = 0;         // the career fighter's "CareerStage"
    int challengeStage = 0;      // "My_Slected_Opponent_Stage"
    int tournamentStage = 0;     // "My_Slected_Opponent_Stage_Tournament"
    int tournamentStrength = 0;  // "Player2_Tournament_Strength"
};
ModeInputs ReadModeInputs(World& world);

struct OpponentScaling {
    Attributes fought;  // HealthP2 ... StaminaP2
    float OverallMultiplicator = 1;
    std::string CheckGameMode;
    bool ChallangeBool = false;
    bool TournamentBool = false;
};

// `templ` the opponent's attributes (the template's, or the prepared multiplayer values), `t1` the
// player's strength total.
OpponentScaling ScaleOpponent(const Attributes& templ, const ModeInputs& in, float t1);

// The career opponent's attribute sum at stage c: (c·0.2 + 4·⌊(c+1)/5⌋)·96 + 420.
float CareerOpponentSum(int stage);
bool IsChallengeMode(const std::string& mode);
bool IsTournamentMode(const std::string& mode);

// The multiplayer opponent's attributes as prepared by the selection screen ("Fake_" keys), kept
// within the game's attribute range since they come from another player's record. A value that is
// not a number keeps `fallback`'s.
Attributes ReadMultiplayerAttributes(World& world, const Attributes& fallback);

// One row of the multiplayer level table (levels 1 to 10).
struct MultiplayerLevel {
    int AI_TackleStrength;
    int PlayerGetTackledContinue_Counter;
    int Player_On_Ground_Counter;
    int I_TackledownCounter;
    int rollLimit;
    int mediumFrom, mediumTo;        // rolls that set MediumDefensiv
    int defensiveFrom, defensiveTo;  // rolls that set DefensivBool alone; from > to: never
};
// Null outside 1 to 10.
const MultiplayerLevel* MultiplayerLevelOf(int n);

struct MultiplayerStrength {
    float MoreAgressivF = 0;
    int BlockchanceBonus = 0;
    float critcialMultiplayerregen = 0;
    float StrikeFactor = 0;  // e'
    std::array<float, kDamageTableSize> AttackListDmg{};
    const MultiplayerLevel* level = nullptr;
    int Agressiv = 0;
    bool MediumDefensiv = false;
    bool DefensivBool = false;
};

// The strength step at level `n` (the event number; a negative one counts as 0). `t2` the opponent's
// strength total. Draws b in [0, 750), a in [0, 300) and, with a level row, the roll.
MultiplayerStrength MultiPlayerStrenght(int n, const Attributes& fought, float om, float t2, Random& random,
                                        Logger& log);

}  // namespace mma

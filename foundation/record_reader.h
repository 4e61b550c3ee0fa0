// Loading a fighter record onto a fresh copy of the fighter's template, before a screen or the fight
// shows one of the player's fighters or a downloaded opponent. The family of readers is one reader
// with a row of differences per member (the table in record_reader.cpp).
//
// What every member holds to:
// - the record is the file save name + ".txt"; without it the copy keeps the template whole;
// - a tag the record lacks keeps the template's value, as does a tag whose value cannot be used: a
//   look that names no resource of its folder (or holds a separator), a colour or style number out of
//   range, a number that is not finite. Each refused tag logs a line; the attributes are kept within
//   0 to 2000, since a downloaded record is another player's;
// - the downloaded opponent ("MultiplayerOpponent") keeps its own "Name", its "Fat" and "Muscle"
//   are kept within 0 to 100 and its "Height" within the stock roster's; a shown name or surname
//   with a control character keeps the template's;
// - the weight-class enumeration, the beard colour and the derived lists are never set: the caller
//   runs the derivations it needs afterwards;
// - storage is only read.
#pragma once

#include <string_view>

#include "platform/core/object.h"

namespace mma {

class World;
class GameObject;
class FighterStats;

// The members of the reader family.
enum class RecordReader {
    SpawnScript,             // the full member: the fight's own fighter and the downloaded opponent
    LoadCustomPlayers,       // the owned-fighter list: "Fat" at most 100
    SelectionScene,          // fight selection screens: "Shorts_Name" not read
    Load_Career_Fighters,    // the career's pre-fight screen
    ShowMultiplayerFighter,  // the multiplayer menu: sets only YourFighter, keeps the DummyFighter
    Moves_Custom,            // the moves screen in multiplayer mode
    Career,                  // no "Afro", "Chinese" or "fightingStyleInt"; nothing calls it
};

// Loads `Player_SaveFileName`'s record onto the FighterStats of `PrefabGO` as `member` does. For
// ShowMultiplayerFighter, `DummyFighter` (when given) is set to that FighterStats, also when the
// record is missing, so the menu shows the template. True when a record was there and read.
bool Load_Saved_PlayerStats_To_GO(World& world, GameObject* PrefabGO, std::string_view Player_SaveFileName,
                                  RecordReader member, Ref<FighterStats>* DummyFighter = nullptr);

}  // namespace mma

// Prefab builders of the fighter data templates; content names them in "prefab":
//   "Fighter"       (folder "Fighters")       FighterStats, then the body model;
//   "FightingStyle" (folder "Styles")         Fighting_Styles, its lists by move names;
//   "Move"          (folders "MovesPrefab" and "GroundPrefabs") Moves;
//   "Item"          (the item folders "SkinsPrefab", "GlovesPrefab", ...) SkinScript.
// Every key is the name of the field it sets; enumerations take member names.
#pragma once

#include "foundation/template_values.h"

namespace mma {

class FighterStats;

inline constexpr const char* kFightersFolder = "Fighters";
inline constexpr const char* kStylesFolder = "Styles";
inline constexpr const char* kStandupMovesFolder = "MovesPrefab";
inline constexpr const char* kGroundMovesFolder = "GroundPrefabs";

void BuildFighter(World& world, GameObject& root, const Json& values);
void BuildFightingStyle(World& world, GameObject& root, const Json& values);
void BuildMove(World& world, GameObject& root, const Json& values);
void BuildItem(World& world, GameObject& root, const Json& values);

// The fighter's fields from a template's values. A template that leaves out WeightClassString or
// FightinStyle_String gets the text of its enumeration, since screens read the template's texts
// before anything derives them.
void ReadFighterValues(TemplateValues& values, FighterStats& fighter);

}  // namespace mma

/*
 * Builds a mission component from a JSON template and hands its conditions and rewards on as a
 * MissionTerms value. BuildMission adds the component and reads the keys into its fields, but
 * leaves CatergoryString and GameModeString empty. CatetegoryFunc and Game_Modes fill those from
 * the same name tables that the enum keys are matched against, so they have to run before
 * CategoryName and GameModeName return text.
 */
#include "modes/mission_prefab.h"

#include <vector>

#include "foundation/template_values.h"
#include "platform/core/resources.h"
#include "platform/reflect/reflect.h"

namespace mma {

// The enum value is the index here, so the order must follow Catetegory: Challanges = 2 is the
// third name. The size 5 is repeated in CatetegoryFunc and BuildMission.
const char* const MissionPrefab::kCategoryNames[5] = {"QuickFight", "Tournament", "Challanges", "Special",
                                                      "Multiplayer"};
const char* const MissionPrefab::kGameModeNames[12] = {
    "None",          "Career",        "QuickFight",    "LW_Challenge",  "MW_Challenge",      "HW_Challenge",
    "Rumble_Challenge", "LW_Tournament", "MW_Tournament", "HW_Tournament", "Rumble_Tournament", "Multiplayer"};

void MissionPrefab::CatetegoryFunc() {
    const int value = static_cast<int>(category);
    if (value >= 0 && value < 5) CatergoryString = kCategoryNames[value];
}

void MissionPrefab::Game_Modes() {
    const int value = static_cast<int>(gamemode);
    // The index is checked first, so a value outside GameMode cannot read past the table;
    // Rumble_Challenge is 6 and gives the seventh name.
    if (value >= 0 && value < 12) GameModeString = kGameModeNames[value];
}

// Copies field by field, so a new condition or reward needs a line here and a Read in
// BuildMission.
MissionTerms MissionPrefab::Terms() const {
    MissionTerms t;
    t.WinningBy_KO_Bool = WinningBy_KO_Bool;
    t.WinningBy_Points_Bool = WinningBy_Points_Bool;
    t.WinningBy_Submission_Bool = WinningBy_Submission_Bool;
    t.YourFighterName = YourFighterName;
    t.OpponentName = OpponentName;
    t.Your_TotalStrength_Advantage = Your_TotalStrength_Advantage;
    t.PercentageMoreHits = PercentageMoreHits;
    t.In_A_Row = In_A_Row;
    t.Wins_In_A_Row = Wins_In_A_Row;
    t.RewardGold = RewardGold;
    t.RewardBoost = RewardBoost;
    t.RewardAbiilityPoints = RewardAbiilityPoints;
    return t;
}

namespace {

// The views point at the tables' string literals, which live as long as the program.
std::vector<std::string_view> Names(const char* const* names, int count) { return {names, names + count}; }

// A mission template: {"prefab": "Mission", "category": "QuickFight", "gamemode": "Career", ...}.
void BuildMission(World& world, GameObject& root, const Json& json) {
    TemplateValues v(world, root, json);
    auto* m = root.AddComponent<MissionPrefab>();
    v.ReadEnum("category", m->category, Names(MissionPrefab::kCategoryNames, 5));
    v.ReadEnum("gamemode", m->gamemode, Names(MissionPrefab::kGameModeNames, 12));
    v.Read("MissionName", m->MissionName);
    v.Read("MissionText", m->MissionText);
    v.Read("WinningBy_Submission_Bool", m->WinningBy_Submission_Bool);
    v.Read("WinningBy_KO_Bool", m->WinningBy_KO_Bool);
    v.Read("WinningBy_Points_Bool", m->WinningBy_Points_Bool);
    v.Read("YourFighterName", m->YourFighterName);
    v.Read("OpponentName", m->OpponentName);
    v.Read("Your_TotalStrength_Advantage", m->Your_TotalStrength_Advantage);
    v.Read("PercentageMoreHits", m->PercentageMoreHits);
    v.Read("In_A_Row", m->In_A_Row);
    v.Read("Wins_In_A_Row", m->Wins_In_A_Row);
    v.Read("RewardGold", m->RewardGold);
    v.Read("RewardBoost", m->RewardBoost);
    v.Read("RewardAbiilityPoints", m->RewardAbiilityPoints);
    // Comes after the last Read, so a Read for a new key belongs above it.
    v.ReportUnknownKeys();
}

}  // namespace

MMA_COMPONENT(MissionPrefab, "MissionPrefab")
    .Method("CatetegoryFunc", &MissionPrefab::CatetegoryFunc)
    .Method("Game_Modes", &MissionPrefab::Game_Modes);
MMA_PREFAB("Mission", BuildMission);

}  // namespace mma

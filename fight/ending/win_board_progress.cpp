// What a fight means for the game modes, recorded when the results board starts: the career,
// challenge and tournament stages, the ladder reset, the multiplayer result, the per-fighter
// counters and the missions.
#include <string>

#include "fight/ending/win_board.h"
#include "fight/setup/spawn_script.h"
#include "foundation/fighter_stats.h"
#include "foundation/game_mode_record.h"
#include "foundation/mission_template.h"
#include "foundation/ownership_list.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"

namespace mma {

namespace {

// Stored in place of a streak's count once its reward is paid. Since the count and the marker
// share one record, Wins_In_A_Row must not exceed 999: a longer streak would save 999 as a count
// and be taken for finished.
constexpr int kStreakDone = 999;

// "LW", "MW", "HW" or "Rumble" of a ladder mode, and its long name.
std::string WeightCode(const std::string& mode) { return mode.substr(0, mode.find('_')); }

// Read, add and write back; a negative amount subtracts, with no lower bound, so a counter can
// fall below 0.
void AddInt(PrefsStore& prefs, const char* key, int amount) { prefs.SetInt(key, prefs.GetInt(key) + amount); }

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

// Gives null when the logic object, its SpawnScript or the fighter reference is absent; callers
// have to test the result.
FighterStats* FighterOf(const Ref<GameObject>& logic, bool player) {
    GameObject* go = logic.get();
    SpawnScript* spawn = go ? go->GetComponent<SpawnScript>() : nullptr;
    if (!spawn) return nullptr;
    return (player ? spawn->Script_Prefab_Player1 : spawn->Script_Prefab_Player2).get();
}

}  // namespace

// Moves the stored stage on only when the opponent just beaten belongs to the stage already
// reached, so beating an earlier one again changes nothing. Start calls it after a win only, and
// inside the store group, so the stage and any prize are stored together.
void WinBoard::CheckGameMode() {
    auto& saves = world().Get<SaveStore>();
    auto& prefs = world().Get<PrefsStore>();
    // Start has filled the mode already; this covers a call that arrives before it.
    if (mode_.empty()) mode_ = ReadGameMode(world());
    if (mode_ == "Career") {
        const std::string record = prefs.GetString("Current_Career_Fighter") + "Career.txt?tag=CareerStage";
        // The first win creates the record at 1 and ends here, without ability points.
        if (!saves.Exists(record)) {
            saves.SaveInt(record, 1);
            return;
        }
        const int s = saves.LoadInt(record);
        // With stage 3 recorded, beating a stage 3 opponent stores 4 and gives 20 ability points,
        // while beating a stage 2 opponent gives neither.
        if (s == prefs.GetInt("My_Selected_Opponent_Career_Stage")) {
            saves.SaveInt(record, s + 1);
            AddInt(prefs, "AbillityPoints", 20);
            prefs.SetInt("ShowAbillity", 1);
        }
        return;
    }
    const LadderRoute* route = FindLadderRoute(mode_);
    // Modes that aren't a ladder, such as a quick fight, have no route and no stage to record.
    if (!route) return;
    // A tournament is recognised only by its limit of 3, so giving another ladder that limit would
    // turn it into a tournament here: other stage key, half prize, other completion key.
    const bool tournament = route->limit == 3;
    // No record means this is the first win of a run. In a tournament the wins then go 1, 2, 3,
    // and the third reaches the limit and pays.
    if (!saves.Exists(route->stageTag)) {
        YourStageInt = 1;
        saves.SaveInt(route->stageTag, 1);
        return;
    }
    const int s = saves.LoadInt(route->stageTag);
    if (s != prefs.GetInt(tournament ? "My_Slected_Opponent_Stage_Tournament" : "My_Slected_Opponent_Stage")) return;
    saves.SaveInt(route->stageTag, s + 1);
    // Before the limit the new stage is all there is to store.
    if (s + 1 < route->limit) return;
    // The last stage is won: the prize, and the run is over.
    TournamentGoldBool = tournament;
    // Reads TournamentGoldBool, so the assignment above has to come first.
    CalcGoldPrice();
    // With both records gone, the next win starts again at stage 1 instead of continuing past the
    // limit.
    saves.Delete(route->ladderTag);
    saves.Delete(route->stageTag);
    const std::string weight = WeightCode(mode_);
    // For the weight "LW" the keys are "Complete_Tournamnet_LW" and "Complete_LW_Challenge". The
    // spelling is part of the stored key; changing it would lose completions already saved.
    prefs.SetInt(tournament ? "Complete_Tournamnet_" + weight : "Complete_" + weight + "_Challenge", 1);
}

void WinBoard::HandleLooseAfterFight() { ChallengeHandleLoose(); }

// Deletes the stage and the ladder of the current mode, so that the following win is treated as
// the first of a new run. Modes without a route are left untouched, and a second call finds
// nothing more to delete.
void WinBoard::ChallengeHandleLoose() {
    if (mode_.empty()) mode_ = ReadGameMode(world());
    Debug().Log(mode_);
    Debug().Log("RESET CHALLENGE!");
    const LadderRoute* route = FindLadderRoute(mode_);
    if (!route) return;
    auto& saves = world().Get<SaveStore>();
    for (const char* address : {route->stageTag, route->ladderTag})
        if (saves.Exists(address)) saves.Delete(address);
}

// Pays the event's reward, then raises both the win count and the stage counter by one;
// LooseMultiplayer is its counterpart and lowers the same stage counter.
void WinBoard::WonMultiplayer() {
    if (mode_ != "Multiplayer") return;
    RewardOFMultiplayer();
    auto& prefs = world().Get<PrefsStore>();
    AddInt(prefs, "MultiplayerWins", 1);
    AddInt(prefs, "StageCounterMultiplayer", 1);
}

// Pays the gold and ability points of the stored event and shows the gold instead of the points
// text. It adds to the stored totals on each call, so calling it again for the same fight would
// pay twice.
void WinBoard::RewardOFMultiplayer() {
    auto& prefs = world().Get<PrefsStore>();
    const int e = prefs.GetInt("MultiplayerEvent");
    // The event index is stored (and restored from the server); one the lists lack pays nothing.
    int gold = 0, points = 0;
    if (e >= 0 && static_cast<std::size_t>(e) < Gold_Prices_Int.size()) gold = Gold_Prices_Int[e];
    else Debug().LogWarning("No multiplayer prize for event " + std::to_string(e));
    // Checked apart from the gold because the two lists may differ in length: with three prices
    // and four point entries, event 3 pays no gold but still gives its points.
    if (e >= 0 && static_cast<std::size_t>(e) < Abillity_Int.size()) points = Abillity_Int[e];
    SetText(TotalGoldText, std::to_string(gold));
    SetText(GoldText, std::to_string(gold));
    if (GameObject* icon = GoldIcon.get()) icon->SetActive(true);
    if (Text* t = TotalGoldText.get()) t->gameObject()->SetActive(true);
    if (Text* t = TotalPointsText.get()) t->gameObject()->SetActive(false);
    AddInt(prefs, "MultiplayerAbillityPoints", points);
    AddInt(prefs, "Gold", gold);
}

// Records the defeat and shows a prize of 0; stored Gold isn't touched. The stage counter drops by
// one without a floor.
void WinBoard::LooseMultiplayer() {
    if (mode_ != "Multiplayer") return;
    auto& prefs = world().Get<PrefsStore>();
    AddInt(prefs, "MultiplayerLooses", 1);
    AddInt(prefs, "StageCounterMultiplayer", -1);
    SetText(TotalGoldText, "0");
    SetText(GoldText, "0");
    if (GameObject* icon = GoldIcon.get()) icon->SetActive(true);
    if (Text* t = TotalGoldText.get()) t->gameObject()->SetActive(true);
    if (Text* t = TotalPointsText.get()) t->gameObject()->SetActive(false);
}

// Counts a win or loss for the player's fighter alone. Start skips it for fights decided on
// points.
void WinBoard::PerFighterCounter(bool won) {
    FighterStats* fighter = FighterOf(GameLogicGO, true);
    if (!fighter) return;
    auto& saves = world().Get<SaveStore>();
    // Only fighters with an entry in the ownership list are counted.
    if (!saves.Exists(std::string(OwnershipList::kFighters) + "?tag=" + fighter->Name)) return;
    // The key is the prefix joined directly to the name, so a renamed fighter would start new
    // counters.
    const std::string counter = (won ? "WINS" : "LOOSES") + fighter->Name;
    saves.SaveInt(counter, saves.Exists(counter) ? saves.LoadInt(counter) + 1 : 1);
}

// ---- missions ----

void WinBoard::MissionSystem_Mirtel() {
    // The lists are rebuilt from the resources on each call; without clearing, a second call would
    // check each mission twice.
    MissionList.clear();
    QuickFightList.clear();
    TournamentList.clear();
    ChallangeList.clear();
    SpecialList.clear();
    MultiplayerList.clear();
    for (MissionTemplate* mission : world().Get<Resources>().LoadAll<MissionTemplate>("Missions")) {
        // This list takes every mission, but only the five category lists are checked below, so a
        // mission with another category never pays.
        MissionList.emplace_back(mission);
        mission->CatetegoryFunc();
        const std::string& category = mission->CategoryName();
        if (category == "QuickFight") QuickFightList.emplace_back(mission);
        else if (category == "Tournament") TournamentList.emplace_back(mission);
        else if (category == "Challanges") ChallangeList.emplace_back(mission);
        else if (category == "Special") SpecialList.emplace_back(mission);
        else if (category == "Multiplayer") MultiplayerList.emplace_back(mission);
    }
    auto& prefs = world().Get<PrefsStore>();
    // Passes the stored count plus one as the smallest list size worth checking: with
    // QuickFightsDone at 4, a list of four missions is skipped and one of five is checked. The
    // counters are only read here.
    MissionCheck(QuickFightList, prefs.GetInt("QuickFightsDone") + 1);
    MissionCheck(TournamentList, prefs.GetInt("TournamentDone") + 1);
    MissionCheck(ChallangeList, prefs.GetInt("ChallangeDone") + 1);
    MissionCheck(SpecialList, prefs.GetInt("SpecialDone") + 1);
    MissionCheck(MultiplayerList, prefs.GetInt("MultiplayerDone") + 1);
}

// Counts the terms a mission sets and how many of them hold, and needs all of them. Unset terms
// are ignored, so a mission without terms is met by any fight. The punch totals and win flags have
// to be in place before the call.
bool WinBoard::MissionMet(MissionTemplate& mission, int& conditions) {
    const MissionTerms terms = mission.Terms();
    mission.Game_Modes();
    FighterStats* player = FighterOf(GameLogicGO, true);
    FighterStats* opponent = FighterOf(GameLogicGO, false);
    GameObject* logic = GameLogicGO.get();
    SpawnScript* spawn = logic ? logic->GetComponent<SpawnScript>() : nullptr;
    const float S1 = spawn ? spawn->TotalStrengthP1 : 0;
    const float S2 = spawn ? spawn->TotalStrengthP2 : 0;
    const float P1 = static_cast<float>(Player1TotalPunches);
    const float P2 = static_cast<float>(Player2TotalPunches);
    conditions = 0;
    int met = 0;
    // Raises the number of conditions only for terms that are set, which keeps the final
    // comparison fair to missions with few terms.
    auto count = [&](bool has, bool holds) {
        if (!has) return;
        ++conditions;
        if (holds) ++met;
    };
    count(terms.WinningBy_KO_Bool, YouWonByKOBool);
    count(terms.WinningBy_Points_Bool, YouWonByPointsBool);
    count(terms.WinningBy_Submission_Bool, YouWonBySubmissionBool);
    count(mission.GameModeName() != "None", mission.GameModeName() == mode_);
    // A missing fighter fails a name term rather than skipping it.
    count(!terms.YourFighterName.empty(), player && terms.YourFighterName == player->Name);
    count(!terms.OpponentName.empty(), opponent && terms.OpponentName == opponent->Name);
    // Sets an upper bound on the player's strength: with a term of 100 against an opponent of 900,
    // the player has to be below 1000.
    count(terms.Your_TotalStrength_Advantage != 0, S1 < S2 + terms.Your_TotalStrength_Advantage);
    count(terms.PercentageMoreHits != 0, P1 * terms.PercentageMoreHits / 100 + P1 >= P2);
    // Both fields keep the figures of the last mission examined, not a sum over the list.
    MissionConditionsInt = met;
    CondtionsInMissionInt = conditions;
    return met == conditions;
}

// Goes through one category and pays each mission that this fight completes. The record under the
// mission's name holds 1 for a finished one-off mission, and for a streak the number of qualifying
// fights so far or the done marker. A streak of three saves 1, then 2, and on the third qualifying
// fight saves the marker and pays.
void WinBoard::MissionCheck(const std::vector<Ref<MissionTemplate>>& MissionListSend, int MaxCount) {
    if (mode_.empty()) mode_ = ReadGameMode(world());
    if (MissionListSend.empty() || static_cast<int>(MissionListSend.size()) < MaxCount) return;
    auto& saves = world().Get<SaveStore>();
    auto& prefs = world().Get<PrefsStore>();
    for (const Ref<MissionTemplate>& ref : MissionListSend) {
        MissionTemplate* mission = ref.get();
        if (!mission) continue;
        const std::string name = mission->gameObject()->name;
        // The object's name identifies the mission in the store, so two missions with the same
        // name share one record and a renamed one starts afresh.
        const std::string address = "MissionName.txt?tag=" + name;
        const MissionTerms terms = mission->Terms();
        const bool recorded = saves.Exists(address);
        // A one-off mission is finished as soon as a record exists; a streak only once its record
        // holds the marker.
        if (recorded && (saves.LoadInt(address) == kStreakDone || !terms.In_A_Row)) continue;
        int conditions = 0;
        CalcIt = MissionMet(*mission, conditions);
        if (!CalcIt) continue;
        if (terms.In_A_Row) {
            // A streak of one (or less) is done by its first qualifying fight; a longer one
            // counts its fights first.
            if (!recorded && terms.Wins_In_A_Row > 1) {
                Debug().Log("MISSION COMPLETED Step " + name);
                saves.SaveInt(address, 1);
                continue;
            }
            Get_Wins_Of_This_Mission_Int2 = recorded ? saves.LoadInt(address) + 1 : 1;
            // Below the target the new count is saved and the reward waits.
            if (Get_Wins_Of_This_Mission_Int2 < terms.Wins_In_A_Row) {
                saves.SaveInt(address, Get_Wins_Of_This_Mission_Int2);
                continue;
            }
            // Saved before the reward is paid, and it makes later calls skip this mission.
            saves.SaveInt(address, kStreakDone);
        } else {
            Debug().Log("MISSION COMPLETE " + name);
            saves.SaveInt(address, 1);
            CashSoundFunc();
        }
        if (GameObject* border = MissionBorderGO.get()) border->SetActive(true);
        // If several missions finish in the same fight, the texts show the last one only, while
        // the stored totals below receive all the rewards.
        SetText(GoldMIssionText, std::to_string(terms.RewardGold));
        SetText(BoostMissionText, std::to_string(terms.RewardBoost));
        SetText(AbilityText, std::to_string(terms.RewardAbiilityPoints));
        AddInt(prefs, "AbillityPoints", terms.RewardAbiilityPoints);
        AddInt(prefs, "Boosts", terms.RewardBoost);
        AddInt(prefs, "Gold", terms.RewardGold);
        StartCoroutine(DelayHide(), "DelayHide");
    }
}

}  // namespace mma

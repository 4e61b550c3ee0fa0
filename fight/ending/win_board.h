// The results board: "WINNER" or "LOSER", both fighters' strike statistics step by step, the Silver
// of every fight, the completion, multiplayer and mission prizes, and the buttons that leave or
// restart the fight. When it starts it records the fight's progress for the game modes
// (win_board_progress.cpp). The end sequence switches its object on as its last step.
#pragma once

#include <string>
#include <vector>

#include "foundation/mission_template.h"
#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/sequence/sequence.h"

namespace mma {

class Text;
class Image;

class WinBoard : public Component {
public:
    // ---- the result ----
    bool WinningByPointsBool = false;
    int Player1_WinningByPoints = 0, Player2_WinningByPoints = 0;
    bool YouWonByPointsBool = false, YouWonByKOBool = false, YouWonBySubmissionBool = false;

    // ---- scene references ----
    Ref<GameObject> GameLogicGO, ControllerGO, Player1, Player2;
    Ref<Text> VictoryLooseText;
    Ref<GameObject> QuitGO, RematchGO;
    Ref<Image> Player1Flag, Player2Flag;
    Ref<GameObject> OldImage1, OldImage2;
    Ref<Text> TotalPunchesPlayer1, TotalPunchesPlayer2, TotalPunchesStartedPlayer1, TotalPunchesStartedPlayer2,
        PunchPercentagePlayer1, PunchPercentagePlayer2, TotalKicksPlayer1, TotalKicksPlayer2,
        TotalKicksStartedPlayer1, TotalKicksStartedPlayer2, KicksPercentagePlayer1, KicksPercentagePlayer2,
        TotalStrikesPlayer1, TotalStrikesPlayer2, TotalStrikesStartedPlayer1, TotalStrikesStartedPlayer2,
        TotalStrikesPercentagePlayer1, TotalStrikesPercentagePlayer2;
    int Player1TotalPunches = 0, Player2TotalPunches = 0;
    float TotalPointsF = 0;
    Ref<Text> TotalPointsText, TotalGoldText, GoldText;
    Ref<GameObject> GoldIcon, ChallengeBorderGO;
    std::vector<int> Gold;
    bool You_Won_Gold = false;
    bool TournamentGoldBool = false;
    bool MultiplayerBool = false;

    // ---- progress ----
    int YourStageInt = 0;
    std::vector<int> Gold_Prices_Int, Abillity_Int;  // one per multiplayer event
    std::vector<Ref<MissionTemplate>> MissionList, QuickFightList, TournamentList, ChallangeList, SpecialList,
        MultiplayerList;
    int MissionConditionsInt = 0, CondtionsInMissionInt = 0;
    bool CalcIt = false;
    int Get_Wins_Of_This_Mission_Int2 = 0;
    Ref<GameObject> MissionBorderGO;
    Ref<Text> GoldMIssionText, BoostMissionText, AbilityText;
    Ref<AudioClip> CashSound;

    // The completion prize of a challenge or a tournament.
    void CalcGoldPrice();
    // Stage progress after a win.
    void CheckGameMode();
    void WonMultiplayer();
    void LooseMultiplayer();
    void RewardOFMultiplayer();
    // The ladder reset after a lost challenge or tournament fight.
    void HandleLooseAfterFight();
    void ChallengeHandleLoose();
    void MissionSystem_Mirtel();
    void MissionCheck(const std::vector<Ref<MissionTemplate>>& MissionListSend, int MaxCount);
    void CashSoundFunc();

    // The Silver of a fight, before truncation; a strength of 0 or less counts as 1.
    static float SilverPoints(float S1, float S2, int kicks, int punches, bool lost, bool quickFight);
    // The completion prize's table entry for a total strength (the tournament's halved).
    static int CompletionPrize(float S1, bool tournament);
    // A country code for the flag sprite: two letters A-Z, else "XX".
    static std::string SafeCountryCode(const std::string& code);

protected:
    void Start() override;

private:
    Sequence ShowWinBoard();
    Sequence DelayHide();
    void PerFighterCounter(bool won);
    void ShowFlags();
    bool MissionMet(MissionTemplate& mission, int& conditions);

    std::string mode_;
    bool won_ = false;
    // The strike counts read at the first step: landed and thrown punches and kicks per fighter.
    int punches_[2]{}, punchesThrown_[2]{}, kicks_[2]{}, kicksThrown_[2]{};
};

}  // namespace mma

/*
 * Turns a finished fight into its result, its payouts and a statistics board revealed in steps.
 * Start reads the mode, picks the buttons, settles who won, and then runs the multiplayer, stage
 * and counter updates inside one store group. The ShowWinBoard coroutine runs up to its first wait
 * inside that same group, so the strike counts, missions and Silver are settled before the commit,
 * and the later steps only fill in texts. The order matters because the coroutine relies on the
 * result text, the win flags and the mode that Start has set.
 */
#include "fight/ending/win_board.h"

#include <algorithm>
#include <cmath>

#include "fight/ending/ending.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/input_script.h"
#include "foundation/exit_game.h"
#include "foundation/game_mode_record.h"
#include "foundation/load_level.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

namespace {

// Pause between two reveal steps; ShowWinBoard waits four times, so the points text comes about
// 2.6 seconds after the board starts.
constexpr float kStepSeconds = 0.65f;
// 10000 / 26 as a single-precision float: a total strength of 10000 gives entry 26.
constexpr float kPrizeStep = 384.6154f;
// Caps the index at 39, whose prize is 100 + 25 * 39 = 1075.
constexpr int kPrizeEntries = 40;

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

// Landed of thrown as "75%", or "-" when nothing was thrown.
std::string Rate(int landed, int thrown) {
    // Besides giving the dash, this keeps the division below from running on zero.
    if (thrown == 0) return "-";
    return FormatFixed0(static_cast<float>(landed) / static_cast<float>(thrown) * 100) + "%";
}

}  // namespace

// Each strength point of the opponent relative to the player's own raises the pay, then strikes
// are added and the sum is halved. With equal strengths, 10 kicks and 20 punches: (350 + 200 + 30
// + 200) * 0.5 = 390. The same fight lost gives 78, and won as a quick fight 195; the two
// reductions multiply when both apply.
float WinBoard::SilverPoints(float S1, float S2, int kicks, int punches, bool lost, bool quickFight) {
    // A fighter without strength would make the quotient infinite; it counts as 1.
    if (!(S1 > 0)) S1 = 1;
    float points = (S2 * 350 / S1 + 200 + 3 * static_cast<float>(kicks) + 10 * static_cast<float>(punches)) * 0.5f;
    if (lost) points /= 5;
    if (quickFight) points *= 0.5f;
    return points;
}

namespace {
// The table entry for a total strength; beyond the table (no fighter of the game's ranges gets
// there) the last entry, and a strength of 0 or less the first.
int PrizeIndex(float S1) {
    // Written as a negated comparison so that a NaN strength also ends up at the first entry.
    if (!(S1 > 0)) return 0;
    // The quotient is limited while still a float, because converting a float that is too large
    // for an int is undefined. A strength of 1000 gives 2.6 and so entry 2.
    return std::min(static_cast<int>(std::min(S1 / kPrizeStep, 1e6f)), kPrizeEntries - 1);
}
}  // namespace

// A strength of 1000 gives entry 2, so 150, or 75 for a tournament. Halving is integer division:
// 125 becomes 62. CalcGoldPrice builds the same figures through its own table, so a change to the
// formula has to be made in both places.
int WinBoard::CompletionPrize(float S1, bool tournament) {
    const int entry = 100 + 25 * PrizeIndex(S1);
    return tournament ? entry / 2 : entry;
}

std::string WinBoard::SafeCountryCode(const std::string& code) {
    // The length has to be exactly two and the letters upper case, so "us" and "USA" both become
    // "XX". The size test comes first, which keeps the index reads in range for an empty string.
    if (code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z') return code;
    return "XX";
}

// Runs the whole settlement in a fixed order: buttons, result, mode progress, fighter counter,
// then the coroutine. The result text has to be set before the coroutine starts, since the Silver
// calculation reads "LOSER" back from it.
void WinBoard::Start() {
    mode_ = ReadGameMode(world());
    GameObject* logic = GameLogicGO.get();
    // Without a logic object or an Ending the fight counts as not won by the player, unless the
    // points decide it below.
    Ending* ending = logic ? logic->GetComponent<Ending>() : nullptr;
    const bool playerWon = ending && ending->Player1WinsBool;

    const bool ladder = FindLadderRoute(mode_) != nullptr;
    if (mode_ == "Career") {
        // A career fight offers one button: leaving after a win, a rematch after a defeat.
        Show(QuitGO, playerWon);
        Show(RematchGO, !playerWon);
    } else if (mode_ == "QuickFight") {
        Show(QuitGO, false);
        Show(RematchGO, true);
    } else if (mode_ == "Multiplayer") {
        Show(QuitGO, true);
        Show(RematchGO, false);
        // The board has counted the loss already.
        if (GameObject* quit = QuitGO.get())
            if (LoadLevel* loader = quit->GetComponent<LoadLevel>()) loader->DoNotCalcLooseBool = true;
    } else if (ladder) {
        Show(QuitGO, true);
        Show(RematchGO, false);
    }

    // The payouts and the progress of this fight are stored together or not at all.
    StoreGroup group(world());
    if (mode_ == "Multiplayer") {
        MultiplayerBool = true;
        ShowFlags();
    }
    // On a decision the point totals replace the flag from Ending, and equal totals count as a
    // win. YouWonByPointsBool is set here because the mission check later tests it.
    if (WinningByPointsBool) {
        won_ = Player1_WinningByPoints >= Player2_WinningByPoints;
        YouWonByPointsBool = won_;
    } else {
        won_ = playerWon;
    }
    SetText(VictoryLooseText, won_ ? "WINNER" : "LOSER");
    // The word is written now but stays hidden until the totals step of ShowWinBoard shows it.
    if (Text* t = VictoryLooseText.get()) t->gameObject()->SetActive(false);
    if (won_) {
        // Outside multiplayer this call returns at once, and CheckGameMode does nothing for modes
        // that are neither career nor a ladder, so both can be called for any win.
        WonMultiplayer();
        CheckGameMode();
    } else {
        LooseMultiplayer();
        // A lost ladder fight ends the run: the next visit starts a new one.
        if (ladder) ChallengeHandleLoose();
    }
    if (!WinningByPointsBool) PerFighterCounter(won_);
    // Its first step runs now, inside the group: the missions and the Silver.
    StartCoroutine(ShowWinBoard(), "ShowWinBoard");
    // Has to stay after StartCoroutine, otherwise the mission rewards and the Silver would fall
    // outside the group.
    group.Commit();
}

void WinBoard::ShowFlags() {
    // The two old images make way for the flags, which are loaded and shown below.
    Show(OldImage1, false);
    Show(OldImage2, false);
    auto& saves = world().Get<SaveStore>();
    auto& resources = world().Get<Resources>();
    // Pairs each flag image with the store address of its country code, so both sides go through
    // the same loading path.
    const std::pair<Ref<Image>*, const char*> flags[] = {{&Player1Flag, "My_Multiplayer_Fighter.txt?tag=CountryCode"},
                                                        {&Player2Flag, "MultiplayerOpponent.txt?tag=CountryCode"}};
    for (const auto& [flag, address] : flags) {
        // Another player's record names the sprite: only a two-letter code reaches the resources.
        const std::string code = SafeCountryCode(saves.Exists(address) ? saves.LoadString(address) : "");
        if (Image* image = flag->get()) {
            image->sprite = resources.Load<Sprite>("RealFlags/" + code);
            image->gameObject()->SetActive(true);
        }
    }
}

// Settles counts, missions and Silver first, then reveals punches, kicks, totals and points, one
// step per wait. Everything before the first co_await belongs to the store group opened in Start,
// so stored values must not move below it.
Sequence WinBoard::ShowWinBoard() {
    time().targetFrameRate = 30;
    for (int i = 0; i < 2; ++i) {
        GameObject* fighter = (i == 0 ? Player1 : Player2).get();
        InputScript* input = fighter ? fighter->GetComponent<InputScript>() : nullptr;
        // A fighter without an InputScript keeps zero counts, and its rates show as "-".
        if (!input) continue;
        // The thrown count is raised to at least 0 before it serves as the upper bound of the
        // clamp below, as std::clamp needs its low bound not to exceed its high one. Landed never
        // exceeds thrown, so a rate stays within 100%.
        punchesThrown_[i] = std::max(input->TotalPunchesStarted, 0);
        kicksThrown_[i] = std::max(input->TotalKicksStarted, 0);
        punches_[i] = std::clamp(input->TotalPunches, 0, punchesThrown_[i]);
        kicks_[i] = std::clamp(input->TotalKicks, 0, kicksThrown_[i]);
    }
    // MissionMet compares these two fields, so they have to be filled before the mission check.
    Player1TotalPunches = punches_[0];
    Player2TotalPunches = punches_[1];
    MissionSystem_Mirtel();

    GameObject* logic = GameLogicGO.get();
    SpawnScript* spawn = logic ? logic->GetComponent<SpawnScript>() : nullptr;
    GameObject* p1 = Player1.get();
    InputScript* input1 = p1 ? p1->GetComponent<InputScript>() : nullptr;
    TotalPointsF = SilverPoints(spawn ? spawn->TotalStrengthP1 : 0, spawn ? spawn->TotalStrengthP2 : 0,
                                input1 ? input1->TotalKicks : 0, input1 ? input1->TotalPunches : 0,
                                VictoryLooseText && VictoryLooseText->text == "LOSER", mode_ == "QuickFight");
    auto& prefs = world().Get<PrefsStore>();
    // An infinite or NaN amount pays 0, since converting it to an int would be undefined. The
    // fraction is cut off: 390.5 pays 390.
    const int silver = std::isfinite(TotalPointsF) ? static_cast<int>(TotalPointsF) : 0;
    prefs.SetInt("Silver", prefs.GetInt("Silver") + silver);
    // Stores this fight's amount alone, next to the running total in "Silver".
    prefs.SetInt("ShowCoins", silver);
    co_await Wait(kStepSeconds);

    const Ref<Text>* punchTexts[2][3] = {{&TotalPunchesPlayer1, &TotalPunchesStartedPlayer1, &PunchPercentagePlayer1},
                                         {&TotalPunchesPlayer2, &TotalPunchesStartedPlayer2, &PunchPercentagePlayer2}};
    for (int i = 0; i < 2; ++i) {
        // A zero count leaves the text as the scene has it, unlike the kicks and totals steps,
        // which write a 0.
        if (punches_[i] != 0) SetText(*punchTexts[i][0], std::to_string(punches_[i]));
        if (punchesThrown_[i] != 0) SetText(*punchTexts[i][1], std::to_string(punchesThrown_[i]));
        SetText(*punchTexts[i][2], Rate(punches_[i], punchesThrown_[i]));
    }
    co_await Wait(kStepSeconds);

    const Ref<Text>* kickTexts[2][3] = {{&TotalKicksPlayer1, &TotalKicksStartedPlayer1, &KicksPercentagePlayer1},
                                        {&TotalKicksPlayer2, &TotalKicksStartedPlayer2, &KicksPercentagePlayer2}};
    for (int i = 0; i < 2; ++i) {
        SetText(*kickTexts[i][0], std::to_string(kicks_[i]));
        SetText(*kickTexts[i][1], std::to_string(kicksThrown_[i]));
        SetText(*kickTexts[i][2], Rate(kicks_[i], kicksThrown_[i]));
    }
    co_await Wait(kStepSeconds);

    const Ref<Text>* totalTexts[2][3] = {
        {&TotalStrikesPlayer1, &TotalStrikesStartedPlayer1, &TotalStrikesPercentagePlayer1},
        {&TotalStrikesPlayer2, &TotalStrikesStartedPlayer2, &TotalStrikesPercentagePlayer2}};
    for (int i = 0; i < 2; ++i) {
        const int landed = punches_[i] + kicks_[i];
        const int thrown = punchesThrown_[i] + kicksThrown_[i];
        SetText(*totalTexts[i][0], std::to_string(landed));
        SetText(*totalTexts[i][1], std::to_string(thrown));
        SetText(*totalTexts[i][2], Rate(landed, thrown));
    }
    if (Text* t = VictoryLooseText.get()) t->gameObject()->SetActive(true);
    co_await Wait(kStepSeconds);

    // After a completion prize CalcGoldPrice has hidden this text, so there is nothing to fill in.
    if (!You_Won_Gold) SetText(TotalPointsText, FormatFixed0(TotalPointsF));
}

// Looks up the prize by the player's total strength, adds it to the stored Gold and swaps the
// points text for the gold display. Each call pays again, so it must run once per completed
// ladder. TournamentGoldBool has to be set beforehand, because it decides the halving.
void WinBoard::CalcGoldPrice() {
    GameObject* logic = GameLogicGO.get();
    SpawnScript* spawn = logic ? logic->GetComponent<SpawnScript>() : nullptr;
    const float S1 = spawn ? spawn->TotalStrengthP1 : 0;
    const int index = PrizeIndex(S1);
    Debug().Log(std::to_string(index));
    // Cleared first so that a repeated call or values from the scene don't shift the table; it
    // always ends up as 100, 125 and so on to 1075, which keeps the index from PrizeIndex in
    // range.
    Gold.clear();
    for (int k = 0; k < kPrizeEntries; ++k) Gold.push_back(100 + 25 * k);
    int prize = Gold[static_cast<std::size_t>(index)];
    if (TournamentGoldBool) prize /= 2;
    auto& prefs = world().Get<PrefsStore>();
    prefs.SetInt("Gold", prefs.GetInt("Gold") + prize);
    SetText(TotalGoldText, std::to_string(prize));
    SetText(GoldText, std::to_string(prize));
    if (Text* t = TotalGoldText.get()) t->gameObject()->SetActive(true);
    Show(ChallengeBorderGO, true);
    Show(GoldIcon, true);
    if (Text* t = TotalPointsText.get()) t->gameObject()->SetActive(false);
    // Tells the last step of ShowWinBoard to leave the points text alone.
    You_Won_Gold = true;
}

void WinBoard::CashSoundFunc() {
    if (AudioSource* source = GetComponent<AudioSource>())
        if (AudioClip* clip = CashSound.get()) source->PlayOneShot(clip);
}

// Started by MissionCheck for each rewarded mission, it takes the reward border away after a
// second and a half.
Sequence WinBoard::DelayHide() {
    co_await Wait(1.5f);
    Show(MissionBorderGO, false);
}

MMA_COMPONENT(WinBoard, "WinBoard")
    .Method("CalcGoldPrice", &WinBoard::CalcGoldPrice)
    .Method("CheckGameMode", &WinBoard::CheckGameMode)
    .Method("WonMultiplayer", &WinBoard::WonMultiplayer)
    .Method("LooseMultiplayer", &WinBoard::LooseMultiplayer)
    .Method("RewardOFMultiplayer", &WinBoard::RewardOFMultiplayer)
    .Method("HandleLooseAfterFight", &WinBoard::HandleLooseAfterFight)
    .Method("ChallengeHandleLoose", &WinBoard::ChallengeHandleLoose)
    .Method("MissionSystem_Mirtel", &WinBoard::MissionSystem_Mirtel)
    .Method("CashSoundFunc", &WinBoard::CashSoundFunc);

}  // namespace mma

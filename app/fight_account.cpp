/*
 * Turns the state of the running game into timestamped text lines by comparing it with what
 * earlier frames showed. LateUpdate notices a new scene name and calls EnterScene, which reports
 * the payout of a fight just left and, for a new fight, looks up the objects to watch and clears
 * the remembered state. FightFrame and Grappling then report when a remembered value changes and
 * store the new one. Every line goes out through Say. Objects the lookup did not find are skipped.
 */
#include "app/fight_account.h"

#include <cmath>
#include <cstdio>

#include "fight/ground/tackle.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(FightAccount, "FightAccount");

namespace {
constexpr const char* kFightScene = "Zorvat_GameScene";
// This KO value marks a reaction of the winner, so FightFrame must not take it for a fall.
constexpr int kWinnersReaction = 100;

// Cuts the text at 255 characters, since snprintf keeps one of the 256 bytes for the terminator.
// The values travel as C varargs, so a std::string has to be passed as its c_str().
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}
}  // namespace

// The object has to outlive the fight scene: EnterScene works out the payout in the scene that
// follows, from the amounts remembered at the fight's start.
void FightAccount::Awake() { world().DontDestroyOnLoad(gameObject()); }

void FightAccount::Say(const std::string& line) {
    // The time is padded to seven places so that the lines stay aligned: 12.34 seconds gives "[
    // 12.3s] ".
    const std::string stamped = Format("[%7.1fs] ", time().unscaledTimeAsDouble()) + line;
    if (Sink) Sink(stamped);
}

void FightAccount::EnterScene(const std::string& name) {
    auto& prefs = world().Get<PrefsStore>();
    // scene_ still names the scene being left, so this must come before it is overwritten. Silver
    // going from 500 to 650 prints "Silver +150 (now 650)".
    if (scene_ == kFightScene) {
        const int silver = prefs.GetInt("Silver"), gold = prefs.GetInt("Gold");
        Say(Format("payout: Silver %+d (now %d), Gold %+d (now %d)", silver - silverAtStart_, silver,
                   gold - goldAtStart_, gold));
    }
    scene_ = name;
    Say("scene: " + name);
    if (name != kFightScene) return;
    silverAtStart_ = prefs.GetInt("Silver");
    goldAtStart_ = prefs.GetInt("Gold");
    Say("fight: " + prefs.GetString("Player1") + " against " + prefs.GetString("Player2"));
    clock_ = Ref<RoundTimer>(world().FindObjectOfType<RoundTimer>(true));
    ending_ = Ref<Ending>(world().FindObjectOfType<Ending>(true));
    // A set board_ implies that ending_ was found; FightFrame relies on this when it reads the
    // result through ending_.
    board_ = ending_ ? ending_->WinboardGO : Ref<GameObject>();
    const char* names[2] = {"Player1", "Player2"};
    for (int i = 0; i < 2; ++i) {
        GameObject* f = world().Find(names[i]);
        health_[i] = Ref<HealthScript>(f ? f->GetComponent<HealthScript>() : nullptr);
        anim_[i] = Ref<Animator>(f ? f->GetComponent<Animator>() : nullptr);
        falls_[i] = 0;
        wasDown_[i] = false;
    }
    contest_ = Ref<CornerMiniGame>(world().FindObjectOfType<CornerMiniGame>(true));
    GameObject* me = world().Find("Player1");
    Tackle* tackle = me ? me->GetComponent<Tackle>() : nullptr;
    groundBars_[0] = tackle ? tackle->Activ_Ground_Bar : Ref<GameObject>();
    groundBars_[1] = tackle ? tackle->Passiv_Ground_Bar : Ref<GameObject>();
    contestKind_ = 0;
    groundRow_ = -1;
    round_ = 0;
    lastClockMark_ = -1;
    decided_ = false;
    boardTime_ = -1;
}

std::string FightAccount::State() const {
    std::string out;
    const char* who[2] = {"you", "opponent"};
    for (int i = 0; i < 2; ++i) {
        if (!health_[i]) continue;
        out += Format("%s%s life %.0f stamina %.0f", i ? " | " : "", who[i], health_[i]->life, health_[i]->energy);
    }
    if (health_[0] && health_[1]) {
        const Vector3 a = health_[0]->transform()->position(), b = health_[1]->transform()->position();
        // Distance over the floor, height left out: 3 m apart in x and 4 m in z reads as 5.0 m.
        out += Format(" | %.1f m apart", std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)));
    }
    return out;
}

void FightAccount::LateUpdate() {
    const std::string& name = world().activeScene().name();
    if (name != scene_) EnterScene(name);
    if (name == kFightScene) FightFrame();
}

void FightAccount::FightFrame() {
    if (clock_ && clock_->enabled) {
        if (clock_->RoundsInt1 != round_) {
            round_ = clock_->RoundsInt1;
            // Forgetting the mark lets a round's first frame print the round line alone; clock
            // lines start with the next mark crossed.
            lastClockMark_ = -1;
            Say(Format("round %d: %s", round_, State().c_str()));
        }
        const int left = clock_->TimeInt * 60 + static_cast<int>(clock_->timer);
        // Whole steps of ClockEvery left in the round. With 30, 2:30 is 150 seconds and mark 5,
        // while 2:29 is 149 seconds and mark 4, so the line prints at 2:29.
        const int mark = static_cast<int>(left / ClockEvery);
        if (lastClockMark_ >= 0 && mark != lastClockMark_)
            Say(Format("round %d %d:%02d  %s", round_, left / 60, left % 60, State().c_str()));
        lastClockMark_ = mark;
    }
    const char* who[2] = {"you", "the opponent"};
    // A knockout fall, once: the replay shows it again, and the winner's reaction (100) uses the
    // same parameter.
    for (int i = 0; i < 2; ++i) {
        const int ko = anim_[i] ? anim_[i]->GetInteger("KO") : 0;
        const bool down = ko != 0 && ko != kWinnersReaction;
        // The && chain reaches falls_ only on the frame a fall begins, so it counts falls rather
        // than frames, and just the first one of each fighter prints.
        if (down && !wasDown_[i] && falls_[i]++ == 0) Say(Format("knockdown: %s down", who[i]));
        wasDown_[i] = down;
    }
    Grappling();
    // Grappling has already run with decided_ still false, so ground play ending in this same
    // frame is reported; once the board is up, its end passes silently.
    if (!decided_ && board_ && board_->activeInHierarchy()) {
        decided_ = true;
        // The order decides when several flags are set: submission comes before both knockouts,
        // and points are what remains.
        const char* how = ending_->WinnerBySubmission ? "submission"
                          : ending_->TKO_Bool         ? "technical knockout"
                          : ending_->KO_Bool          ? "knockout"
                                                      : "decision on points";
        Say(Format("results board: %s by %s; %s", ending_->Player1WinsBool ? "you win" : "you lose", how,
                   State().c_str()));
    }
}

// The tap contests as they start, and ground play as the player's ground buttons come and go.
void FightAccount::Grappling() {
    // Indexed by the kind found below. Entry 0 means no contest and must not reach Say, which
    // cannot build a string from null.
    static constexpr const char* kContests[] = {
        nullptr,
        "takedown: you shoot, tap to take him down",
        "takedown: the opponent shoots, tap to stop it",
        "clinch: you tie him up, tap to win it",
        "clinch: the opponent ties you up, tap to win it",
        "submission: you lock a hold, tap to finish it",
        "submission: the opponent locks a hold, tap to escape",
        "ground: the opponent tries a reversal, tap to stay on top",
        "ground: you try a reversal, tap to get up"};
    int kind = 0;
    if (const CornerMiniGame* c = contest_.get(); c && c->gameObject()->activeInHierarchy()) {
        // The first flag that holds names the contest, so the order matters if more than one is
        // set.
        kind = c->PlayerTackleDown           ? 1
               : c->AI_TackleDownBool        ? 2
               : c->Clich_Stay_Event         ? (c->Player1_Started_Clinch ? 3 : 4)
               : c->Player1_DMG_MiniGame     ? 5
               : c->Player2_DMG_MiniGame     ? 6
               : c->PlayerGetTackledContinue ? 7
               : c->PlayerPlayer_On_Ground   ? 8
                                             : 0;
    }
    if (kind != 0 && kind != contestKind_) Say(kContests[kind]);
    // Stored even when it is 0, so that a later contest of the same kind is announced again.
    contestKind_ = kind;
    const int row = groundBars_[0] && groundBars_[0]->activeInHierarchy()   ? 0
                    : groundBars_[1] && groundBars_[1]->activeInHierarchy() ? 1
                                                                            : -1;
    // Going straight from on top to underneath prints the new position without an "over" line
    // between.
    if (row != groundRow_) {
        if (row >= 0) Say(Format("ground: %s; %s", row == 0 ? "you on top" : "you underneath", State().c_str()));
        else if (!decided_) Say(Format("ground play over; %s", State().c_str()));
    }
    groundRow_ = row;
}

}  // namespace mma

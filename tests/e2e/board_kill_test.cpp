// Killed without warning while quick fights run and their boards pay: on restart the stores hold
// the money of every fight whose board was done, and never one currency of a payout without the
// other. The second test kills at every moment of the boards' grouped writes in turn.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "fight/ending/win_board.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/core/resources.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_database.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

constexpr int kFights = 3;
constexpr int kKills = 12;
using Money = std::pair<int, int>;  // Silver, Gold

// Plays quick fights from the menu on the folder; after each board is left, writes the stored
// money to the pipe. Never returns.
[[noreturn]] void PlayFights(const std::filesystem::path& folder, int out) {
    {
        World world(test::TestSettings(folder));
        GameObject* go = world.CreateGameObject("Autopilot");
        auto* pilot = go->AddComponent<Autopilot>();
        pilot->HurryRounds = true;
        pilot->FightsToPlay = kFights;
        world.LoadScene("MainMenu");
        world.ApplyPendingLoad();
        auto& prefs = world.Get<PrefsStore>();
        bool inFight = false;
        for (long i = 0; i < 60L * 60 * 60; ++i) {
            world.Step(1.0f / 60);
            const bool fight = world.activeScene().name() == kFightSceneName;
            if (inFight && !fight) {
                const std::string line =
                    std::to_string(prefs.GetInt("Silver")) + " " + std::to_string(prefs.GetInt("Gold")) + "\n";
                if (write(out, line.data(), line.size()) < 0) break;
            }
            inFight = fight;
            if (pilot->fightsStarted() >= kFights && !fight) break;
        }
    }
    _exit(0);
}

struct ChildRun {
    std::vector<Money> reported;
    bool finished = false;
};

// A child playing on the folder, killed after `kill` (or let finish when negative).
ChildRun PlayInChild(const std::filesystem::path& folder, std::chrono::microseconds kill) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PlayFights(folder, fds[1]);
    }
    close(fds[1]);
    if (kill.count() >= 0) {
        std::this_thread::sleep_for(kill);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ChildRun run;
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int s = 0, g = 0, used = 0;
    for (const char* p = text.c_str(); std::sscanf(p, "%d %d\n%n", &s, &g, &used) == 2; p += used)
        run.reported.emplace_back(s, g);
    return run;
}

TEST(BoardKillTest, AKillDuringTheBoardsWritesLosesNoFinishedPayoutAndSplitsNone) {
    // The uncut run: with the fixed seed every run pays the same amounts in the same order.
    test::TempFolder reference;
    const auto started = std::chrono::steady_clock::now();
    const ChildRun whole = PlayInChild(reference.path(), std::chrono::microseconds(-1));
    const auto duration = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(whole.finished);
    ASSERT_EQ(whole.reported.size(), static_cast<std::size_t>(kFights));
    std::set<Money> possible = {{0, 0}};
    for (const Money& m : whole.reported) {
        EXPECT_GT(m.first, 0) << "every board pays Silver";
        possible.insert(m);
    }

    std::mt19937 random(20261227);
    std::uniform_int_distribution<long> instant(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    int cutAfterAPayout = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE(k);
        test::TempFolder data;
        const ChildRun cut = PlayInChild(data.path(), std::chrono::microseconds(instant(random)));
        World world(test::TestSettings(data.path()));
        auto& prefs = world.Get<PrefsStore>();
        const Money stored{prefs.GetInt("Silver"), prefs.GetInt("Gold")};
        EXPECT_TRUE(possible.count(stored)) << "Silver " << stored.first << " Gold " << stored.second
                                            << " is no whole payout";
        if (!cut.reported.empty()) {
            ++cutAfterAPayout;
            EXPECT_GE(stored.first, cut.reported.back().first) << "a finished payout was lost";
        }
    }
    EXPECT_GT(cutAfterAPayout, 0) << "some kills came after a board had paid";
}

// ---- kills aimed at the boards' writes ----

constexpr int kAimedFights = 3;
const std::string kOwnFighter = "My_LW_Fighter";

// Everything a board writes (the currencies, the fighter's finish counters, the missions), as text.
std::string BoardRecords(World& world) {
    auto& prefs = world.Get<PrefsStore>();
    auto& saves = world.Get<SaveStore>();
    std::string out;
    for (const char* key : {"Silver", "Gold", "ShowCoins", "Boosts", "AbillityPoints"})
        out += std::string(key) + "=" + std::to_string(prefs.GetInt(key)) + " ";
    std::vector<std::string> values = {"WINS" + kOwnFighter, "LOOSES" + kOwnFighter};
    for (const std::string& mission : world.Get<Resources>().Names("Missions"))
        values.push_back("MissionName.txt?tag=" + mission);
    for (const std::string& v : values)
        out += v + "=" + (saves.Exists(v) ? std::to_string(saves.LoadInt(v)) : "-") + " ";
    return out;
}

// The child's view of the moments inside the groups of writes.
struct AimedChild {
    World* world = nullptr;
    Autopilot* pilot = nullptr;
    int out = -1;
    int killAt = -1;  // the moment to die at, counted over the run; never when negative
    int moments = 0;
    int lastBoard = 0;
};
AimedChild aimed;

void Report(const std::string& line) {
    if (write(aimed.out, line.data(), line.size()) < 0) _exit(3);
}

// A moment inside a group while a results board is up: announced, and the process dies at the
// one it was told. The board's own group is the only one that runs while it shows.
void OnGroupPoint(StoreDatabase::GroupPoint point) {
    WinBoard* board = aimed.world->FindObjectOfType<WinBoard>();
    if (!board || !board->gameObject()->activeInHierarchy()) return;
    const int boardNumber = aimed.pilot->fightsStarted();
    if (boardNumber != aimed.lastBoard) {
        aimed.lastBoard = boardNumber;
        // No write of this board has run yet: what a kill from here to its commit must leave.
        Report("before " + std::to_string(boardNumber) + " " + BoardRecords(*aimed.world) + "\n");
    }
    if (++aimed.moments == aimed.killAt) raise(SIGKILL);
    const char* kind = point == StoreDatabase::GroupPoint::Write    ? "write"
                       : point == StoreDatabase::GroupPoint::Commit ? "commit"
                                                                    : "committed";
    Report("moment " + std::to_string(aimed.moments) + " " + kind + " " + std::to_string(boardNumber) + "\n");
    if (point == StoreDatabase::GroupPoint::Committed)
        Report("after " + std::to_string(boardNumber) + " " + BoardRecords(*aimed.world) + "\n");
}

// Whole-length quick fights with the player's own fighter, trained after the first (so it loses,
// then wins on the ground, then on points), dying at moment `killAt` of the boards' groups.
// Never returns.
[[noreturn]] void PlayAimed(const std::filesystem::path& folder, int out, int killAt) {
    {
        World world(test::TestSettings(folder));
        GameObject* go = world.CreateGameObject("Autopilot");
        auto* pilot = go->AddComponent<Autopilot>();
        pilot->FightsToPlay = kAimedFights;
        aimed = {&world, pilot, out, killAt};
        StoreDatabase::groupPointHook = &OnGroupPoint;
        world.LoadScene("Intro");
        world.ApplyPendingLoad();
        auto& prefs = world.Get<PrefsStore>();
        bool chosen = false, inFight = false;
        int boards = 0;
        for (long i = 0; i < 60L * 60 * 60; ++i) {
            world.Step(1.0f / 60);
            const std::string& scene = world.activeScene().name();
            if (!chosen && scene == "MainMenu") {
                prefs.SetString("Player1", kOwnFighter);
                chosen = true;
            }
            const bool fight = scene == kFightSceneName;
            if (inFight && !fight && ++boards == 1)
                for (const char* attribute : {"Health", "Power", "Speed", "Stamina", "Defense"})
                    world.Get<SaveStore>().SaveFloat(kOwnFighter + ".txt?tag=" + attribute, 1000);
            // Hurried rounds: the last fight goes to a decision, which a mission pays for.
            if (boards == 2) pilot->HurryRounds = true;
            inFight = fight;
            if (boards >= kAimedFights) break;
        }
        StoreDatabase::groupPointHook = nullptr;
    }
    _exit(0);
}

struct AimedRun {
    bool finished = false;  // exited by itself
    bool killed = false;    // died of SIGKILL
    std::vector<std::pair<std::string, int>> moments;  // kind, board
    std::map<int, std::string> before, after;          // a board's records before and after its group
};

AimedRun PlayAimedInChild(const std::filesystem::path& folder, int killAt) {
    AimedRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PlayAimed(folder, fds[1], killAt);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what;
        int number = 0, board = 0;
        words >> what;
        if (what == "moment") {
            std::string kind;
            words >> number >> kind >> board;
            run.moments.emplace_back(kind, board);
        } else if (what == "before" || what == "after") {
            words >> board;
            std::string records;
            std::getline(words, records);
            (what == "before" ? run.before : run.after)[board] = records.substr(1);
        }
    }
    return run;
}

TEST(BoardKillTest, AKillAtAnyMomentOfTheBoardsWritesKeepsEveryEarlierBoardAndNothingOfItsOwn) {
    // The uncut run names the moments and the records around each board; the fixed seed makes
    // every run the same up to its kill.
    test::TempFolder reference;
    const AimedRun whole = PlayAimedInChild(reference.path(), -1);
    ASSERT_TRUE(whole.finished);
    ASSERT_EQ(whole.after.size(), static_cast<std::size_t>(kAimedFights)) << "every board stored its group";
    for (int b = 1; b <= kAimedFights; ++b) {
        SCOPED_TRACE(b);
        EXPECT_NE(whole.before.at(b), whole.after.at(b)) << "the board wrote something";
        if (b > 1) {
            EXPECT_EQ(whole.before.at(b), whole.after.at(b - 1)) << "nothing else writes these between boards";
        }
    }
    EXPECT_NE(whole.after.at(1).find("LOOSES" + kOwnFighter + "=1"), std::string::npos) << whole.after.at(1);
    EXPECT_NE(whole.after.at(kAimedFights).find("WINS" + kOwnFighter + "="), std::string::npos);
    ASSERT_GT(whole.moments.size(), static_cast<std::size_t>(3 * kAimedFights));
    for (int b = 1; b <= kAimedFights; ++b) {
        int commits = 0;
        for (const auto& [kind, board] : whole.moments) commits += board == b && kind == "commit";
        EXPECT_EQ(commits, 1) << "board " << b << " stores everything in one group";
    }

    for (std::size_t k = 1; k <= whole.moments.size(); ++k) {
        const auto& [kind, board] = whole.moments[k - 1];
        SCOPED_TRACE("killed at moment " + std::to_string(k) + " (" + kind + " of board " + std::to_string(board) +
                     ")");
        test::TempFolder data;
        const AimedRun cut = PlayAimedInChild(data.path(), static_cast<int>(k));
        ASSERT_TRUE(cut.killed) << "the child died at that moment";
        World world(test::TestSettings(data.path()));
        // Before its commit the board has stored nothing; once committed, all of it.
        EXPECT_EQ(BoardRecords(world), kind == "committed" ? whole.after.at(board) : whole.before.at(board));
    }
}

}  // namespace
}  // namespace mma
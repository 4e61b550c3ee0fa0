// Killed without warning while quick fights run and their boards pay: on restart the stores hold
// the money of every fight whose board was done, and never one currency of a payout without the
// other.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/store/prefs_store.h"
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

}  // namespace
}  // namespace mma

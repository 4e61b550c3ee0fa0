// A process killed in the middle of a burst of writes: every completed write is there after the
// restart, and the write in progress is either wholly there or not at all.
#include <csignal>
#include <cstdint>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::StoreTest;

namespace {

// One report per completed write: which write of the burst, and its round number.
struct Report {
    std::int32_t serial;
    std::int32_t step;
};

constexpr int kSteps = 5;

// Large enough to span several pages, and different in length and content for each serial.
std::string BigText(int serial) {
    std::string text = "begin:" + std::to_string(serial) + ":";
    text.resize(3000 + static_cast<std::size_t>(serial % 7) * 2000, static_cast<char>('a' + serial % 26));
    return text + ":end:" + std::to_string(serial);
}

// The child: writes forever, reporting each write once it has returned.
[[noreturn]] void WriteUntilKilled(const Settings& settings, int firstSerial, int reportFd) {
    World world(settings);
    auto& prefs = world.Get<PrefsStore>();
    auto& plain = world.Get<PlainPrefs>();
    auto& saves = world.Get<SaveStore>();
    if (!saves.readable()) _exit(2);
    for (int serial = firstSerial;; ++serial) {
        for (int step = 0; step < kSteps; ++step) {
            bool ok = false;
            switch (step) {
                case 0: ok = prefs.SetInt("Counter", serial); break;
                case 1: ok = plain.SetInt("Counter", serial); break;
                case 2: ok = saves.SaveInt("Burst.txt?tag=Counter" + std::to_string(serial % 40), serial); break;
                case 3: ok = saves.SaveString("Burst.txt?tag=Text", BigText(serial)); break;
                case 4: ok = prefs.SetString("Text", BigText(serial)); break;
            }
            if (!ok) _exit(3);
            Report report{serial, step};
            if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
        }
    }
}

}  // namespace

TEST_F(StoreTest, AKilledProcessLosesNoCompletedWrite) {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CloseStores();  // the child must not share this process's connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int firstSerial = round * 100000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(nextSettings(), firstSerial, fds[1]);
        }
        close(fds[1]);

        // Let a different number of writes complete each round, then kill without warning.
        const int killAfter = 150 + round * 700;
        int reports = 0;
        Report last{-1, -1};
        Report report;
        while (reports < killAfter && read(fds[0], &report, sizeof report) == sizeof report) {
            last = report;
            ++reports;
        }
        kill(child, SIGKILL);
        // Reports already in the pipe were completed writes too.
        while (read(fds[0], &report, sizeof report) == sizeof report) {
            last = report;
            ++reports;
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        ASSERT_GE(reports, killAfter);

        // Every write up to `last` completed; the one after it may or may not have.
        auto done = [&](int serial, int step) {
            return serial < last.serial || (serial == last.serial && step <= last.step);
        };
        auto expectValue = [&](int stored, int step, const char* what) {
            bool newest = stored == last.serial + (done(last.serial, step) ? 0 : -1);
            bool inFlight = stored == last.serial + (done(last.serial, step) ? 1 : 0) &&
                            step == (last.step + 1) % kSteps;
            EXPECT_TRUE(newest || inFlight) << what << " holds " << stored << ", last report " << last.serial << "/"
                                            << last.step;
        };

        Reopen();
        ASSERT_EQ(database().status(), StoreStatus::Ready);
        expectValue(prefs().GetInt("Counter", -1), 0, "PrefsStore Counter");
        expectValue(plain().GetInt("Counter", -1), 1, "PlainPrefs Counter");
        // Counters go round 40 tags: each holds the latest serial that wrote it, and the tag after the
        // newest may hold the write in flight or its value from 40 serials before.
        const int newestCounter = done(last.serial, 2) ? last.serial : last.serial - 1;
        auto counter = [&](int serial) { return saves().LoadInt("Burst.txt?tag=Counter" + std::to_string(serial % 40), -1); };
        for (int serial = newestCounter; serial > newestCounter - 39 && serial >= firstSerial; --serial)
            EXPECT_EQ(counter(serial), serial) << "last report " << last.serial << "/" << last.step;
        int next = counter(newestCounter + 1);
        bool inFlight = (last.step + 1) % kSteps == 2;
        EXPECT_TRUE(next == newestCounter + 1 - 40 || (inFlight && next == newestCounter + 1) ||
                    (newestCounter + 1 - 40 < firstSerial && next < firstSerial))
            << "the counter after the newest holds " << next;
        // Texts are whole: exactly the text of a serial that was written.
        std::string text = saves().LoadString("Burst.txt?tag=Text");
        ASSERT_GT(text.size(), 6u);
        expectValue(std::stoi(text.substr(6)), 3, "SaveStore Text");
        EXPECT_EQ(text, BigText(std::stoi(text.substr(6))));
        std::string secret = prefs().GetString("Text");
        ASSERT_GT(secret.size(), 6u);
        expectValue(std::stoi(secret.substr(6)), 4, "PrefsStore Text");
        EXPECT_EQ(secret, BigText(std::stoi(secret.substr(6))));
        EXPECT_FALSE(world().Debug().Contains("failed its check"));
    }
}

}  // namespace mma::store_test

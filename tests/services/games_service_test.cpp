/*
 * Drives the local games service through its world: signing in, sending reports and swapping in
 * another service. Requests are answered through callbacks that run as the world advances, so each
 * test makes its calls, moves world time on and only then looks at what came back. Tests that need
 * their own settings reopen the world with them first.
 */
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class GamesServiceTest : public test::WorldTest {
protected:
    // Replaces the whole settings map instead of adding to it; the new values count from the
    // Reopen on.
    void Open(std::map<std::string, std::string> values) {
        nextSettings().values = std::move(values);
        Reopen();
    }
    // Looked up again on each call, so it follows a Reopen or a UseGamesService in the middle of a
    // test.
    GamesService& games() { return GetGamesService(world()); }
    // Throws std::bad_cast when another service is installed, so use it only while the local one
    // is in place.
    LocalGamesService& local() { return dynamic_cast<LocalGamesService&>(games()); }
};

TEST_F(GamesServiceTest, SignInGivesTheLocalUserNamedByTheSettings) {
    Open({{"games.userName", "Zorvat"}, {"games.signInSeconds", "1"}});
    std::vector<bool> answers;
    games().Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(games().authenticated());
    EXPECT_EQ(games().userName(), "");
    // Sign-in is set to 1 second: nothing may arrive by 0.9, and 0.9 + 0.2 = 1.1 is past it.
    world().RunFor(0.9f);
    EXPECT_TRUE(answers.empty());
    world().RunFor(0.2f);
    // Comparing the whole list also shows that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(games().userName(), "Zorvat");
    ASSERT_NE(games().userImage(), nullptr);
    EXPECT_EQ(games().userImage()->width, 128);
}

TEST_F(GamesServiceTest, AFailedSignInLeavesTheUserOutAndReportsAreRefused) {
    Open({{"games.signIn", "failed"}});
    std::vector<std::string> answers;
    games().Authenticate([&](bool ok) { answers.push_back(ok ? "in" : "out"); });
    // The sign-in must be answered before the reports are made, or "out" would not be sure to come
    // first.
    world().RunFor(1);
    games().ReportProgress("ach_1", 100, [&](bool ok) { answers.push_back(ok ? "progress" : "no progress"); });
    games().ReportScore(2250, "board", [&](bool ok) { answers.push_back(ok ? "score" : "no score"); });
    world().Step(1.0f / 60);
    EXPECT_EQ(answers, (std::vector<std::string>{"out", "no progress", "no score"}));
    EXPECT_EQ(games().userImage(), nullptr);
    EXPECT_TRUE(local().achievements().empty());
    EXPECT_TRUE(local().scores().empty());
}

TEST_F(GamesServiceTest, ReportsAreKeptAndAnsweredInALaterFrame) {
    games().Authenticate(nullptr);
    world().RunFor(1);
    bool answered = false;
    // Takes the value of ok, so the later check proves success and not just that a reply came.
    games().ReportProgress("ach_1", 100, [&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    // A lower value after 100 must not bring the progress down.
    games().ReportProgress("ach_1", 40, nullptr);
    // NaN is no progress: ach_2 must not appear in the map at all.
    games().ReportProgress("ach_2", std::nan(""), nullptr);
    games().ReportScore(2250, "weighted", nullptr);
    games().ReportScore(10, "wins", nullptr);
    games().ShowLeaderboardUI();
    world().Step(1.0f / 60);
    EXPECT_TRUE(answered);
    EXPECT_EQ(local().achievements(), (std::map<std::string, double>{{"ach_1", 100}}));
    ASSERT_EQ(local().scores().size(), 2u);
    EXPECT_EQ(local().scores()[0].score, 2250);
    EXPECT_EQ(local().leaderboardScreens(), 1);
    games().SignOut();
    EXPECT_EQ(games().userName(), "");
}

class FakeGames : public GamesService {
public:
    void Authenticate(std::function<void(bool)> done) override { done(false); }
    bool authenticated() const override { return false; }
    void SignOut() override {}
    std::string userName() const override { return "fake"; }
    std::string userId() const override { return ""; }
    Texture* userImage() const override { return nullptr; }
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
};

TEST_F(GamesServiceTest, AFrontEndCanInstallItsOwnServiceAndPendingLocalRepliesAreDropped) {
    bool localAnswered = false;
    // No frame runs before the swap, so this request is still waiting when its service is
    // replaced.
    games().Authenticate([&](bool) { localAnswered = true; });
    UseGamesService(world(), std::make_unique<FakeGames>());
    EXPECT_EQ(games().userName(), "fake");
    world().RunFor(1);
    EXPECT_FALSE(localAnswered);
}

}  // namespace
}  // namespace mma

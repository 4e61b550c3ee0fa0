// Two whole quick fights in one world, from the main menu to the results and back, played by the
// autopilot through touches: the stores keep the paid Silver, and nothing of one fight is left
// running when the next scene comes.
#include <algorithm>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/fight_account.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/sequence/sequence.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class QuickFightTest : public test::WorldTest {
protected:
    void StartPilot(int fights) {
        GameObject* go = world().CreateGameObject("Autopilot");
        pilot = go->AddComponent<Autopilot>();
        pilot->FightsToPlay = fights;
        pilot->HurryRounds = true;
        go->AddComponent<FightAccount>()->Sink = [this](const std::string& line) { account.push_back(line); };
    }
    // Frames of 1/60 s until the condition holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world().Step(1.0f / 60);
        }
        return done();
    }
    bool InMenu() { return world().activeScene().name() == "MainMenu"; }
    bool InFight() { return world().activeScene().name() == kFightSceneName; }
    int Count(const std::string& what) {
        int n = 0;
        for (const auto& l : account) n += l.find(what) != std::string::npos;
        return n;
    }

    Autopilot* pilot = nullptr;
    std::vector<std::string> account;
};

TEST_F(QuickFightTest, TheMenusQuickFightWritesTheModeAndAStockPair) {
    LoadSceneNow("MainMenu");
    QuickFightStart* quick = world().Find("QuickFight")->GetComponent<QuickFightStart>();
    const std::vector<std::string> roster = StockRoster(world());
    ASSERT_GE(roster.size(), 2u);
    quick->StartQuickFight();
    EXPECT_EQ(ReadGameMode(world()), "QuickFight");
    auto& prefs = world().Get<PrefsStore>();
    const std::string p1 = prefs.GetString("Player1"), p2 = prefs.GetString("Player2");
    EXPECT_NE(std::find(roster.begin(), roster.end(), p1), roster.end()) << p1;
    EXPECT_NE(std::find(roster.begin(), roster.end(), p2), roster.end()) << p2;
    EXPECT_NE(p1, p2);
    ASSERT_TRUE(RunUntil([&] { return InFight(); }, 120));
    // A player's fighter named in "Player1" is kept for the next quick fight.
    LoadSceneNow("MainMenu");
    world().Find("QuickFight")->GetComponent<QuickFightStart>()->StartQuickFight();
    EXPECT_EQ(prefs.GetString("Player1"), p1);
    EXPECT_NE(prefs.GetString("Player2"), p1);
}

TEST_F(QuickFightTest, TwoWholeFightsFromTheMenuKeepTheMoneyAndLeaveNothingRunning) {
    StartPilot(2);
    LoadSceneNow("Intro");
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60 * 30)) << "the intro and the first start lead to the menu";
    world().Step(1.0f / 60);
    const std::size_t menuObjects = world().FindObjectsOfType<Component>(true).size();
    const std::size_t menuSequences = world().Get<SequenceScheduler>().RunningCount();
    auto& prefs = world().Get<PrefsStore>();
    int silverBefore = prefs.GetInt("Silver");
    for (int fight = 1; fight <= 2; ++fight) {
        SCOPED_TRACE(fight);
        ASSERT_TRUE(RunUntil([&] { return InFight(); }, 60 * 10)) << "the quick fight button loads the fight";
        ASSERT_TRUE(RunUntil([&] { return !InFight(); }, 60 * 60 * 20)) << "the fight ends and the board is left";
        ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60 * 10)) << "back to the main menu";
        const int silver = prefs.GetInt("Silver");
        EXPECT_GT(silver, silverBefore) << "the board paid Silver";
        silverBefore = silver;
        // Nothing of the fight survives it: the menu holds what it held before.
        world().Step(1.0f / 60);
        EXPECT_EQ(world().FindObjectsOfType<Component>(true).size(), menuObjects);
        EXPECT_EQ(world().Get<SequenceScheduler>().RunningCount(), menuSequences);
    }
    EXPECT_EQ(pilot->fightsStarted(), 2);
    EXPECT_EQ(Count("results board:"), 2);
    EXPECT_EQ(Count("payout: Silver +"), 2);
    // The money is in the stores, not only in this world: a restart reads it back.
    const int silver = prefs.GetInt("Silver");
    Reopen();
    EXPECT_EQ(world().Get<PrefsStore>().GetInt("Silver"), silver);
}

}  // namespace
}  // namespace mma

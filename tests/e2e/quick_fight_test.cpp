// Whole quick fights in one world, from the main menu to the results and back, played by the
// autopilot through touches: the stores keep the paid Silver and the fighter's finishes, and
// nothing of one fight is left running when the next scene comes.
#include <algorithm>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/fight_account.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/sequence/sequence.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class QuickFightTest : public test::WorldTest {
protected:
    void StartPilot(int fights, bool hurry = true) {
        GameObject* go = world().CreateGameObject("Autopilot");
        pilot = go->AddComponent<Autopilot>();
        pilot->FightsToPlay = fights;
        pilot->HurryRounds = hurry;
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

    // Lines of the account that contain `what`.
    std::vector<std::string> Lines(const std::string& what) {
        std::vector<std::string> out;
        for (const auto& l : account)
            if (l.find(what) != std::string::npos) out.push_back(l);
        return out;
    }
    // One fight from the menu to the menu.
    void PlayOneFight() {
        ASSERT_TRUE(RunUntil([&] { return InFight(); }, 60 * 10)) << "the quick fight button loads the fight";
        ASSERT_TRUE(RunUntil([&] { return !InFight(); }, 60 * 60 * 30)) << "the fight ends and the board is left";
        ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60 * 10)) << "back to the main menu";
    }
    int Stored(const std::string& value) {
        auto& saves = world().Get<SaveStore>();
        return saves.Exists(value) ? saves.LoadInt(value) : 0;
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
    // The rounds were hurried to decisions, and the stock fighter is not the player's own: no
    // finish counter for it.
    for (const char* counter : {"WINS", "LOOSES"})
        EXPECT_FALSE(world().Get<SaveStore>().Exists(counter + prefs.GetString("Player1"))) << counter;
    // The money is in the stores, not only in this world: a restart reads it back.
    const int silver = prefs.GetInt("Silver");
    Reopen();
    EXPECT_EQ(world().Get<PrefsStore>().GetInt("Silver"), silver);
}

// The player fights with an own fighter, loses, trains it and wins: the results board counts each
// finish on that fighter and the quick-fight missions that ask for a knockout, and a restart keeps
// them. The rounds run their full length, so the fights end by finishes; the autopilot grapples.
TEST_F(QuickFightTest, AnOwnFightersFinishesAndMissionsAreCountedAndKept) {
    const std::string fighter = "My_LW_Fighter";
    StartPilot(2, false);
    LoadSceneNow("Intro");
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60 * 30));
    auto& prefs = world().Get<PrefsStore>();
    auto& saves = world().Get<SaveStore>();
    ASSERT_TRUE(saves.Exists("ALL_MY_FIGHTERS.txt?tag=" + fighter)) << "the first start gives the player this fighter";
    // The choice a selection screen makes; the menu's quick fight keeps it.
    prefs.SetString("Player1", fighter);

    PlayOneFight();
    ASSERT_EQ(Lines("results board: you lose by").size(), 1u) << "the fresh fighter is beaten";
    ASSERT_TRUE(Lines("by decision").empty()) << "a decision counts nothing";
    EXPECT_EQ(Stored("LOOSES" + fighter), 1);
    EXPECT_FALSE(saves.Exists("WINS" + fighter));
    EXPECT_FALSE(saves.Exists("MissionName.txt?tag=QF_WinByKO")) << "a lost fight completes no winning mission";

    // Trained: the attributes the ability and training screens write to its record.
    for (const char* attribute : {"Health", "Power", "Speed", "Stamina", "Defense"})
        saves.SaveFloat(fighter + ".txt?tag=" + attribute, 1000);
    const int goldBefore = prefs.GetInt("Gold");
    PlayOneFight();
    const std::vector<std::string> won = Lines("results board: you win by");
    ASSERT_EQ(won.size(), 1u) << "the trained fighter wins";
    ASSERT_TRUE(Lines("by decision").empty());
    EXPECT_EQ(Stored("WINS" + fighter), 1);
    EXPECT_EQ(Stored("LOOSES" + fighter), 1);
    // A knockout (or technical knockout) is the win the quick-fight KO missions count: one is done
    // and pays, the three-in-a-row streak has its first step and pays nothing yet.
    const bool byKnockout = won[0].find("knockout") != std::string::npos;
    EXPECT_EQ(Stored("MissionName.txt?tag=QF_WinByKO"), byKnockout ? 1 : 0);
    EXPECT_EQ(Stored("MissionName.txt?tag=QF_ThreeInARow"), byKnockout ? 1 : 0);
    EXPECT_EQ(prefs.GetInt("Gold") - goldBefore, byKnockout ? 50 : 0);

    // The full-length fights had takedowns, tap contests and ground play, all from the autopilot's
    // touches and keys.
    EXPECT_GT(pilot->takedownsTried(), 0);
    EXPECT_FALSE(Lines("takedown: you shoot").empty());
    EXPECT_GT(pilot->barTaps(), 0);
    EXPECT_FALSE(Lines("ground: you on top").empty());
    EXPECT_GT(pilot->groundTaps(), 0);

    Reopen();
    auto& restarted = world().Get<SaveStore>();
    EXPECT_EQ(restarted.LoadInt("WINS" + fighter), 1);
    EXPECT_EQ(restarted.LoadInt("LOOSES" + fighter), 1);
}

}  // namespace
}  // namespace mma

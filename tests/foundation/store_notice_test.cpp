// The main menu tells the player, once a session, what happened to their progress when the stores
// did not open plainly; stores that cannot be read never send every start to the tutorial.
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/store_status_notice.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_database.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

enum class Start { Plain, Restored, StartedFresh, Unreadable };

struct NoticeCase {
    Start start;
    const char* name;
    const char* says;  // empty: no line
};

class StoreNoticeTest : public test::WorldTest, public ::testing::WithParamInterface<NoticeCase> {
protected:
    std::filesystem::path db() const { return dataFolder() / "game.db"; }
    // A played game, kept in the backup by a later start; then the stores are closed.
    void APlayedGame() {
        world().Get<PrefsStore>().SetInt("TutorialVisited", 1);
        world().Get<SaveStore>().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo");
        Reopen();
        world().Get<StoreDatabase>();
        Reopen();
    }
    void Prepare(Start start) {
        APlayedGame();
        switch (start) {
            case Start::Plain: break;
            case Start::Restored: std::filesystem::remove(db()); break;
            case Start::StartedFresh: {
                std::filesystem::remove(dataFolder() / StoreDatabase::kBackupName);
                std::fstream f(db(), std::ios::in | std::ios::out | std::ios::binary);
                f.write(std::string(100, 'X').data(), 100);
                break;
            }
            case Start::Unreadable:
                std::filesystem::remove(db());
                std::filesystem::remove(dataFolder() / StoreDatabase::kBackupName);
                std::filesystem::create_directory(db());  // a database that cannot be opened
                break;
        }
    }
    StoreStatusNotice& Notice() { return *world().FindObjectOfType<StoreStatusNotice>(); }
};

TEST_P(StoreNoticeTest, TheMenuSaysOnceWhatHappenedToTheProgress) {
    const NoticeCase& c = GetParam();
    Prepare(c.start);
    LoadSceneNow("MainMenu");
    const std::string line = Notice().Line->text;
    EXPECT_EQ(Notice().Panel->activeSelf(), *c.says != 0);
    if (*c.says) {
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    } else {
        EXPECT_EQ(line, "");
    }
    if (c.start == Start::StartedFresh) {
        EXPECT_NE(line.find((dataFolder() / "game.db.damaged-1").string()), std::string::npos) << line;
    }
    // Back on the menu in the same session: said already.
    LoadSceneNow("MainMenu");
    EXPECT_FALSE(Notice().Panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StoreNoticeTest,
    ::testing::Values(NoticeCase{Start::Plain, "Plain", ""},
                      NoticeCase{Start::Restored, "Restored", "restored from the copy kept when the game last started"},
                      NoticeCase{Start::StartedFresh, "StartedFresh", "so the game starts anew. The damaged file was kept at"},
                      NoticeCase{Start::Unreadable, "Unreadable", "progress will not be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreNoticeTest, UnreadableStoresStartAtTheMenuEveryTimeNotTheTutorial) {
    Prepare(Start::Unreadable);
    for (int start = 0; start < 2; ++start) {
        LoadSceneNow("Intro");
        world().RunFor(7.5f);
        EXPECT_EQ(world().activeScene().name(), "MainMenu") << "start " << start;
        Reopen();
    }
}

}  // namespace
}  // namespace mma

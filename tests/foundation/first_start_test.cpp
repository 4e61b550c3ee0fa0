// The first start: the keys, the player's fighters and their ownership, once per install.
#include <sqlite3.h>

#include "foundation/create_new_player.h"
#include "foundation/fighter_record.h"
#include "platform/core/resources.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Runs the player-creation component in a test world and checks what it leaves in three stores:
// prefs, plain prefs and saves. Start() acts as the scene that holds the component, and Reopen()
// swaps in a new world over the same data, which is how a test plays a second launch. Most checks
// go through the stores; StoredRows() instead dumps the database tables to prove that nothing was
// written. That dump needs the stores closed, so it runs straight after a Reopen(), before the new
// world touches a store.
class FirstStartTest : public test::WorldTest {
protected:
    // As a scene holds it: with the multiplayer template set before its first run.
    CreateNewPlayer* Start() {
        GameObject* go = world().CreateGameObject("NewPlayer");
        // The object stays inactive while the component is added and given its template, so that
        // its first run finds Multiplayer already set.
        go->SetActive(false);
        auto* p = go->AddComponent<CreateNewPlayer>();
        p->Multiplayer = world().Get<Resources>().Load<GameObject>("Fighters/My_Multiplayer_Fighter");
        go->SetActive(true);
        return p;
    }
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }
    // Every row of every store, read straight from the database while no world has it open.
    std::string StoredRows() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((dataFolder() / "game.db").c_str(), &db), SQLITE_OK);
        std::string rows;
        // Each query sorts by its key columns, because two dumps are compared as plain strings and
        // an unordered SELECT may return equal tables in a different order. quote() keeps a stored
        // NULL, a text and a blob apart in the output.
        for (const char* sql : {"SELECT quote(key), quote(value) FROM prefs ORDER BY key",
                                "SELECT quote(key), kind, quote(value) FROM plain_prefs ORDER BY key",
                                "SELECT file, tag, kind, quote(enum_type), quote(value) FROM saves ORDER BY file, tag"}) {
            sqlite3_stmt* stmt = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    // sqlite3_column_text gives a null pointer for SQL NULL, which must not be
                    // appended to a string. The text is copied at once, because the next step
                    // invalidates it.
                    rows += text ? reinterpret_cast<const char*>(text) : "NULL";
                    rows += '|';
                }
                rows += '\n';
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }
    static constexpr const char* kSlots[] = {"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter",
                                             "My_Multiplayer_Fighter"};
};

TEST_F(FirstStartTest, AFreshInstallGetsItsKeysFightersAndOwnership) {
    Start();
    EXPECT_EQ(prefs().GetString("Player1"), "Pallo");
    EXPECT_EQ(prefs().GetString("Player2"), "Murakel");
    EXPECT_EQ(prefs().GetString("Current_Career_Fighter"), "My_LW_Fighter");
    EXPECT_EQ(prefs().GetInt("AbillityPoints"), 0);
    EXPECT_TRUE(prefs().HasKey("AbillityPoints"));
    for (const char* key : {"VeryFirstTime", "VeryFirstTime2", "Created_Fighter"}) EXPECT_EQ(prefs().GetInt(key), 1) << key;
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("MenuScene"), "Career");
    for (const char* slot : kSlots) {
        EXPECT_EQ(saves().LoadString(FighterRecord::Address(slot, "Name")), slot);
        EXPECT_EQ(saves().LoadString(std::string("ALL_MY_FIGHTERS.txt?tag=") + slot), slot);
    }
}

TEST_F(FirstStartTest, ALaterStartKeepsWhatThePlayerChanged) {
    Start();
    prefs().SetString("Player1", "My_HW_Fighter");
    saves().SaveString(FighterRecord::Address("My_LW_Fighter", "ShownName"), "Custom");
    world().Get<PlainPrefs>().SetString("MenuScene", "MainMenu");
    Reopen();
    Start();
    EXPECT_EQ(prefs().GetString("Player1"), "My_HW_Fighter");
    EXPECT_EQ(prefs().GetString("Player2"), "Murakel");
    EXPECT_EQ(saves().LoadString(FighterRecord::Address("My_LW_Fighter", "ShownName")), "Custom");
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("MenuScene"), "MainMenu");
}

TEST_F(FirstStartTest, ASecondStartWritesNothing) {
    Start();
    // A multiplayer record of the player's own: new random looks would replace it.
    saves().SaveString(FighterRecord::Address("My_Multiplayer_Fighter", "Skin_Name"), "Skin3");
    Reopen();  // the new world opens its stores on first use
    const std::string before = StoredRows();
    // Guards the comparison below: without the multiplayer record in the first dump, two empty
    // dumps would match and prove nothing. The searched text is the file and tag columns joined by
    // the dump's separator.
    ASSERT_NE(before.find("My_Multiplayer_Fighter.txt|Skin_Name"), std::string::npos);
    Start();
    Reopen();
    EXPECT_EQ(StoredRows(), before);
}

TEST_F(FirstStartTest, OldCoinsBecomeSilverFromOneHundredTen) {
    // The expected silver is coins / 10 in whole numbers and replaces the old amount: 110 gives
    // 11, not 7 + 11, and 1234 gives 123. At 109 the starting 7 stays.
    for (auto [coins, silver] : {std::pair{109, 7}, std::pair{110, 11}, std::pair{1234, 123}}) {
        prefs().DeleteAll();
        prefs().SetInt("Silver", 7);
        prefs().SetInt("Coins", coins);
        Start();
        EXPECT_EQ(prefs().GetInt("Silver"), silver) << coins;
        EXPECT_EQ(prefs().GetInt("Coins"), coins) << "the old key keeps its value";
    }
}

TEST_F(FirstStartTest, AnInstallWithOnlyTheOldFlagGetsTheDefaultNamesOnly) {
    prefs().SetInt("VeryFirstTime", 1);
    Start();
    EXPECT_EQ(prefs().GetString("Player1"), "Pallo");
    EXPECT_EQ(prefs().GetString("Player2"), "Tiven");
    EXPECT_FALSE(saves().Exists("My_LW_Fighter.txt"));
    EXPECT_TRUE(saves().Exists("My_Multiplayer_Fighter.txt")) << "the multiplayer record is made on every start";
}

TEST_F(FirstStartTest, OneDeletedSlotIsRepairedAlone) {
    auto* player = Start();
    saves().SaveString(FighterRecord::Address("My_LW_Fighter", "ShownName"), "Custom");
    prefs().SetString("Current_Career_Fighter", "My_HW_Fighter");
    saves().Delete("My_MW_Fighter.txt");
    // Calls the step on the component that already ran, so the repair needs no restart. Rewriting
    // every slot would lose the custom name, so only the missing file may be rebuilt.
    player->CreateNewFighters();
    EXPECT_TRUE(saves().Exists("My_MW_Fighter.txt"));
    EXPECT_EQ(saves().LoadString(FighterRecord::Address("My_LW_Fighter", "ShownName")), "Custom");
    EXPECT_EQ(prefs().GetString("Current_Career_Fighter"), "My_HW_Fighter");
}

TEST_F(FirstStartTest, AStoreThatCannotBeReadIsNotTakenForAFreshInstall) {
    Start();
    saves().SaveString(FighterRecord::Address("My_LW_Fighter", "ShownName"), "Custom");
    Reopen();  // the new world opens its stores on first use
    // Another program holds the database for this start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / "game.db").c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still admits readers, so the connection also takes the
    // exclusive locking mode, which shuts them out in either journal mode.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Start();
    EXPECT_FALSE(prefs().readable());
    EXPECT_TRUE(world().Debug().Contains("cannot be read"));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlives the COMMIT; closing the connection is what frees
    // the database for the Reopen() below.
    sqlite3_close(other);
    Reopen();
    EXPECT_EQ(saves().LoadString(FighterRecord::Address("My_LW_Fighter", "ShownName")), "Custom");
    EXPECT_EQ(prefs().GetString("Player2"), "Murakel");
}

}  // namespace
}  // namespace mma

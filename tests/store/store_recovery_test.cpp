// A damaged or unreadable database: reported, kept, and never overwritten.
#include <string>

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::FileBytes;
using test::RawDb;
using test::StoreTest;
using test::WriteBytes;

namespace {

constexpr std::size_t kPage = 4096;

enum class Damage { Header, Pages, Truncated };

void Apply(Damage damage, const std::filesystem::path& file) {
    std::string bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), 3 * kPage) << file;
    switch (damage) {
        case Damage::Header:  // no longer a database at all
            bytes.replace(0, 100, std::string(100, 'X'));
            break;
        case Damage::Pages:  // the header is intact; the tables' pages are not
            for (std::size_t page = 1; page * kPage < bytes.size(); ++page)
                bytes.replace(page * kPage, 16, std::string(16, '\xff'));
            break;
        case Damage::Truncated:
            bytes.resize(bytes.size() / 2 + 100);
            break;
    }
    WriteBytes(file, bytes);
}

const char* DamageName(Damage d) {
    return d == Damage::Header ? "Header" : d == Damage::Pages ? "Pages" : "Truncated";
}

}  // namespace

class StoreDamageTest : public StoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    // Enough rows for the tables to span several pages.
    void Fill(const std::string& file) {
        for (int i = 0; i < 150; ++i) saves().SaveString(file + "?tag=Item" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    void DamageClosedFile(const std::filesystem::path& file) {
        ASSERT_FALSE(std::filesystem::exists(WithWal(file))) << "the WAL would hide the damage";
        Apply(GetParam(), file);
    }
    static std::filesystem::path WithWal(std::filesystem::path p) { return p += "-wal"; }
};

TEST_P(StoreDamageTest, DamagedFileIsKeptAsideAndTheLastGoodCopyRestored) {
    prefs().SetInt("Gold", 500);
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    Fill("Filler.txt");
    Reopen();
    ASSERT_EQ(database().status(), StoreStatus::Ready);  // this start keeps the copy
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Bought", "Bought");
    CloseStores();
    DamageClosedFile(dbPath());
    const std::string damaged = FileBytes(dbPath());

    EXPECT_EQ(database().status(), StoreStatus::Restored);
    EXPECT_TRUE(database().readable());
    EXPECT_TRUE(world().Debug().Contains("game.db is damaged"));
    EXPECT_TRUE(world().Debug().Contains("kept as game.db.damaged-1"));
    EXPECT_EQ(database().damagedCopy(), dataFolder() / "game.db.damaged-1");
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);
    // The state of the last start, without what came after it.
    EXPECT_EQ(prefs().GetInt("Gold"), 500);
    EXPECT_TRUE(saves().Exists("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter"));
    EXPECT_FALSE(saves().Exists("ALL_MY_FIGHTERS.txt?tag=Bought"));

    // Writes go to the restored file; the damaged one stays as it was.
    EXPECT_TRUE(prefs().SetInt("Gold", 600));
    Reopen();
    EXPECT_EQ(database().status(), StoreStatus::Ready);
    EXPECT_EQ(prefs().GetInt("Gold"), 600);
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);
}

TEST_P(StoreDamageTest, WithNoReadableCopyTheStoresStartFreshAndSaySo) {
    prefs().SetInt("Gold", 500);
    Fill("Filler.txt");
    Reopen();
    ASSERT_EQ(database().status(), StoreStatus::Ready);
    CloseStores();
    DamageClosedFile(dbPath());
    Apply(GetParam(), dataFolder() / StoreDatabase::kBackupName);
    const std::string damaged = FileBytes(dbPath());

    EXPECT_EQ(database().status(), StoreStatus::StartedFresh);
    EXPECT_TRUE(world().Debug().Contains("no readable copy exists"));
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    EXPECT_TRUE(prefs().SetInt("Gold", 10));
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);

    // A second damage is kept beside the first, never over it.
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 10);
    CloseStores();
    Apply(GetParam(), dbPath());
    Apply(GetParam(), dataFolder() / StoreDatabase::kBackupName);
    EXPECT_EQ(database().status(), StoreStatus::StartedFresh);
    EXPECT_EQ(database().damagedCopy(), dataFolder() / "game.db.damaged-2");
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamageTest, ::testing::Values(Damage::Header, Damage::Pages, Damage::Truncated),
                         [](const auto& info) { return std::string(DamageName(info.param)); });

TEST_F(StoreTest, AFileFromANewerGameIsUnreadableAndLeftAlone) {
    prefs().SetInt("Gold", 500);
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    CloseStores();
    {
        RawDb raw(dbPath());
        raw.Query("PRAGMA user_version = 99");
    }
    const std::string before = FileBytes(dbPath());
    const auto filesBefore = test::FileNames(dataFolder());

    EXPECT_EQ(database().status(), StoreStatus::Unreadable);
    EXPECT_FALSE(saves().readable());
    EXPECT_TRUE(world().Debug().Contains("cannot be opened"));
    // Reads give defaults, but the status says they mean nothing; writes are refused.
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    EXPECT_FALSE(saves().Exists("ALL_MY_FIGHTERS.txt"));
    EXPECT_FALSE(prefs().SetInt("Gold", 1));
    EXPECT_FALSE(saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "x"));
    EXPECT_FALSE(saves().Delete("ALL_MY_FIGHTERS.txt"));
    EXPECT_FALSE(plain().DeleteAll());
    EXPECT_EQ(world().Debug().Count("changes are not saved"), 1u);

    CloseStores();
    EXPECT_EQ(FileBytes(dbPath()), before);
    EXPECT_EQ(test::FileNames(dataFolder()), filesBefore);
}

TEST_F(StoreTest, ASecondCopyOfTheGameFindsTheStoresHeld) {
    prefs().SetInt("Gold", 500);
    const auto filesBefore = test::FileNames(dataFolder());
    {
        World second(nextSettings());
        auto& other = second.Get<StoreDatabase>();
        EXPECT_EQ(other.status(), StoreStatus::Unreadable);
        EXPECT_FALSE(second.Get<PrefsStore>().SetInt("Gold", 1));
        EXPECT_TRUE(second.Debug().Contains("cannot be opened"));
    }
    // Held is not damaged: nothing was moved aside, and the first copy carries on.
    EXPECT_EQ(test::FileNames(dataFolder()), filesBefore);
    EXPECT_TRUE(prefs().SetInt("Gold", 600));
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 600);
}

TEST_F(StoreTest, ADatabaseThatCannotBeOpenedIsUnreadable) {
    std::filesystem::create_directory(dbPath());
    EXPECT_EQ(database().status(), StoreStatus::Unreadable);
    EXPECT_FALSE(saves().SaveInt("F.txt?tag=T", 1));
    EXPECT_EQ(saves().LoadInt("F.txt?tag=T", -1), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dbPath()));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "game.db.damaged-1"));
}

TEST_F(StoreTest, NoDataFolderIsUnreadable) {
    nextSettings().dataFolder.clear();
    Reopen();
    EXPECT_EQ(database().status(), StoreStatus::Unreadable);
    EXPECT_FALSE(prefs().SetInt("Gold", 1));
    EXPECT_TRUE(world().Debug().Contains("no data folder"));
}

}  // namespace mma::store_test

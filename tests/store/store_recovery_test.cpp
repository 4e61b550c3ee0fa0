// A damaged, missing or unreadable database: reported, kept, and never overwritten; the backup is
// never replaced by less than it holds.
#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::FileBytes;
using test::RawDb;
using test::StoreTest;
using test::WriteBytes;

namespace {

// Apply takes pages to begin at multiples of this, SQLite's default page size. With another page
// size the Pages damage would no longer fall on the start of each page.
constexpr std::size_t kPage = 4096;

enum class Damage { Header, Pages, Truncated };

// Reads the whole file, changes the bytes in memory and writes them back, so the stores must be
// closed first. The size check asks for more than 12288 bytes, which gives the Pages case at least
// pages 1, 2 and 3 to hit. A failed ASSERT here returns from this helper only; the test that
// called it runs on, already marked as failed.
void Apply(Damage damage, const std::filesystem::path& file) {
    std::string bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), 3 * kPage) << file;
    switch (damage) {
        case Damage::Header:  // no longer a database at all
            // The first 100 bytes are SQLite's file header, beginning with the text by which it
            // knows its own files.
            bytes.replace(0, 100, std::string(100, 'X'));
            break;
        case Damage::Pages:  // the header is intact; the tables' pages are not
            // Counting from 1 skips the first page with the header. Each later page loses its
            // first 16 bytes, at offsets 4096, 8192 and so on, where SQLite keeps the page's type;
            // 0xff is no type it knows.
            for (std::size_t page = 1; page * kPage < bytes.size(); ++page)
                bytes.replace(page * kPage, 16, std::string(16, '\xff'));
            break;
        case Damage::Truncated:
            // The extra 100 bytes put the cut inside a page: 40960 bytes, ten pages, become 20580,
            // which is five pages and 100 bytes.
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
        // 150 texts of 60 characters are 9000 bytes before names and overhead are counted, which
        // helps the file past the size Apply asks for.
        for (int i = 0; i < 150; ++i) saves().SaveString(file + "?tag=Item" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    void DamageClosedFile(const std::filesystem::path& file) {
        // Committed pages may still be in the WAL, and SQLite reads those in place of the ones in
        // the main file. The damage only counts when the main file is the one place the data is
        // in.
        ASSERT_FALSE(std::filesystem::exists(WithWal(file))) << "the WAL would hide the damage";
        Apply(GetParam(), file);
    }
    // Appending with += keeps the suffix in the file name itself, giving game.db-wal; the /
    // operator would make a path below game.db. The parameter is a copy, so the caller's path
    // stays unchanged.
    static std::filesystem::path WithWal(std::filesystem::path p) { return p += "-wal"; }
};

// The order of the writes decides what must come back. Gold and the first fighter are written
// before Reopen, so the copy kept by that start holds them; "Bought" comes after it and is only in
// the file that gets damaged.
TEST_P(StoreDamageTest, DamagedFileIsKeptAsideAndTheLastGoodCopyRestored) {
    prefs().SetInt("Gold", 500);
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    Fill("Filler.txt");
    Reopen();
    ASSERT_EQ(database().status(), StoreStatus::Ready);  // this start keeps the copy
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Bought", "Bought");
    CloseStores();
    DamageClosedFile(dbPath());
    // Read before the next start, as this is what the file kept aside must match byte for byte.
    const std::string damaged = FileBytes(dbPath());

    // Nothing reopened the stores after CloseStores, so this call is the start that meets the
    // damage and recovers from it.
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
    // With the backup damaged in the same way there is nothing left to restore, which turns the
    // expected status from Restored into StartedFresh.
    Apply(GetParam(), dataFolder() / StoreDatabase::kBackupName);
    const std::string damaged = FileBytes(dbPath());

    EXPECT_EQ(database().status(), StoreStatus::StartedFresh);
    EXPECT_TRUE(world().Debug().Contains("no readable copy exists"));
    // 0 is the default of a key never written; 500 would mean that something of the damaged data
    // had been read.
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    EXPECT_TRUE(prefs().SetInt("Gold", 10));
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);

    // A second damage is kept beside the first, never over it.
    Reopen();
    // The fresh file is a normal database from here on: what was written after the recovery
    // outlives a restart.
    EXPECT_EQ(prefs().GetInt("Gold"), 10);
    CloseStores();
    // Apply's size check holds here too, though Fill is not called again and only two values were
    // written: the pages of the tables themselves must bring both files above 12288 bytes.
    Apply(GetParam(), dbPath());
    Apply(GetParam(), dataFolder() / StoreDatabase::kBackupName);
    EXPECT_EQ(database().status(), StoreStatus::StartedFresh);
    // The number 1 is taken by the first damaged file, so the second gets the next one.
    EXPECT_EQ(database().damagedCopy(), dataFolder() / "game.db.damaged-2");
    EXPECT_EQ(FileBytes(dataFolder() / "game.db.damaged-1"), damaged);
}

// The third argument ends each test's name with the kind, as in /Header, where GoogleTest would
// otherwise put a bare index.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamageTest, ::testing::Values(Damage::Header, Damage::Pages, Damage::Truncated),
                         [](const auto& info) { return std::string(DamageName(info.param)); });

// ---- a missing or empty database beside a backup ----

namespace {

// Each name serves three times: as a tag in ALL_MY_FIGHTERS.txt, as the value stored there, and as
// the name of the fighter's own file.
constexpr const char* kFighters[] = {"Pallo", "Tiven", "Murakel"};

// Counts with a raw connection, past the stores, so it can look into the backup as well as
// game.db. The leading "0" makes an empty answer read as 0, where std::stoi would throw; "3"
// becomes "03", which is still 3.
int FightersIn(const std::filesystem::path& file) {
    RawDb raw(file);
    return std::stoi("0" + raw.Query("SELECT count(*) FROM saves WHERE file = 'ALL_MY_FIGHTERS.txt'"));
}

enum class Loss { Missing, Empty, Damaged };

const char* LossName(Loss l) { return l == Loss::Missing ? "Missing" : l == Loss::Empty ? "Empty" : "Damaged"; }

}  // namespace

// Keeps the bytes of the backup and of the lost file as they were before the recovery, so that a
// test can tell afterwards whether either was changed.
class StoreLossTest : public StoreTest {
protected:
    // Three fighters, kept in the backup by the start after they were written; the stores closed.
    void ThreeFightersInTheBackup() {
        for (const char* f : kFighters) {
            ASSERT_TRUE(saves().SaveString(std::string("ALL_MY_FIGHTERS.txt?tag=") + f, f));
            ASSERT_TRUE(saves().SaveString(std::string(f) + ".txt?tag=Name", f));
        }
        // These rows matter to the tests that call Apply on the database or its backup, as it
        // refuses a small file.
        for (int i = 0; i < 150; ++i) saves().SaveString("Filler.txt?tag=Item" + std::to_string(i), std::string(60, 'a'));
        // The backup is written by a start, not by the saves, so without this restart it would not
        // hold the fighters.
        Reopen();
        ASSERT_EQ(database().status(), StoreStatus::Ready);
        CloseStores();
        ASSERT_EQ(FightersIn(backupPath()), 3);
        // Recorded once the count has shown three fighters, with the stores closed, so later
        // comparisons have a known content behind them.
        backupBytes_ = FileBytes(backupPath());
    }
    // Needs the stores closed and no WAL left, or a lost main file could still have data beside
    // it.
    void Lose(Loss loss) {
        ASSERT_FALSE(std::filesystem::exists(dataFolder() / "game.db-wal"));
        if (loss == Loss::Missing) std::filesystem::remove(dbPath());
        if (loss == Loss::Empty) std::filesystem::resize_file(dbPath(), 0);
        if (loss == Loss::Damaged) {
            std::string bytes = FileBytes(dbPath());
            bytes.replace(0, 100, std::string(100, 'X'));
            WriteBytes(dbPath(), bytes);
        }
        // For Missing there are no bytes to read and lostBytes_ stays empty.
        if (loss != Loss::Missing) lostBytes_ = FileBytes(dbPath());
    }
    void ExpectTheThreeFighters() {
        for (const char* f : kFighters) {
            EXPECT_EQ(saves().LoadString(std::string("ALL_MY_FIGHTERS.txt?tag=") + f), f);
            EXPECT_EQ(saves().LoadString(std::string(f) + ".txt?tag=Name"), f);
        }
    }
    std::filesystem::path backupPath() const { return dataFolder() / StoreDatabase::kBackupName; }
    std::string backupBytes_;
    std::string lostBytes_;
};

class MissingOrEmptyTest : public StoreLossTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(MissingOrEmptyTest, IsRestoredFromTheBackupWhichKeepsTheFighters) {
    ThreeFightersInTheBackup();
    Lose(GetParam());

    EXPECT_EQ(database().status(), StoreStatus::Restored);
    EXPECT_TRUE(world().Debug().Contains("restored the copy kept at the last start"));
    ExpectTheThreeFighters();
    // A start that restores must leave the backup alone. Comparing inside EXPECT_TRUE keeps a
    // failure from printing two whole databases, as EXPECT_EQ would.
    EXPECT_TRUE(FileBytes(backupPath()) == backupBytes_) << "the backup was changed";
    // An empty file is put aside like a damaged one, although it holds nothing. With Missing there
    // is no file to put aside, so nothing is checked.
    if (GetParam() == Loss::Empty) {
        EXPECT_EQ(database().damagedCopy(), dataFolder() / "game.db.damaged-1");
        EXPECT_TRUE(FileBytes(dataFolder() / "game.db.damaged-1").empty());
    }

    // The next start is an ordinary one, and its copy still holds them.
    Reopen();
    EXPECT_EQ(database().status(), StoreStatus::Ready);
    ExpectTheThreeFighters();
    CloseStores();
    EXPECT_EQ(FightersIn(backupPath()), 3);
}

INSTANTIATE_TEST_SUITE_P(Losses, MissingOrEmptyTest, ::testing::Values(Loss::Missing, Loss::Empty),
                         [](const auto& info) { return std::string(LossName(info.param)); });

// No backup stands beside the file, and that makes the difference: the same empty file next to a
// backup is restored in MissingOrEmptyTest.
TEST_F(StoreLossTest, AnEmptyDatabaseAloneIsANewInstall) {
    CloseStores();
    WriteBytes(dbPath(), "");
    EXPECT_EQ(database().status(), StoreStatus::Ready);
    EXPECT_TRUE(saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo"));
    for (const auto& line : world().Debug().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The backup counts even when it cannot be used: its presence shows that there was data, so the
// status is StartedFresh and not the Ready of a new install.
TEST_F(StoreLossTest, AMissingDatabaseBesideABackupThatFailsItsCheckStartsFresh) {
    ThreeFightersInTheBackup();
    Lose(Loss::Missing);
    Apply(Damage::Header, backupPath());
    EXPECT_EQ(database().status(), StoreStatus::StartedFresh);
    EXPECT_TRUE(database().damagedCopy().empty()) << "nothing was there to keep";
    EXPECT_TRUE(world().Debug().Contains("no readable copy exists"));
}

// The older file has three fighters and the backup four, as "Bought" was saved before the start
// that made the copy. Refreshing the backup from the older file would lose the fourth.
TEST_F(StoreLossTest, AnOlderDatabaseNeverReplacesTheBackup) {
    ThreeFightersInTheBackup();
    const std::string older = FileBytes(dbPath());
    Reopen();
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Bought", "Bought");
    Reopen();
    ASSERT_EQ(database().status(), StoreStatus::Ready);  // this start's copy holds "Bought"
    CloseStores();
    const std::string newerBackup = FileBytes(backupPath());
    ASSERT_EQ(FightersIn(backupPath()), 4);
    // The file goes back to what it was two starts ago (an old copy put back, or a lost WAL).
    WriteBytes(dbPath(), older);

    // The older file is whole, so it is used as it is and not replaced; only the refresh of the
    // backup is held back.
    EXPECT_EQ(database().status(), StoreStatus::Ready);
    EXPECT_TRUE(world().Debug().Contains("is further on than game.db"));
    CloseStores();
    EXPECT_TRUE(FileBytes(backupPath()) == newerBackup);
}

TEST_F(StoreLossTest, ADamagedFileIsKeptWithItsWalExactlyAsTheyWere) {
    ThreeFightersInTheBackup();
    // A session killed after its writes: they are only in the WAL.
    pid_t child = fork();
    // ThreeFightersInTheBackup has closed the stores, so no SQLite connection is carried over the
    // fork, which SQLite does not allow.
    ASSERT_GE(child, 0);
    if (child == 0) {
        World session(nextSettings());
        for (int i = 0; i < 40; ++i) session.Get<SaveStore>().SaveInt("Later.txt?tag=T" + std::to_string(i), i);
        // Raised while the session is still alive, so its destructor never runs. An ordinary close
        // of the last connection would move the WAL into the main file and delete it.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto wal = dataFolder() / "game.db-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    Apply(Damage::Pages, dbPath());
    const std::string damaged = FileBytes(dbPath());
    const std::string damagedWal = FileBytes(wal);

    EXPECT_EQ(database().status(), StoreStatus::Restored);
    ExpectTheThreeFighters();
    EXPECT_TRUE(FileBytes(dataFolder() / "game.db.damaged-1") == damaged) << "the damaged file was written to";
    // The WAL is kept under the new name with -wal at its end, the place where SQLite looks for it
    // when the kept file is opened.
    EXPECT_TRUE(FileBytes(dataFolder() / "game.db.damaged-1-wal") == damagedWal) << "its WAL was changed";
}

// A start killed after each step of its recovery: the next one ends with the backup's fighters, the
// damaged file kept once, and the backup as it was.
namespace {

// The hook is handed only the step it has reached, so the step to die at comes through this
// variable. It is set in the child after the fork; the parent's own copy is never changed.
StoreDatabase::RecoveryStep gKillAt;

void KillAtStep(StoreDatabase::RecoveryStep step) {
    if (step == gKillAt) raise(SIGKILL);
}

// The names are picked by the enumerator's number, so they must stand in the order of
// RecoveryStep, counted from 0. They are used for test names only.
std::string StepName(StoreDatabase::RecoveryStep step) {
    const char* names[] = {"DamagedKept", "CopyWritten", "CopyWhole", "WalRemoved", "CopyInPlace"};
    return names[static_cast<int>(step)];
}

}  // namespace

class RecoveryKillTest : public StoreLossTest,
                         public ::testing::WithParamInterface<std::tuple<Loss, StoreDatabase::RecoveryStep>> {};

TEST_P(RecoveryKillTest, AKillAtAnyStepLeavesTheFileOrTheCopyAndTheBackupAsItWas) {
    const auto [loss, step] = GetParam();
    ThreeFightersInTheBackup();
    Lose(loss);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        gKillAt = step;
        // The hook must be in place before StoreDatabase is created, as that is when the recovery
        // runs. Being set in the child, it does not reach the starts the parent makes later.
        StoreDatabase::recoveryStepHook = KillAtStep;
        World starting(nextSettings());
        starting.Get<StoreDatabase>();
        // Reached only if the recovery ends without passing the chosen step. The child then exits
        // normally, WIFSIGNALED is false, and the parent's assertion fails. Using _exit also keeps
        // the child from running on into the rest of the test.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the step was never reached";

    // What the kill left: the lost file or the whole copy under the name, and the backup untouched.
    EXPECT_TRUE(FileBytes(backupPath()) == backupBytes_) << "the backup was changed";
    if (std::filesystem::exists(dbPath())) {
        const std::string now = FileBytes(dbPath());
        // A half-written copy would match neither, so this shows that the copy takes the name only
        // when it is whole.
        EXPECT_TRUE(now == lostBytes_ || now == backupBytes_) << "game.db is neither";
    } else {
        // A damaged or empty game.db must stay under its name until the copy replaces it; only a
        // file that was gone from the beginning may still be absent.
        EXPECT_EQ(loss, Loss::Missing);
    }

    // Killed after the copy was in place, the restore was done: that start is an ordinary one and
    // refreshes the backup from the copy.
    const bool done = step == StoreDatabase::RecoveryStep::CopyInPlace;
    EXPECT_EQ(database().status(), done ? StoreStatus::Ready : StoreStatus::Restored);
    ExpectTheThreeFighters();
    if (!done) {
        EXPECT_TRUE(FileBytes(backupPath()) == backupBytes_) << "the backup was changed";
    }
    if (loss != Loss::Missing) {
        EXPECT_TRUE(FileBytes(dataFolder() / "game.db.damaged-1") == lostBytes_) << "the damaged file is not kept";
        // The second start finds the same bytes already kept by the killed one and must not keep
        // them again. A new damage does get the next number, as in StoreDamageTest.
        EXPECT_FALSE(std::filesystem::exists(dataFolder() / "game.db.damaged-2")) << "kept twice";
    }
    Reopen();
    EXPECT_EQ(database().status(), StoreStatus::Ready);
    ExpectTheThreeFighters();
    CloseStores();
    EXPECT_EQ(FightersIn(backupPath()), 3);
}

// Three losses with five steps make 15 cases, named like Damaged_CopyWhole. Each step has to be
// reported for each loss, DamagedKept included when the file is Missing, or the child is not
// killed and the case fails.
INSTANTIATE_TEST_SUITE_P(
    Steps, RecoveryKillTest,
    ::testing::Combine(::testing::Values(Loss::Damaged, Loss::Empty, Loss::Missing),
                       ::testing::Values(StoreDatabase::RecoveryStep::DamagedKept,
                                         StoreDatabase::RecoveryStep::CopyWritten,
                                         StoreDatabase::RecoveryStep::CopyWhole,
                                         StoreDatabase::RecoveryStep::WalRemoved,
                                         StoreDatabase::RecoveryStep::CopyInPlace)),
    [](const auto& info) { return std::string(LossName(std::get<0>(info.param))) + "_" + StepName(std::get<1>(info.param)); });

TEST_F(StoreTest, AFileFromANewerGameIsUnreadableAndLeftAlone) {
    prefs().SetInt("Gold", 500);
    saves().SaveString("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
    CloseStores();
    {
        // The block closes the raw connection before the bytes and file names are recorded, so its
        // own side files are not among them.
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
    // Four writes were refused above, through all three stores, yet the log has the line once.
    EXPECT_EQ(world().Debug().Count("changes are not saved"), 1u);

    CloseStores();
    // Compared after the stores are closed, so that whatever a close might write or leave behind
    // is covered too.
    EXPECT_EQ(FileBytes(dbPath()), before);
    EXPECT_EQ(test::FileNames(dataFolder()), filesBefore);
}

TEST_F(StoreTest, ASecondCopyOfTheGameFindsTheStoresHeld) {
    prefs().SetInt("Gold", 500);
    const auto filesBefore = test::FileNames(dataFolder());
    {
        // Opened while the fixture's own stores are still in use, on the same data folder, as a
        // second running game would do.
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
    // A directory under the database's name makes opening fail without any damaged content. It
    // must be there before database() is first called.
    std::filesystem::create_directory(dbPath());
    EXPECT_EQ(database().status(), StoreStatus::Unreadable);
    EXPECT_FALSE(saves().SaveInt("F.txt?tag=T", 1));
    EXPECT_EQ(saves().LoadInt("F.txt?tag=T", -1), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dbPath()));
    // Being unable to open something is not proof of damage, so it is not moved aside.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "game.db.damaged-1"));
}

TEST_F(StoreTest, NoDataFolderIsUnreadable) {
    // The settings are read by the next start, so the change takes effect only with the Reopen
    // below.
    nextSettings().dataFolder.clear();
    Reopen();
    EXPECT_EQ(database().status(), StoreStatus::Unreadable);
    EXPECT_FALSE(prefs().SetInt("Gold", 1));
    EXPECT_TRUE(world().Debug().Contains("no data folder"));
}

}  // namespace mma::store_test

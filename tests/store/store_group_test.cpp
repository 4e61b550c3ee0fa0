// Grouped writes: all of them or none; and checkpoints that run between frames, never in a write.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/store_group.h"
#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::StoreTest;

namespace {

// Counted by the tests: one line for each outer group that fails, however many of its writes were
// refused, and none for a nested group.
constexpr const char* kGroupLine = "a group of writes was not stored";

}  // namespace

class StoreGroupTest : public StoreTest {
protected:
    // One write to each store, then the write under test, then one more; what each reported.
    struct Reports {
        bool writes[4];
        bool group;
    };
    // The third write comes from the caller and must return what its store reported. The fourth
    // shows whether the group still takes writes after it: a refused third gives true, true,
    // false, false and a false group.
    Reports WriteAGroup(const std::function<bool()>& third) {
        Reports r{};
        StoreGroup group(world());
        r.writes[0] = prefs().SetInt("Gold", 100);
        r.writes[1] = saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo");
        r.writes[2] = third();
        r.writes[3] = plain().SetString("MenuScene", "Career");
        // Committed by hand because the outcome is wanted; the end of the scope would commit too
        // but has no way to return it.
        r.group = group.Commit();
        return r;
    }
    // Looks for one trace in each of the three stores, so a rollback that missed one of them is
    // noticed.
    void ExpectNoneStored() {
        EXPECT_FALSE(prefs().HasKey("Gold"));
        EXPECT_FALSE(saves().Exists("ALL_MY_FIGHTERS.txt"));
        EXPECT_FALSE(plain().HasKey("MenuScene"));
    }
};

TEST_F(StoreGroupTest, AGroupIsStoredWholeAndItsReadsSeeItsOwnWrites) {
    prefs().SetInt("Gold", 500);
    {
        StoreGroup group(world());
        // The read inside the group gives the stored 500, and the one after it already gives 200,
        // before anything is committed.
        prefs().SetInt("Gold", prefs().GetInt("Gold") - 300);
        EXPECT_EQ(prefs().GetInt("Gold"), 200);
        saves().SaveFloat("Pallo.txt?tag=Health", 85.5f);
        EXPECT_TRUE(saves().Exists("Pallo.txt"));
        plain().SetString("MenuScene", "Career");
        EXPECT_TRUE(group.ok());
        EXPECT_TRUE(group.Commit());
        EXPECT_TRUE(group.Commit()) << "a second call gives the same answer";
    }
    // Only a fresh open shows that the values reached the disk and were not just visible inside
    // the group.
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 200);
    EXPECT_EQ(saves().LoadFloat("Pallo.txt?tag=Health"), 85.5f);
    EXPECT_EQ(plain().GetString("MenuScene"), "Career");
    EXPECT_FALSE(world().Debug().Contains(kGroupLine));
}

TEST_F(StoreGroupTest, TheEndOfItsScopeCommitsAndRunReportsTheOutcome) {
    { StoreGroup group(world()); prefs().SetInt("Gold", 1); }
    EXPECT_TRUE(StoreGroup::Run(world(), [&] { saves().SaveInt("F.txt?tag=T", 2); }));
    // The lambda returns nothing and ignores both results; the group itself remembers that the
    // second write was refused. The first one, valid alone, is dropped with it.
    EXPECT_FALSE(StoreGroup::Run(world(), [&] {
        saves().SaveInt("F.txt?tag=U", 3);
        saves().SaveInt("../F.txt?tag=T", 4);
    }));
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 1);
    EXPECT_EQ(saves().LoadInt("F.txt?tag=T"), 2);
    EXPECT_FALSE(saves().Exists("F.txt?tag=U"));
}

// Each way a write can be refused before it reaches the database fails the whole group.
class RefusedWriteTest : public StoreGroupTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedWriteTest, ARefusedThirdWriteLeavesNoneStoredAndIsReportedOnce) {
    auto& t = *this;
    // Built inside the test because the lambdas need the running fixture; the test parameter is
    // only an index into this list.
    const std::vector<std::function<bool()>> refusals = {
        [&] { return t.saves().SaveString("../Fighters.txt?tag=Name", "x"); },
        [&] { return t.saves().SaveInt("My_LW_Fighter.txt?tag=a?b", 1); },
        [&] { return t.prefs().SetInt("", 1); },
        [&] { return t.plain().SetString("Menu\nScene", "x"); },
        [&] { return t.saves().SaveFloat("My_LW_Fighter.txt?tag=Health", std::nanf("")); },
        [&] { return t.prefs().SetFloat("MusicSetting", std::nanf("")); },
        [&] { return t.saves().Delete("..\\x.txt"); },
    };
    const auto r = WriteAGroup(refusals.at(static_cast<std::size_t>(GetParam())));
    // True from a write inside a group means accepted so far, not stored: these two are rolled
    // back all the same.
    EXPECT_TRUE(r.writes[0] && r.writes[1]) << "part of the group until it failed";
    EXPECT_FALSE(r.writes[2]);
    EXPECT_FALSE(r.writes[3]) << "a write after the failure reports false";
    EXPECT_FALSE(r.group);
    ExpectNoneStored();
    EXPECT_EQ(world().Debug().Count(kGroupLine), 1u);
    // The second look, after a restart, rules out that the rollback was only in memory.
    Reopen();
    ExpectNoneStored();
}

// The end is not included, so this gives 0 to 6 for the seven refusals. A new entry in the list is
// not run until the end is raised as well.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedWriteTest, ::testing::Range(0, 7));

TEST_F(StoreGroupTest, AThrownExceptionRollsTheGroupBack) {
    // Run must undo the group and still let the exception through to its caller.
    EXPECT_THROW(StoreGroup::Run(world(),
                                 [&] {
                                     prefs().SetInt("Gold", 100);
                                     saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo");
                                     throw std::runtime_error("no");
                                 }),
                 std::runtime_error);
    ExpectNoneStored();
    EXPECT_EQ(world().Debug().Count(kGroupLine), 1u);
    // The next group and the single writes after it are unaffected.
    EXPECT_TRUE(WriteAGroup([&] { return saves().SaveInt("F.txt?tag=T", 1); }).group);
    // Would not be stored by itself if the thrown group had left its transaction open.
    EXPECT_TRUE(prefs().SetInt("Silver", 3));
    Reopen();
    // This 100 comes from the second group; the first one's was shown to be gone before that group
    // began.
    EXPECT_EQ(prefs().GetInt("Gold"), 100);
    EXPECT_EQ(prefs().GetInt("Silver"), 3);
}

TEST_F(StoreGroupTest, NestedGroupsJoinTheOuterOne) {
    {
        StoreGroup outer(world());
        prefs().SetInt("Gold", 100);
        {
            StoreGroup inner(world());
            saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo");
            // For a nested group true means only that nothing has failed yet; the outer group
            // alone decides whether its writes are stored.
            EXPECT_TRUE(inner.Commit()) << "still whole";
        }
        // The inner group's end stored nothing by itself: this failure takes its write too.
        plain().SetString("MenuScene", "Career");
        EXPECT_FALSE(saves().SaveInt("x/y.txt?tag=T", 1));
        // The failure shows at once, so a caller can stop early without waiting for Commit.
        EXPECT_FALSE(outer.ok());
        EXPECT_FALSE(outer.Commit());
    }
    ExpectNoneStored();

    // A failure inside the inner group fails the outer one.
    {
        StoreGroup outer(world());
        prefs().SetInt("Gold", 100);
        EXPECT_FALSE(StoreGroup::Run(world(), [&] { saves().SaveInt("", 1); }));
        // The inner group has ended, but its failure stays with the outer one, which takes no more
        // writes.
        EXPECT_FALSE(saves().SaveString("ALL_MY_FIGHTERS.txt?tag=Pallo", "Pallo"));
        EXPECT_FALSE(outer.Commit());
    }
    ExpectNoneStored();
    // One line for each of the two outer groups; the failed inner Run adds none.
    EXPECT_EQ(world().Debug().Count(kGroupLine), 2u);
}

TEST_F(StoreGroupTest, ReadsAfterAFailureSeeWhatIsStored) {
    prefs().SetInt("Gold", 500);
    StoreGroup group(world());
    prefs().SetInt("Gold", 200);
    // An empty address is refused, and that undoes the group at this point, not at the end of its
    // scope: the next read gives 500 again, not 200.
    saves().SaveInt("", 1);
    EXPECT_EQ(prefs().GetInt("Gold"), 500);
    // A write refused after the failure must not show up in later reads either.
    EXPECT_FALSE(prefs().SetInt("Gold", 100));
    EXPECT_EQ(prefs().GetInt("Gold"), 500);
}

TEST_F(StoreGroupTest, OnUnreadableStoresAGroupStoresNothingAndSaysSoOnce) {
    // A directory can be made here only while no file has this path, so the test must not use a
    // store before this line.
    std::filesystem::create_directory(dbPath());  // a file that cannot be opened
    Reopen();
    ASSERT_FALSE(database().readable());
    for (int i = 0; i < 2; ++i) {
        const auto r = WriteAGroup([&] { return saves().SaveInt("F.txt?tag=T", 1); });
        EXPECT_FALSE(r.writes[0] || r.writes[1] || r.writes[2] || r.writes[3] || r.group);
    }
    // The message belongs to the unreadable stores and not to the group, so two failed groups with
    // four writes each still give one.
    EXPECT_EQ(world().Debug().Count("changes are not saved"), 1u);
    EXPECT_FALSE(world().Debug().Contains(kGroupLine));
}

// ---- checkpoints ----

class CheckpointTest : public StoreTest {
protected:
    // About one page of WAL per write.
    void WriteUntilTheWalHolds(int pages) {
        // A checkpoint during a write would set the page count back and could keep the loop going
        // for ever, so the number of writes is bounded. A failed ASSERT leaves only this helper,
        // not the test that called it.
        for (int i = 0; database().walPages() < pages; ++i) {
            ASSERT_LT(i, 4 * pages) << "the WAL was checkpointed by a write";
            // The tags repeat after 3000 items, so a long run overwrites old rows and still adds
            // pages to the WAL.
            ASSERT_TRUE(saves().SaveString("Filler.txt?tag=Item" + std::to_string(i % 3000), std::string(3000, 'a')));
        }
    }
    // Gives 0 when the file is not there; the error_code form does not throw.
    std::uintmax_t WalBytes() {
        std::error_code ec;
        auto size = std::filesystem::file_size(dataFolder() / "game.db-wal", ec);
        return ec ? 0 : size;
    }
};

TEST_F(CheckpointTest, NoWriteCheckpointsTheWalRunsBetweenFramesOnceItIsLong) {
    const int bound = StoreDatabase::kWalPagesBetweenFrames;
    WriteUntilTheWalHolds(bound + 200);  // SQLite's own checkpoint would have run inside a write by now
    EXPECT_GE(database().walPages(), bound + 200);
    Frames(1);
    EXPECT_EQ(database().walPages(), 0);
    // The WAL is then reused from its start, so the file stays bounded.
    const auto walBytes = WalBytes();
    // Each round writes up to the bound, less than the bound + 200 pages the file has already
    // held. If the WAL were not reused from its start, three rounds would make it grow.
    for (int round = 0; round < 3; ++round) {
        WriteUntilTheWalHolds(bound);
        Frames(1);
    }
    EXPECT_LE(WalBytes(), walBytes);
    // Short of the bound, frames leave it for a moment the player does not feel.
    saves().SaveInt("F.txt?tag=T", 1);
    Frames(3);
    // Without this the frames could be checkpointing after every small write, each time at the
    // price of a sync.
    EXPECT_GT(database().walPages(), 0);
}

TEST_F(CheckpointTest, ASceneLoadCheckpointsALongWalAndAPauseAnyWal) {
    world().RegisterScene("Next", [](World&) {});
    // A short WAL is left: a checkpoint would cost its syncs for nothing.
    saves().SaveInt("F.txt?tag=T", 1);
    ASSERT_GT(database().walPages(), 0);
    const int shortWal = database().walPages();
    world().LoadScene("Next");
    // LoadScene only asks for the load; this carries it out. No Frames call is made in this test,
    // so the checkpoint between frames cannot be what empties the WAL.
    ASSERT_TRUE(world().ApplyPendingLoad());
    EXPECT_EQ(database().walPages(), shortWal);
    WriteUntilTheWalHolds(StoreDatabase::kWalPagesAtSceneLoad);
    world().LoadScene("Next");
    ASSERT_TRUE(world().ApplyPendingLoad());
    EXPECT_EQ(database().walPages(), 0);

    // A single write, far too short for a scene load to act on, yet the pause must still move it
    // into the database.
    saves().SaveInt("F.txt?tag=T", 2);
    world().SetApplicationPaused(false);
    EXPECT_GT(database().walPages(), 0) << "resuming is not a pause";
    world().SetApplicationPaused(true);
    EXPECT_EQ(database().walPages(), 0);
    Reopen();
    EXPECT_EQ(saves().LoadInt("F.txt?tag=T"), 2);
}

TEST_F(CheckpointTest, AGroupLeftOpenAtTheEndOfAFrameIsReportedAndNotCheckpointed) {
    {
        StoreGroup group(world());
        saves().SaveInt("F.txt?tag=T", 1);
        // Two frames end with the group open, but it is reported once, not once per frame.
        Frames(2);
        // SQLite cannot checkpoint in the middle of the connection's own write transaction, so the
        // pause has to leave the group alone; the Commit after it must still succeed.
        world().SetApplicationPaused(true);
        EXPECT_EQ(world().Debug().Count("still open at the end of a frame"), 1u);
        EXPECT_TRUE(group.Commit());
    }
    Reopen();
    EXPECT_EQ(saves().LoadInt("F.txt?tag=T"), 1);
}

}  // namespace mma::store_test

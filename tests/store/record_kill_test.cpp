// Killed without warning at random instants: a fighter record is always one write's values, never a
// mix, and the first start is found either not begun or done, never half done.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/create_new_player.h"
#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "platform/core/resources.h"
#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::RawDb;

namespace {

constexpr int kKills = 200;
constexpr unsigned kSeed = 20261227;
constexpr const char* kRecords[] = {"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter", "Pallo"};
constexpr int kRecordCount = 4;

// Every text tag of the full writer that comes from the fighter as it is: each carries the round.
constexpr const char* kTextTags[] = {"ShownName", "Skin_Name",        "Surname",     "CountryName", "Shorts_Name",
                                     "Gloves_Name", "NormalMap_Name", "SpecularMap_Name", "Tattoo_Name", "Hair_Name",
                                     "Beard_Name"};
constexpr const char* kFloatTags[] = {"Fat", "Muscle", "Afro", "Chinese", "Health", "Power",
                                      "Speed", "Stamina", "Defense", "IdleFloat"};

void SetRound(FighterStats& f, const char* name, int round) {
    const std::string r = std::to_string(round);
    f.Name = name;
    f.ShownName = "ShownName" + r;
    f.Skin_Name = "Skin_Name" + r;
    f.Surname = "Surname" + r;
    f.CountryName = "CountryName" + r;
    f.Shorts_Name = "Shorts_Name" + r;
    f.Gloves_Name = "Gloves_Name" + r;
    f.NormalMap_Name = "NormalMap_Name" + r;
    f.SpecularMap_Name = "SpecularMap_Name" + r;
    f.Tattoo_Name = "Tattoo_Name" + r;
    f.Hair_Name = "Hair_Name" + r;
    f.Beard_Name = "Beard_Name" + r;
    f.Height = round;
    const float v = static_cast<float>(round);  // exact: rounds stay below 2^24
    f.Fat = f.Muscle = f.Afrof = f.Chinesef = v;
    f.Health = f.Power = f.Speed = f.Stamina = f.Defense = f.IdleFloat = v;
    f.haircolor = static_cast<FighterStats::HairColor>(round % 15);
}

struct Report {
    std::int32_t record;
    std::int32_t round;
};

// The child: writes every record, round after round, reporting each once its write has returned.
[[noreturn]] void WriteRecordsUntilKilled(const Settings& settings, int firstRound, int reportFd) {
    World world(settings);
    auto* fighter = world.CreateGameObject("Fighter")->AddComponent<FighterStats>();
    world.Get<SaveStore>();
    Report started{-1, -1};  // the stores are open
    if (write(reportFd, &started, sizeof started) != sizeof started) _exit(4);
    for (int round = firstRound;; ++round) {
        for (int i = 0; i < kRecordCount; ++i) {
            SetRound(*fighter, kRecords[i], round);
            if (!FighterRecord::Write(world, *fighter, kRecords[i], RecordWriter::Store_Fighter, true)) _exit(3);
            Report report{i, round};
            if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
        }
    }
}

// The round a stored record holds, or -1 when its tags are not all of one round.
int RoundOf(SaveStore& saves, const char* name, std::string& why) {
    const std::string shown = saves.LoadString(FighterRecord::Address(name, "ShownName"));
    if (shown.rfind("ShownName", 0) != 0) {
        why = "ShownName is '" + shown + "'";
        return -1;
    }
    const int round = std::stoi(shown.substr(9));
    const std::string r = std::to_string(round);
    for (const char* tag : kTextTags)
        if (saves.LoadString(FighterRecord::Address(name, tag)) != tag + r) why += std::string(tag) + " ";
    for (const char* tag : kFloatTags)
        if (saves.LoadFloat(FighterRecord::Address(name, tag), -1) != static_cast<float>(round)) why += std::string(tag) + " ";
    if (saves.LoadInt(FighterRecord::Address(name, "Height"), -1) != round) why += "Height ";
    if (saves.LoadInt(FighterRecord::Address(name, "haircolor"), -1) != round % 15) why += "haircolor ";
    if (saves.LoadString(FighterRecord::Address(name, "Name")) != name) why += "Name ";
    if (!saves.Exists(FighterRecord::Address(name, "Boosts"))) why += "Boosts ";
    return why.empty() ? round : -1;
}

pid_t Fork(const std::function<void()>& child) {
    pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    return pid;
}

bool KilledBySignal(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

}  // namespace

TEST(RecordKillTest, AKilledRecordWriteLeavesTheOldOrTheNewRecordNeverAMix) {
    test::TempFolder data;
    const Settings settings = test::TestSettings(data.path());
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int committed[kRecordCount] = {-1, -1, -1, -1};
    int mixed = 0, lost = 0, unreadable = 0;
    std::string firstFault;

    for (int k = 0; k < kKills; ++k) {
        const int firstRound = k * 50000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = Fork([&] {
            close(fds[0]);
            WriteRecordsUntilKilled(settings, firstRound, fds[1]);
        });
        ASSERT_GE(child, 0);
        close(fds[1]);
        // The instants count from the child's first whole record, so that a busy machine that is slow
        // to start the child cannot move the kills before the writes.
        Report report;
        ASSERT_EQ(read(fds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
        ASSERT_EQ(read(fds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
        int reported[kRecordCount] = {-1, -1, -1, -1};
        reported[report.record] = report.round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(KilledBySignal(child)) << "the child stopped by itself";
        while (read(fds[0], &report, sizeof report) == sizeof report) reported[report.record] = report.round;
        close(fds[0]);

        World world(settings);
        auto& saves = world.Get<SaveStore>();
        if (world.Get<StoreDatabase>().status() != StoreStatus::Ready) {
            ++unreadable;
            if (firstFault.empty()) firstFault = "kill " + std::to_string(k) + ": the store opened as " +
                                                 StatusName(world.Get<StoreDatabase>().status());
            continue;
        }
        for (int i = 0; i < kRecordCount; ++i) {
            // What may be there: the newest reported round, the one in flight after it, or, when this
            // child reported none, the record as it was before it.
            const int inFlight = reported[i] >= 0 ? reported[i] + 1 : firstRound;
            const int newest = reported[i] >= 0 ? reported[i] : committed[i];
            if (!saves.Exists(FighterRecord::File(kRecords[i]))) {
                if (newest >= 0) {
                    ++lost;
                    if (firstFault.empty()) firstFault = "kill " + std::to_string(k) + ": " + kRecords[i] + " is gone";
                }
                continue;
            }
            std::string why;
            const int round = RoundOf(saves, kRecords[i], why);
            if (round < 0) {
                ++mixed;
                if (firstFault.empty()) firstFault = "kill " + std::to_string(k) + ": " + kRecords[i] + " mixes " + why;
                continue;
            }
            if (round != newest && round != inFlight) {
                ++lost;
                if (firstFault.empty())
                    firstFault = "kill " + std::to_string(k) + ": " + kRecords[i] + " holds round " +
                                 std::to_string(round) + ", the newest written is " + std::to_string(newest);
            }
            committed[i] = round;
        }
    }
    EXPECT_EQ(mixed, 0) << firstFault;
    EXPECT_EQ(lost, 0) << firstFault;
    EXPECT_EQ(unreadable, 0) << firstFault;
}

// ---- the first start ----

namespace {

void StartAsTheMenuDoes(World& world) {
    GameObject* go = world.CreateGameObject("NewPlayer");
    go->SetActive(false);
    auto* p = go->AddComponent<CreateNewPlayer>();
    p->Multiplayer = world.Get<Resources>().Load<GameObject>("Fighters/My_Multiplayer_Fighter");
    go->SetActive(true);
}

// Rows read while no world has the database open: the save files' (those `where` picks) and the
// plain keys'.
std::string SaveRows(const std::filesystem::path& db, const std::string& where = "") {
    RawDb raw(db);
    return raw.Query("SELECT group_concat(file || '|' || tag || '|' || kind || '|' || quote(value), char(10)) FROM "
                     "(SELECT * FROM saves " + where + " ORDER BY file, tag)");
}

std::string PlainRows(const std::filesystem::path& db) {
    RawDb raw(db);
    return raw.Query("SELECT group_concat(key || '|' || quote(value), char(10)) FROM (SELECT * FROM plain_prefs ORDER BY key)");
}

constexpr const char* kMultiplayerRows = "WHERE file = 'My_Multiplayer_Fighter.txt' OR tag = 'My_Multiplayer_Fighter'";
constexpr const char* kSlotRows = "WHERE file <> 'My_Multiplayer_Fighter.txt' AND tag <> 'My_Multiplayer_Fighter'";

struct FirstStartKeys {
    std::string player1, player2, career;
    int veryFirstTime, veryFirstTime2, created;
    bool abilityPoints;
    bool operator==(const FirstStartKeys&) const = default;
};

FirstStartKeys KeysOf(World& world) {
    auto& prefs = world.Get<PrefsStore>();
    return {prefs.GetString("Player1"),       prefs.GetString("Player2"),       prefs.GetString("Current_Career_Fighter"),
            prefs.GetInt("VeryFirstTime"),    prefs.GetInt("VeryFirstTime2"),   prefs.GetInt("Created_Fighter"),
            prefs.HasKey("AbillityPoints")};
}

}  // namespace

TEST(RecordKillTest, AKilledFirstStartIsFoundNotBegunOrDoneAndTheNextStartFinishesIt) {
    // The reference: one first start left to finish, and how long it takes.
    test::TempFolder reference;
    FirstStartKeys doneKeys;
    std::chrono::microseconds duration{};
    {
        World world(test::TestSettings(reference.path()));
        world.Get<StoreDatabase>();
        world.Get<Resources>();
        const auto begin = std::chrono::steady_clock::now();
        StartAsTheMenuDoes(world);
        duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
        doneKeys = KeysOf(world);
    }
    const auto referenceDb = reference.path() / "game.db";
    const std::string doneRows = SaveRows(referenceDb), slotRows = SaveRows(referenceDb, kSlotRows),
                      multiplayerRows = SaveRows(referenceDb, kMultiplayerRows), plainRows = PlainRows(referenceDb);
    ASSERT_NE(slotRows.find("My_HW_Fighter.txt|haircolor"), std::string::npos);
    ASSERT_NE(multiplayerRows.find("My_Multiplayer_Fighter.txt|haircolor"), std::string::npos);

    std::mt19937 random(kSeed);
    // Half again the measured time, so that a child slowed by a busy machine still finishes in some runs.
    std::uniform_int_distribution<long> delayUs(0, duration.count() * 3 / 2);
    int halfDone = 0, notFinished = 0, unreadable = 0, notBegun = 0, done = 0;
    std::string firstFault;
    auto fault = [&](int at, const std::string& what) {
        if (firstFault.empty()) firstFault = "kill " + std::to_string(at) + ": " + what;
    };

    for (int k = 0; k < kKills; ++k) {
        test::TempFolder data;
        const Settings settings = test::TestSettings(data.path());
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = Fork([&] {
            close(fds[0]);
            World world(settings);
            world.Get<StoreDatabase>();
            world.Get<Resources>();
            char ready = 1;
            if (write(fds[1], &ready, 1) != 1) _exit(4);
            StartAsTheMenuDoes(world);
            pause();  // killed here when the instant falls after the first start
        });
        ASSERT_GE(child, 0);
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(KilledBySignal(child));

        bool keysDone = false, keysNone = false;
        {
            World world(settings);
            if (world.Get<StoreDatabase>().status() != StoreStatus::Ready) {
                ++unreadable;
                fault(k, "the store opened as " + std::string(StatusName(world.Get<StoreDatabase>().status())));
                continue;
            }
            const FirstStartKeys keys = KeysOf(world);
            keysDone = keys == doneKeys;
            keysNone = keys == FirstStartKeys{};
        }
        const auto db = data.path() / "game.db";
        // The slots with their ownership and the menu key go with the keys; the multiplayer fighter is
        // a group of its own, whole or not there.
        const bool slotsDone = SaveRows(db, kSlotRows) == slotRows && PlainRows(db) == plainRows;
        const bool slotsNone = SaveRows(db, kSlotRows).empty() && PlainRows(db).empty();
        const std::string multiplayer = SaveRows(db, kMultiplayerRows);
        if (keysDone && slotsDone)
            ++done;
        else if (keysNone && slotsNone)
            ++notBegun;
        else {
            ++halfDone;
            fault(k, keysDone || keysNone ? "the slot records do not go with the keys" : "the keys are half written");
        }
        if (!multiplayer.empty() && multiplayer != multiplayerRows) {
            ++halfDone;
            fault(k, "the multiplayer fighter is half written");
        }

        // The next start finishes it: the same as a first start that was never stopped.
        {
            World world(settings);
            StartAsTheMenuDoes(world);
            if (!(KeysOf(world) == doneKeys)) {
                ++notFinished;
                fault(k, "the next start left the keys unfinished");
            }
        }
        if (SaveRows(db) != doneRows || PlainRows(db) != plainRows) {
            ++notFinished;
            fault(k, "the next start left the saves unlike a first start's");
        }
    }
    EXPECT_EQ(halfDone, 0) << firstFault;
    EXPECT_EQ(notFinished, 0) << firstFault;
    EXPECT_EQ(unreadable, 0) << firstFault;
    // The instants must fall on both sides of the first start's end.
    EXPECT_GT(notBegun, 0);
    EXPECT_GT(done, 0);
}

}  // namespace mma::store_test

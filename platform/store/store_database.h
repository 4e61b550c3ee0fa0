// The one SQLite database behind PrefsStore, PlainPrefs and SaveStore: "game.db" in the data
// folder. Made once per world (world.Get<StoreDatabase>()); the stores share it.
//
// Durability. The journal is WAL and every write outside a group is one statement in its own
// transaction, so a write is either wholly in the file or not at all. Writes that belong together
// (a fighter record, a purchase, the first start) go in one StoreGroup (store_group.h): all of
// them or none. synchronous=NORMAL: a commit is in the WAL (the operating system has it) before the
// write returns, so a killed or crashed process loses no completed write. Only a power cut can drop
// the last commits, and even then the file stays consistent. FULL would add an fsync to every
// button press for that one case.
//
// Checkpoints. SQLite's automatic checkpoint would run inside a write every thousand pages and
// stall that frame for milliseconds, so it is off. The WAL is copied into the file instead when the
// player does not feel it: after a scene load once the WAL holds kWalPagesAtSceneLoad pages, when
// the application is paused, between frames once it holds kWalPagesBetweenFrames pages, and when
// the world ends. A checkpoint costs three disk syncs however little it copies, and a short WAL
// costs nothing to keep (reads find its pages through the index in memory), so a scene load
// leaves a short one alone. Checkpoints play no part in a write being whole: a commit is whole in
// the WAL whether or not it has been copied into the file yet.
//
// Ownership. locking_mode=EXCLUSIVE: the process that opens the database holds it until the world
// ends. That saves the file-lock calls of every transaction (most of a write's cost), keeps the
// WAL index in memory rather than a shared-memory file, and keeps a second copy of the game on the
// same data folder from interleaving its writes with ours: that copy finds the stores Unreadable.
// A killed process leaves no lock behind.
//
// Recovery rule, applied when the world opens the database:
//   - the file opens and passes SQLite's quick check: Ready. A copy of it is then kept as
//     "game.db.backup", but only when the file is at least as far on as that copy (each refresh
//     counts a generation into both), so a file that lost its WAL or was put back from an old copy
//     never overwrites a later backup;
//   - the file is damaged (not a database, the check fails), empty while a backup or a WAL exists
//     beside it, or missing while a backup exists: the damaged file is never written to again. It
//     is kept, with its WAL, as "game.db.damaged-N" (the first free N from 1) and an error is
//     logged. If "game.db.backup" passes the check, it becomes the database: Restored (what was
//     written since that start is only in the damaged file). Otherwise an empty database is
//     started: StartedFresh. A missing file with no backup is a new install: Ready;
//   - the file cannot be opened for another reason (no data folder, a lock held elsewhere, an
//     I/O error, a schema newer than this game's), or a damaged file cannot be kept aside:
//     Unreadable. Nothing is read from it or written to it: reads give their defaults, writes
//     are refused with a log line, and the file is left as it was.
// The recovery's steps are ordered so that a kill at any of them leaves the damaged file or the
// restored copy as "game.db", the damaged file kept, and the backup as it was: the copy is made
// beside ("game.db.restoring", then "game.db.restored" once whole) and renamed over last, and the
// next start finishes a restore it finds half done.
// A damage found later, while running, turns the store Unreadable for the rest of the session;
// the next start applies the rule above.
//
// Callers that act on "never written" in a way that destroys data (a first start that makes new
// fighters) check readable() first, and treat StartedFresh as the player's loss to report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mma {

class Logger;
class World;

enum class StoreStatus { Ready, Restored, StartedFresh, Unreadable };
const char* StatusName(StoreStatus status);

class StoreDatabase;

// One use of a cached prepared statement: bind in order, step, read columns. Resets the
// statement when it ends. Invalid (ok() false) when the database is unreadable.
class StoreQuery {
public:
    StoreQuery(StoreQuery&& other) noexcept;
    StoreQuery& operator=(StoreQuery&&) = delete;
    ~StoreQuery();

    bool ok() const { return stmt_ != nullptr && !failed_; }

    StoreQuery& Bind(std::int64_t value);
    StoreQuery& Bind(double value);
    StoreQuery& BindText(std::string_view text);
    StoreQuery& BindBlob(std::string_view bytes);
    StoreQuery& BindNull();

    // Steps once: true when a row is there to read. False at the end and on a failure (logged).
    bool Next();
    // Steps to the end: true when the statement completed.
    bool Run();

    // Columns of the current row, from 0.
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;

private:
    friend class StoreDatabase;
    StoreQuery(StoreDatabase* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    int NextIndex() { return ++bound_; }

    StoreDatabase* db_;
    sqlite3_stmt* stmt_;
    int bound_ = 0;
    bool failed_ = false;
};

class StoreDatabase {
public:
    static constexpr const char* kFileName = "game.db";
    static constexpr const char* kBackupName = "game.db.backup";
    static constexpr int kSchemaVersion = 1;
    // The WAL is checkpointed between frames once it holds this many pages (4 KiB each).
    static constexpr int kWalPagesBetweenFrames = 1000;
    // ... and after a scene load once it holds this many: far enough below the bound above that
    // a scene's writes reach that only when they are many.
    static constexpr int kWalPagesAtSceneLoad = kWalPagesBetweenFrames / 4;

    // The steps of a recovery, in order; each is complete when the hook hears of it.
    enum class RecoveryStep { DamagedKept, CopyWritten, CopyWhole, WalRemoved, CopyInPlace };

    explicit StoreDatabase(World& world);
    StoreDatabase(const std::filesystem::path& dataFolder, Logger& log);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    StoreStatus status() const { return status_; }
    bool readable() const { return status_ != StoreStatus::Unreadable; }
    const std::filesystem::path& path() const { return path_; }
    // Where the damaged file was kept by this start's recovery; empty when nothing was.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    Logger& log() { return log_; }

    // A cached statement for a write. While unreadable: an invalid query, and the first refusal
    // of the session is logged. Inside a group that has failed: an invalid query.
    StoreQuery Write(std::string_view sql);
    // A cached statement for a read; an invalid query while unreadable.
    StoreQuery Read(std::string_view sql);

    // A store refused a write before it reached SQL (an unsafe name, a NaN): inside a group the
    // whole group fails.
    void WriteRefused();
    bool inGroup() const { return groupDepth_ > 0; }

    // Copies the WAL into the file (a passive checkpoint); nothing inside a group or when the WAL
    // holds fewer than `minPages` pages (none: it is empty). The world calls it at the moments
    // listed above.
    void Checkpoint(int minPages = 1);
    // Pages written to the WAL since the last checkpoint.
    int walPages() const { return walPages_; }

    // For tests: called after each recovery step, so a test can kill the process there.
    static void (*recoveryStepHook)(RecoveryStep);
    // The moments inside a group at which a kill must leave all of it or none: before each of its
    // writes, just before its commit, and just after it.
    enum class GroupPoint { Write, Commit, Committed };
    // For tests: called at each of those moments, so a test can kill the process there.
    static void (*groupPointHook)(GroupPoint);

private:
    friend class StoreQuery;
    friend class StoreGroup;
    enum class OpenResult { Opened, Damaged, Failed };
    enum class FileState { Missing, Empty, Present };
    // What a start needs to know of a database file without changing it.
    struct FileFacts {
        bool good = false;  // opens and passes the check
        std::int64_t generation = 0;
        bool holdsValues = false;
    };

    void Open(const std::filesystem::path& dataFolder);
    OpenResult TryOpen(std::string& why);
    void Close();
    void Recover(const std::string& what);
    void FinishHalfDoneRestore();
    // The recovery's steps, in their order.
    bool KeepDamaged();
    bool PrepareCopy();
    bool PutCopyInPlace();
    void RefreshBackup();
    FileFacts OwnFacts();
    static FileFacts Inspect(const std::filesystem::path& path);
    sqlite3_stmt* Cached(std::string_view sql);
    StoreQuery Prepare(std::string_view sql);
    // A failed step or prepare: logged; a damage found now makes the store Unreadable.
    void Failed(int code, std::string_view what);
    void BecomeUnreadable(std::string_view why);

    // Groups: StoreGroup calls these; nested groups only count.
    void BeginGroup();
    bool EndGroup(bool keep);
    void FailGroup();
    bool Control(std::string_view sql);
    void BetweenFrames();

    Logger& log_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path damagedCopy_;
    sqlite3* db_ = nullptr;
    StoreStatus status_ = StoreStatus::Unreadable;
    bool refusalLogged_ = false;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    bool groupQuiet_ = false;  // failed because the stores are unreadable: that is logged once already
    bool openGroupLogged_ = false;
    int walPages_ = 0;
};

}  // namespace mma

// The one SQLite database behind PrefsStore, PlainPrefs and SaveStore: "game.db" in the data
// folder. Made once per world (world.Get<StoreDatabase>()); the stores share it.
//
// Durability. The journal is WAL and every write is one statement in its own transaction, so a
// write is either wholly in the file or not at all. synchronous=NORMAL: a commit is in the WAL
// (the operating system has it) before the write returns, so a killed or crashed process loses
// no completed write. Only a power cut can drop the last commits, and even then the file stays
// consistent. FULL would add an fsync to every button press for that one case.
//
// Ownership. locking_mode=EXCLUSIVE: the process that opens the database holds it until the world
// ends. That saves the file-lock calls of every transaction (most of a write's cost), keeps the
// WAL index in memory rather than a shared-memory file, and keeps a second copy of the game on the
// same data folder from interleaving its writes with ours: that copy finds the stores Unreadable.
// A killed process leaves no lock behind.
//
// Recovery rule, applied when the world opens the database:
//   - the file opens and passes SQLite's quick check: Ready. A copy of it is then kept as
//     "game.db.backup" (the state at this start);
//   - the file is damaged (not a database, or the check fails): it is never written to again.
//     It is moved aside, with its WAL, as "game.db.damaged-N" (the first free N from 1) and an
//     error is logged. If "game.db.backup" passes the check, it becomes the database: Restored
//     (what was written since that start is only in the damaged file). Otherwise an empty
//     database is started: StartedFresh;
//   - the file cannot be opened for another reason (no data folder, a lock held elsewhere, an
//     I/O error, a schema newer than this game's), or a damaged file cannot be moved aside:
//     Unreadable. Nothing is read from it or written to it: reads give their defaults, writes
//     are refused with a log line, and the file is left as it was.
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

    explicit StoreDatabase(World& world);
    StoreDatabase(const std::filesystem::path& dataFolder, Logger& log);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    StoreStatus status() const { return status_; }
    bool readable() const { return status_ != StoreStatus::Unreadable; }
    const std::filesystem::path& path() const { return path_; }
    // Where the damaged file was moved by this start's recovery; empty when nothing was.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    Logger& log() { return log_; }

    // A cached statement for a write. While unreadable: an invalid query, and the first refusal
    // of the session is logged.
    StoreQuery Write(std::string_view sql);
    // A cached statement for a read; an invalid query while unreadable.
    StoreQuery Read(std::string_view sql);

private:
    friend class StoreQuery;
    enum class OpenResult { Opened, Damaged, Failed };

    void Open(const std::filesystem::path& dataFolder);
    OpenResult TryOpen(std::string& why);
    void Close();
    bool MoveAside();
    bool CopyBackupIn();
    void KeepBackup();
    StoreQuery Prepare(std::string_view sql);
    // A failed step or prepare: logged; a damage found now makes the store Unreadable.
    void Failed(int code, std::string_view what);
    void BecomeUnreadable(std::string_view why);

    Logger& log_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path damagedCopy_;
    sqlite3* db_ = nullptr;
    StoreStatus status_ = StoreStatus::Unreadable;
    bool refusalLogged_ = false;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace mma

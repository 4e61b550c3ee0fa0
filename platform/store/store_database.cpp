#include "platform/store/store_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mma {

namespace {

// Long enough for a previous run that is still closing; a running copy holds the file for good.
constexpr int kBusyTimeoutMs = 500;

// Every table is created here so that each store can prepare its statements at once.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS plain_prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves (file TEXT NOT NULL, tag TEXT NOT NULL, kind INTEGER NOT NULL,"
    " enum_type TEXT, value, PRIMARY KEY (file, tag)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS store_meta (name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// Bounds the WAL file on disk after a checkpoint: a little over the between-frames bound.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=6291456";

constexpr const char* kGenerationSql = "SELECT value FROM store_meta WHERE name = 'generation'";
constexpr const char* kHoldsValuesSql =
    "SELECT EXISTS (SELECT 1 FROM prefs) OR EXISTS (SELECT 1 FROM plain_prefs) OR EXISTS (SELECT 1 FROM saves)";

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

// A single-row answer of a pragma; the code of a failure in `code`.
std::string PragmaText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string text;
    if (code == SQLITE_OK) {
        code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            if (const unsigned char* t = sqlite3_column_text(stmt, 0)) text = reinterpret_cast<const char*>(t);
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return text;
}

// An integer answer of a query; `fallback` when it cannot be run (a table an older file lacks).
std::int64_t IntAnswer(sqlite3* db, const char* sql, std::int64_t fallback) {
    sqlite3_stmt* stmt = nullptr;
    std::int64_t value = fallback;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

bool SyncPath(const std::filesystem::path& path, bool folder) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Gives `from` a second name `to` (a hard link, or a synced copy where links are not possible).
bool KeepAs(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::create_hard_link(from, to, ec);
    if (!ec) return true;
    auto temporary = WithSuffix(to, ".tmp");
    std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec && SyncPath(temporary, false)) std::filesystem::rename(temporary, to, ec);
    if (ec || !std::filesystem::exists(to)) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// SQLite's memory statistics take a process-wide lock on each of its allocations, and nothing of
// ours reads them. The setting only takes before SQLite starts, so at the first open.
int OpenDatabase(const char* path, sqlite3** db, int flags) {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;  // SQLite started by someone else keeps its statistics: slower, no worse
    return sqlite3_open_v2(path, db, flags, nullptr);
}

}  // namespace

// Never writes to the file: it is opened read-only.
StoreDatabase::FileFacts StoreDatabase::Inspect(const std::filesystem::path& path) {
    FileFacts facts;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return facts;
    sqlite3* db = nullptr;
    if (OpenDatabase(path.c_str(), &db, SQLITE_OPEN_READONLY) == SQLITE_OK) {
        int code = SQLITE_OK;
        bool good = PragmaText(db, "PRAGMA quick_check", code) == "ok" && code == SQLITE_OK;
        std::string version = PragmaText(db, "PRAGMA user_version", code);
        facts.good = good && code == SQLITE_OK && std::atoi(version.c_str()) <= kSchemaVersion;
        if (facts.good) {
            facts.generation = IntAnswer(db, kGenerationSql, 0);
            facts.holdsValues = IntAnswer(db, kHoldsValuesSql, 0) != 0;
        }
    }
    sqlite3_close_v2(db);
    return facts;
}

const char* StatusName(StoreStatus status) {
    switch (status) {
        case StoreStatus::Ready: return "ready";
        case StoreStatus::Restored: return "restored";
        case StoreStatus::StartedFresh: return "started fresh";
        case StoreStatus::Unreadable: return "unreadable";
    }
    return "unknown";
}

// ---- StoreQuery ----

StoreQuery::StoreQuery(StoreQuery&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), bound_(other.bound_), failed_(other.failed_) {}

StoreQuery::~StoreQuery() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

StoreQuery& StoreQuery::Bind(std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, NextIndex(), value);
    return *this;
}

StoreQuery& StoreQuery::Bind(double value) {
    if (stmt_) sqlite3_bind_double(stmt_, NextIndex(), value);
    return *this;
}

StoreQuery& StoreQuery::BindText(std::string_view text) {
    if (stmt_) sqlite3_bind_text64(stmt_, NextIndex(), text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

StoreQuery& StoreQuery::BindBlob(std::string_view bytes) {
    // A zero-length blob needs a non-null pointer, or SQLite binds NULL.
    static const char kEmpty = 0;
    if (stmt_) sqlite3_bind_blob64(stmt_, NextIndex(), bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                                   SQLITE_STATIC);
    return *this;
}

StoreQuery& StoreQuery::BindNull() {
    if (stmt_) sqlite3_bind_null(stmt_, NextIndex());
    return *this;
}

bool StoreQuery::Next() {
    if (!ok()) return false;
    int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    failed_ = true;
    // Reset first: a group's rollback must not find this statement still running.
    sqlite3_reset(stmt_);
    db_->Failed(code, sqlite3_sql(stmt_));
    return false;
}

bool StoreQuery::Run() {
    while (Next()) {
    }
    return ok();
}

bool StoreQuery::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t StoreQuery::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double StoreQuery::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string StoreQuery::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

std::string StoreQuery::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

// ---- StoreDatabase ----

void (*StoreDatabase::recoveryStepHook)(RecoveryStep) = nullptr;
void (*StoreDatabase::groupPointHook)(GroupPoint) = nullptr;

namespace {

constexpr const char* kRestoringSuffix = ".restoring";  // the copy being written
constexpr const char* kRestoredSuffix = ".restored";    // the copy, whole and checked

void Reached(StoreDatabase::RecoveryStep step) {
    if (StoreDatabase::recoveryStepHook) StoreDatabase::recoveryStepHook(step);
}

int OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    *static_cast<int*>(self) = pages;
    return SQLITE_OK;
}

}  // namespace

StoreDatabase::StoreDatabase(World& world) : StoreDatabase(world.settings().dataFolder, world.Debug()) {
    world.AddPhaseHook(Phase::EndOfFrame, [this] { BetweenFrames(); });
    world.AddPhaseHook(Phase::SceneLoaded, [this] { Checkpoint(kWalPagesAtSceneLoad); });
    world.AddPhaseHook(Phase::ApplicationPaused, [this] { Checkpoint(); });
}

StoreDatabase::StoreDatabase(const std::filesystem::path& dataFolder, Logger& log) : log_(log) { Open(dataFolder); }

StoreDatabase::~StoreDatabase() {
    if (groupDepth_ > 0 && db_ && !sqlite3_get_autocommit(db_)) Control("ROLLBACK");
    Close();
}

void StoreDatabase::Open(const std::filesystem::path& dataFolder) {
    status_ = StoreStatus::Unreadable;
    if (dataFolder.empty()) {
        log_.LogError("Store: no data folder is set; nothing will be saved.");
        return;
    }
    folder_ = dataFolder;
    path_ = folder_ / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log_.LogError("Store: the data folder cannot be made (" + ec.message() + "); nothing will be saved.");
        return;
    }

    std::filesystem::remove(WithSuffix(path_, kRestoringSuffix), ec);
    if (std::filesystem::exists(WithSuffix(path_, kRestoredSuffix), ec)) {
        FinishHalfDoneRestore();
        return;
    }

    const std::string name = path_.filename().string();
    FileState state = FileState::Present;
    if (!std::filesystem::exists(path_, ec))
        state = FileState::Missing;
    else if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0)
        state = FileState::Empty;
    const bool walThere = std::filesystem::exists(WithSuffix(path_, "-wal"), ec);
    const bool backupThere = std::filesystem::exists(folder_ / kBackupName, ec);
    // A new install. SQLite would take an empty file for a new database and drop a WAL beside it,
    // so either of those, or a backup, means a store was here and is now lost.
    if (state != FileState::Present && (walThere || backupThere)) {
        Recover(name + (state == FileState::Missing ? " is missing" : " is empty"));
        return;
    }

    std::string why;
    OpenResult result = TryOpen(why);
    if (result == OpenResult::Opened) {
        status_ = StoreStatus::Ready;
        RefreshBackup();
        return;
    }
    if (result == OpenResult::Failed) {
        log_.LogError("Store: " + name + " cannot be opened (" + why + "); it is left as it is and nothing will be saved.");
        return;
    }
    Recover(name + " is damaged (" + why + ")");
}

void StoreDatabase::Recover(const std::string& what) {
    Close();
    log_.LogError("Store: " + what + ".");
    if (!KeepDamaged()) {
        log_.LogError("Store: the damaged file cannot be kept aside; it is left as it is and nothing will be saved.");
        return;
    }
    if (!damagedCopy_.empty()) log_.LogError("Store: the damaged file is kept as " + damagedCopy_.filename().string() + ".");
    Reached(RecoveryStep::DamagedKept);

    const bool restored = PrepareCopy();
    if (restored) {
        if (!PutCopyInPlace()) return;
    } else {
        // Both are kept under the damaged name; the WAL goes first, or SQLite would apply it.
        std::error_code ec;
        std::filesystem::remove(WithSuffix(path_, "-wal"), ec);
        if (!ec) std::filesystem::remove(path_, ec);
        if (ec) {
            log_.LogError("Store: the damaged file cannot be replaced (" + ec.message() + "); nothing will be saved.");
            return;
        }
    }
    std::string why;
    if (TryOpen(why) != OpenResult::Opened) {
        log_.LogError("Store: a new " + path_.filename().string() + " cannot be opened (" + why +
                      "); nothing will be saved.");
        return;
    }
    if (restored) {
        status_ = StoreStatus::Restored;
        log_.LogError("Store: restored the copy kept at the last start" +
                      (damagedCopy_.empty() ? std::string(".")
                                            : "; later changes are only in " + damagedCopy_.filename().string() + "."));
    } else {
        status_ = StoreStatus::StartedFresh;
        log_.LogError("Store: no readable copy exists; started with empty stores.");
    }
}

void StoreDatabase::FinishHalfDoneRestore() {
    const auto copy = WithSuffix(path_, kRestoredSuffix);
    std::error_code ec;
    if (!Inspect(copy).good) {
        // It was whole and checked when it got this name; it is only a copy of the backup, which is
        // still there, so the start goes on without it.
        log_.LogError("Store: the copy an earlier start was restoring fails its check; it is dropped.");
        std::filesystem::remove(copy, ec);
        if (!ec) Open(folder_);
        return;
    }
    log_.LogError("Store: an earlier start was stopped while it restored the copy kept at the start before; "
                  "the restore is finished now.");
    // The damaged file was kept before the copy was made; name the newest kept one.
    for (int n = 1; n < 10000; ++n) {
        auto candidate = WithSuffix(path_, ".damaged-" + std::to_string(n));
        if (std::filesystem::exists(candidate, ec))
            damagedCopy_ = candidate;
        else if (std::filesystem::exists(WithSuffix(candidate, "-wal"), ec))
            damagedCopy_ = WithSuffix(candidate, "-wal");
        else
            break;
    }
    if (!PutCopyInPlace()) return;
    std::string why;
    if (TryOpen(why) != OpenResult::Opened) {
        log_.LogError("Store: the restored " + path_.filename().string() + " cannot be opened (" + why +
                      "); nothing will be saved.");
        return;
    }
    status_ = StoreStatus::Restored;
}

bool StoreDatabase::KeepDamaged() {
    std::error_code ec;
    const auto wal = WithSuffix(path_, "-wal");
    const bool mainThere = std::filesystem::exists(path_, ec);
    const bool walThere = std::filesystem::exists(wal, ec);
    if (!mainThere && !walThere) return true;
    for (int n = 1; n < 10000; ++n) {
        auto candidate = WithSuffix(path_, ".damaged-" + std::to_string(n));
        auto candidateWal = WithSuffix(candidate, "-wal");
        const bool taken = std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidateWal, ec);
        // A start killed after keeping it: the same file already has this name.
        const bool same = mainThere && std::filesystem::exists(candidate, ec) && std::filesystem::equivalent(path_, candidate, ec);
        if (taken && !same) continue;
        if (mainThere && !same && !KeepAs(path_, candidate)) return false;
        if (walThere && !std::filesystem::exists(candidateWal, ec) && !KeepAs(wal, candidateWal)) return false;
        SyncPath(folder_, true);
        damagedCopy_ = mainThere ? candidate : candidateWal;
        return true;
    }
    return false;
}

bool StoreDatabase::PrepareCopy() {
    const auto backup = folder_ / kBackupName;
    if (!Inspect(backup).good) return false;
    const auto writing = WithSuffix(path_, kRestoringSuffix);
    std::error_code ec;
    std::filesystem::copy_file(backup, writing, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec || !SyncPath(writing, false)) {
        std::filesystem::remove(writing, ec);
        return false;
    }
    Reached(RecoveryStep::CopyWritten);
    // From here on the copy is whole: a later start finishes the restore with it.
    std::filesystem::rename(writing, WithSuffix(path_, kRestoredSuffix), ec);
    if (ec) {
        std::filesystem::remove(writing, ec);
        return false;
    }
    SyncPath(folder_, true);
    Reached(RecoveryStep::CopyWhole);
    return true;
}

bool StoreDatabase::PutCopyInPlace() {
    std::error_code ec;
    // The damaged file's WAL would be applied to the copy; it is kept under the damaged name.
    std::filesystem::remove(WithSuffix(path_, "-wal"), ec);
    if (!ec) {
        Reached(RecoveryStep::WalRemoved);
        std::filesystem::rename(WithSuffix(path_, kRestoredSuffix), path_, ec);
    }
    if (ec) {
        log_.LogError("Store: the restored copy cannot be put in place (" + ec.message() + "); nothing will be saved.");
        return false;
    }
    SyncPath(folder_, true);
    Reached(RecoveryStep::CopyInPlace);
    return true;
}

StoreDatabase::OpenResult StoreDatabase::TryOpen(std::string& why) {
    Close();
    // A file that fails is left as it was found: without its checkpoint on close, SQLite would
    // leave behind the empty WAL it made.
    const auto wal = WithSuffix(path_, "-wal");
    std::error_code ec;
    const bool walBefore = std::filesystem::exists(wal, ec);
    auto closeAsFound = [&] {
        Close();
        if (!walBefore && std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) == 0)
            std::filesystem::remove(wal, ec);
    };
    auto fail = [&](int code) {
        why = sqlite3_errstr(code);
        closeAsFound();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int code = OpenDatabase(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (code != SQLITE_OK) return fail(code);
    // Until the file has passed its check, closing must not copy its WAL into it: a damaged file
    // is kept as it is, WAL and all.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    PragmaText(db_, "PRAGMA locking_mode=EXCLUSIVE", code);
    if (code != SQLITE_OK) return fail(code);
    std::string mode = PragmaText(db_, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) return fail(code);
    if (mode != "wal") {
        why = "the WAL journal is not available";
        closeAsFound();
        return OpenResult::Failed;
    }
    PragmaText(db_, "PRAGMA synchronous=NORMAL", code);
    if (code != SQLITE_OK) return fail(code);
    PragmaText(db_, kJournalSizeLimit, code);
    if (code != SQLITE_OK) return fail(code);
    // Replaces SQLite's automatic checkpoint: see Checkpoint().
    walPages_ = 0;
    sqlite3_wal_hook(db_, OnWalCommit, &walPages_);

    std::string check = PragmaText(db_, "PRAGMA quick_check", code);
    if (code != SQLITE_OK) return fail(code);
    if (check != "ok") {
        why = "the check failed: " + check.substr(0, 120);
        closeAsFound();
        return OpenResult::Damaged;
    }

    std::string version = PragmaText(db_, "PRAGMA user_version", code);
    if (code != SQLITE_OK) return fail(code);
    if (std::atoi(version.c_str()) > kSchemaVersion) {
        why = "it was written by a newer version of the game";
        closeAsFound();
        return OpenResult::Failed;
    }
    code = sqlite3_exec(db_, (std::string("BEGIN;") + kSchema + "PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                              ";COMMIT;")
                                 .c_str(),
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Opened;
}

void StoreDatabase::Close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreDatabase::FileFacts StoreDatabase::OwnFacts() {
    FileFacts facts;
    facts.good = true;
    facts.generation = IntAnswer(db_, kGenerationSql, 0);
    facts.holdsValues = IntAnswer(db_, kHoldsValuesSql, 0) != 0;
    return facts;
}

void StoreDatabase::RefreshBackup() {
    const auto backup = folder_ / kBackupName;
    const FileFacts own = OwnFacts();
    std::error_code ec;
    if (std::filesystem::exists(backup, ec)) {
        const FileFacts kept = Inspect(backup);
        if (kept.good && (own.generation < kept.generation || (kept.holdsValues && !own.holdsValues))) {
            log_.LogWarning("Store: the copy kept at an earlier start is further on than " + path_.filename().string() +
                            "; it is kept as it is.");
            return;
        }
    }
    // The generation goes into both, so a later start can tell an older file from a newer copy.
    bool counted = false;
    {
        auto query = Write("INSERT OR REPLACE INTO store_meta (name, value) VALUES ('generation', ?1)");
        counted = query.Bind(own.generation + 1).Run();
    }
    // Written beside and renamed over, so a crash here never leaves a half copy under the name.
    auto temporary = WithSuffix(backup, ".tmp");
    std::filesystem::remove(temporary, ec);
    int code = SQLITE_ERROR;
    if (counted) {
        sqlite3_stmt* stmt = nullptr;
        code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            std::string name = temporary.string();
            sqlite3_bind_text(stmt, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            code = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
    }
    // Synced before the rename, so a power cut leaves the old copy or the whole new one.
    if (code == SQLITE_DONE && SyncPath(temporary, false)) {
        std::filesystem::rename(temporary, backup, ec);
        if (!ec) return;
    }
    std::filesystem::remove(temporary, ec);
    log_.LogWarning("Store: the start-up copy of the stores could not be kept.");
}

sqlite3_stmt* StoreDatabase::Cached(std::string_view sql) {
    if (!db_) return nullptr;
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(stmt);
            Failed(code, sql);
            return nullptr;
        }
        it = statements_.emplace(std::string(sql), stmt).first;
    }
    return it->second;
}

StoreQuery StoreDatabase::Prepare(std::string_view sql) {
    if (!readable()) return StoreQuery(this, nullptr);
    return StoreQuery(this, Cached(sql));
}

StoreQuery StoreDatabase::Write(std::string_view sql) {
    if (!readable() && !refusalLogged_) {
        refusalLogged_ = true;
        log_.LogError("Store: the stores are unreadable; changes are not saved this session.");
    }
    if (groupFailed_) return StoreQuery(this, nullptr);
    if (groupDepth_ > 0 && groupPointHook) groupPointHook(GroupPoint::Write);
    return Prepare(sql);
}

StoreQuery StoreDatabase::Read(std::string_view sql) { return Prepare(sql); }

void StoreDatabase::WriteRefused() {
    if (groupDepth_ > 0) FailGroup();
}

void StoreDatabase::Failed(int code, std::string_view what) {
    std::string verb(what.substr(0, what.find(' ')));
    log_.LogError("Store: an SQL " + verb + " failed (" + sqlite3_errstr(code) + ").");
    if (IsDamage(code)) BecomeUnreadable("the file is damaged");
    if (groupDepth_ > 0) FailGroup();
}

void StoreDatabase::BecomeUnreadable(std::string_view why) {
    if (status_ == StoreStatus::Unreadable) return;
    status_ = StoreStatus::Unreadable;
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    log_.LogError("Store: " + std::string(why) + "; nothing more is read or written until the next start.");
}

// ---- groups ----

bool StoreDatabase::Control(std::string_view sql) {
    sqlite3_stmt* stmt = Cached(sql);
    if (!stmt) return false;
    int code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (code == SQLITE_DONE) return true;
    Failed(code, sql);
    return false;
}

void StoreDatabase::BeginGroup() {
    if (groupDepth_++ > 0) return;
    groupFailed_ = false;
    groupQuiet_ = false;
    if (!readable() || !db_) {
        // Said once for the session by the first refused write.
        groupFailed_ = true;
        groupQuiet_ = true;
        return;
    }
    if (!Control("BEGIN IMMEDIATE")) groupFailed_ = true;
}

void StoreDatabase::FailGroup() {
    if (groupFailed_) return;
    groupFailed_ = true;
    // At once, so that the reads still to come in the group see what is stored.
    if (db_ && !sqlite3_get_autocommit(db_)) Control("ROLLBACK");
}

bool StoreDatabase::EndGroup(bool keep) {
    if (groupDepth_ == 0) return false;
    if (!keep) FailGroup();
    if (--groupDepth_ > 0) return !groupFailed_;
    bool stored = false;
    if (!groupFailed_) {
        if (groupPointHook) groupPointHook(GroupPoint::Commit);
        stored = Control("COMMIT");
        if (!stored && db_ && !sqlite3_get_autocommit(db_)) Control("ROLLBACK");
        if (stored && groupPointHook) groupPointHook(GroupPoint::Committed);
    }
    if (!stored && !groupQuiet_)
        log_.LogError("Store: a group of writes was not stored (one of them failed, or an error ended the group); "
                      "none of its writes were kept.");
    groupFailed_ = false;
    groupQuiet_ = false;
    return stored;
}

// ---- checkpoints ----

void StoreDatabase::Checkpoint(int minPages) {
    if (!db_ || !readable() || groupDepth_ > 0 || walPages_ == 0 || walPages_ < minPages) return;
    int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Failed(code, "CHECKPOINT");
        return;
    }
    // The first commit after a checkpoint starts the WAL again and syncs its header: done now with
    // a write of nothing new, it does not stall the game's next write.
    code = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) Failed(code, "PRAGMA");
    walPages_ = 0;  // that page holds nothing to copy
}

void StoreDatabase::BetweenFrames() {
    if (groupDepth_ > 0) {
        // Every later write would join it and nothing would be committed until it ends.
        if (!openGroupLogged_)
            log_.LogError("Store: a group of writes is still open at the end of a frame; a group must end in the "
                          "frame that began it.");
        openGroupLogged_ = true;
        return;
    }
    if (walPages_ >= kWalPagesBetweenFrames) Checkpoint();
}

}  // namespace mma

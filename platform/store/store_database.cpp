#include "platform/store/store_database.h"

#include <sqlite3.h>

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
    " enum_type TEXT, value, PRIMARY KEY (file, tag)) WITHOUT ROWID;";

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

// Opens a file that must already exist and runs the quick check on it. Leaves no connection open.
bool FilePassesCheck(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    sqlite3* db = nullptr;
    bool good = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        int code = SQLITE_OK;
        good = PragmaText(db, "PRAGMA quick_check", code) == "ok" && code == SQLITE_OK;
        std::string version = PragmaText(db, "PRAGMA user_version", code);
        good = good && code == SQLITE_OK && std::atoi(version.c_str()) <= StoreDatabase::kSchemaVersion;
    }
    sqlite3_close_v2(db);
    return good;
}

}  // namespace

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

StoreDatabase::StoreDatabase(World& world) : StoreDatabase(world.settings().dataFolder, world.Debug()) {}

StoreDatabase::StoreDatabase(const std::filesystem::path& dataFolder, Logger& log) : log_(log) { Open(dataFolder); }

StoreDatabase::~StoreDatabase() { Close(); }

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

    std::string why;
    OpenResult result = TryOpen(why);
    if (result == OpenResult::Opened) {
        status_ = StoreStatus::Ready;
        KeepBackup();
        return;
    }
    if (result == OpenResult::Failed) {
        log_.LogError("Store: " + path_.filename().string() + " cannot be opened (" + why +
                      "); it is left as it is and nothing will be saved.");
        return;
    }

    log_.LogError("Store: " + path_.filename().string() + " is damaged (" + why + ").");
    if (!MoveAside()) {
        log_.LogError("Store: the damaged file cannot be moved aside; it is left as it is and nothing will be saved.");
        return;
    }
    log_.LogError("Store: the damaged file is kept as " + damagedCopy_.filename().string() + ".");
    bool restored = CopyBackupIn();
    if (TryOpen(why) != OpenResult::Opened) {
        log_.LogError("Store: a new " + path_.filename().string() + " cannot be opened (" + why +
                      "); nothing will be saved.");
        return;
    }
    if (restored) {
        status_ = StoreStatus::Restored;
        log_.LogError("Store: restored the copy kept at the last start; later changes are only in " +
                      damagedCopy_.filename().string() + ".");
    } else {
        status_ = StoreStatus::StartedFresh;
        log_.LogError("Store: no readable copy exists; started with empty stores.");
    }
}

StoreDatabase::OpenResult StoreDatabase::TryOpen(std::string& why) {
    Close();
    auto fail = [&](int code) {
        why = sqlite3_errstr(code);
        Close();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    PragmaText(db_, "PRAGMA locking_mode=EXCLUSIVE", code);
    if (code != SQLITE_OK) return fail(code);
    std::string mode = PragmaText(db_, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) return fail(code);
    if (mode != "wal") {
        why = "the WAL journal is not available";
        Close();
        return OpenResult::Failed;
    }
    PragmaText(db_, "PRAGMA synchronous=NORMAL", code);
    if (code != SQLITE_OK) return fail(code);

    std::string check = PragmaText(db_, "PRAGMA quick_check", code);
    if (code != SQLITE_OK) return fail(code);
    if (check != "ok") {
        why = "the check failed: " + check.substr(0, 120);
        Close();
        return OpenResult::Damaged;
    }

    std::string version = PragmaText(db_, "PRAGMA user_version", code);
    if (code != SQLITE_OK) return fail(code);
    if (std::atoi(version.c_str()) > kSchemaVersion) {
        why = "it was written by a newer version of the game";
        Close();
        return OpenResult::Failed;
    }
    code = sqlite3_exec(db_, (std::string("BEGIN;") + kSchema + "PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                              ";COMMIT;")
                                 .c_str(),
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
    return OpenResult::Opened;
}

void StoreDatabase::Close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool StoreDatabase::MoveAside() {
    Close();
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        auto candidate = WithSuffix(path_, ".damaged-" + std::to_string(n));
        if (std::filesystem::exists(candidate, ec) || std::filesystem::exists(WithSuffix(candidate, "-wal"), ec))
            continue;
        std::filesystem::rename(path_, candidate, ec);
        if (ec) return false;
        damagedCopy_ = candidate;
        // The WAL goes with it, under the name SQLite looks for; the shared-memory index is rebuilt.
        auto wal = WithSuffix(path_, "-wal");
        if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, WithSuffix(candidate, "-wal"), ec);
        std::filesystem::remove(WithSuffix(path_, "-shm"), ec);
        return true;
    }
    return false;
}

bool StoreDatabase::CopyBackupIn() {
    auto backup = folder_ / kBackupName;
    if (!FilePassesCheck(backup)) return false;
    std::error_code ec;
    auto temporary = WithSuffix(path_, ".restoring");
    std::filesystem::copy_file(backup, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(temporary, path_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

void StoreDatabase::KeepBackup() {
    // Written beside and renamed over, so a crash here never leaves a half copy under the name.
    auto backup = folder_ / kBackupName;
    auto temporary = WithSuffix(backup, ".tmp");
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (code == SQLITE_OK) {
        std::string name = temporary.string();
        sqlite3_bind_text(stmt, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (code == SQLITE_DONE) std::filesystem::rename(temporary, backup, ec);
    if (code != SQLITE_DONE || ec) {
        std::filesystem::remove(temporary, ec);
        log_.LogWarning("Store: the start-up copy of the stores could not be kept.");
    }
}

StoreQuery StoreDatabase::Prepare(std::string_view sql) {
    if (!readable() || !db_) return StoreQuery(this, nullptr);
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(stmt);
            Failed(code, sql);
            return StoreQuery(this, nullptr);
        }
        it = statements_.emplace(std::string(sql), stmt).first;
    }
    return StoreQuery(this, it->second);
}

StoreQuery StoreDatabase::Write(std::string_view sql) {
    if (!readable() && !refusalLogged_) {
        refusalLogged_ = true;
        log_.LogError("Store: the stores are unreadable; changes are not saved this session.");
    }
    return Prepare(sql);
}

StoreQuery StoreDatabase::Read(std::string_view sql) { return Prepare(sql); }

void StoreDatabase::Failed(int code, std::string_view what) {
    std::string verb(what.substr(0, what.find(' ')));
    log_.LogError("Store: an SQL " + verb + " failed (" + sqlite3_errstr(code) + ").");
    if (IsDamage(code)) BecomeUnreadable("the file is damaged");
}

void StoreDatabase::BecomeUnreadable(std::string_view why) {
    if (status_ == StoreStatus::Unreadable) return;
    status_ = StoreStatus::Unreadable;
    log_.LogError("Store: " + std::string(why) + "; nothing more is read or written until the next start.");
}

}  // namespace mma

// What the store tests need beside the world: a fixture with the three stores, the raw bytes of
// the files, and direct SQL on the database as an outside editor would use it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma::test {

class StoreTest : public WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    PlainPrefs& plain() { return world().Get<PlainPrefs>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }
    StoreDatabase& database() { return world().Get<StoreDatabase>(); }
    std::filesystem::path dbPath() const { return dataFolder() / "game.db"; }
    // Ends the world (and with it the database connection) without opening the next one's stores.
    void CloseStores() { Reopen(); }
};

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A connection of its own to a database file, as the sqlite3 shell would open it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;

    // Runs SQL with the blobs bound as ?1, ?2, ...; the first column of the first row.
    std::string Query(const std::string& sql, const std::vector<std::string>& blobs = {}) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        changes_ = 0;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return out;
        }
        for (std::size_t i = 0; i < blobs.size(); ++i)
            sqlite3_bind_blob(stmt, static_cast<int>(i + 1), blobs[i].data(), static_cast<int>(blobs[i].size()),
                              SQLITE_TRANSIENT);
        int code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            const void* bytes = sqlite3_column_blob(stmt, 0);
            out.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        } else if (code != SQLITE_DONE) {
            error_ = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
        changes_ = sqlite3_changes(db_);
        return out;
    }
    int Count(const std::string& table) { return std::stoi("0" + Query("SELECT count(*) FROM " + table)); }
    const std::string& error() const { return error_; }
    int changes() const { return changes_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
    int changes_ = 0;
};

}  // namespace mma::test

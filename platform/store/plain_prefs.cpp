/*
 * Implements the storage hooks of KeyValueStore on the SQLite table plain_prefs, one row per key,
 * with the kind number beside the value so that a read knows which type to ask for. Statements
 * come from the shared StoreDatabase, and a failed one shows as false or as no value.
 */
#include "platform/store/plain_prefs.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mma {

PlainPrefs::PlainPrefs(World& world) : PlainPrefs(world.Get<StoreDatabase>()) {}

PlainPrefs::PlainPrefs(StoreDatabase& db) : KeyValueStore(db, "PlainPrefs") {}

bool PlainPrefs::WriteValue(std::string_view key, const StoredValue& value) {
    auto query = db_.Write("INSERT OR REPLACE INTO plain_prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    query.BindText(key).Bind(static_cast<std::int64_t>(value.kind));
    switch (value.kind) {
        case ValueKind::Float: query.Bind(value.number); break;
        case ValueKind::Text: query.BindText(value.text); break;
        // Kinds other than Float and Text go in as whole numbers, but ReadValue takes back only
        // Int, Float and Text, so a further kind needs a case in both.
        default: query.Bind(value.whole); break;
    }
    return query.Run();
}

std::optional<StoredValue> PlainPrefs::ReadValue(std::string_view key) {
    auto query = db_.Read("SELECT kind, value FROM plain_prefs WHERE key = ?1");
    query.BindText(key);
    if (!query.Next()) return std::nullopt;
    switch (static_cast<ValueKind>(query.Int(0))) {
        case ValueKind::Int: return StoredValue::OfInt(query.Int(1));
        case ValueKind::Float: return StoredValue::OfFloat(static_cast<float>(query.Real(1)));
        case ValueKind::Text: return StoredValue::OfText(query.Text(1));
        default: break;
    }
    db_.log().LogWarning("PlainPrefs: \"" + std::string(key) + "\" holds a value of an unknown kind; it reads as never written.");
    return std::nullopt;
}

bool PlainPrefs::EraseValue(std::string_view key) {
    auto query = db_.Write("DELETE FROM plain_prefs WHERE key = ?1");
    // Also true when no row had the key, since Run reports only failures.
    return query.BindText(key).Run();
}

bool PlainPrefs::EraseAll() { return db_.Write("DELETE FROM plain_prefs").Run(); }

}  // namespace mma

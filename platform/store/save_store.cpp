/*
 * Keeps typed values in the SQLite table saves, one row per file and tag. Each call first parses
 * its address; saves then meet in Write, and loads in Read, after which the load converts the
 * stored kind to the one asked for or falls back to the default. Reads and writes share one
 * database connection, so a read inside an open group sees the writes made earlier in that group.
 */
#include "platform/store/save_store.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mma {

SaveStore::SaveStore(World& world) : SaveStore(world.Get<StoreDatabase>()) {}

SaveStore::SaveStore(StoreDatabase& db) : db_(db) {}

// Logs each refusal here, so callers only have to handle the empty result.
std::optional<SaveAddress> SaveStore::Parse(std::string_view address) {
    auto parsed = ParseSaveAddress(address);
    if (!parsed) db_.log().LogWarning("SaveStore: refused the address \"" + PrintableAddress(address) + "\".");
    return parsed;
}

void SaveStore::LogMismatch(std::string_view address, const StoredValue& value, const char* wanted) {
    db_.log().LogWarning("SaveStore: \"" + PrintableAddress(address) + "\" holds " + KindName(value.kind) + ", read as " +
                         wanted + "; the default is used.");
}

// Tells the database about a write that never reached it, so that an open group fails as a whole
// instead of committing without it. The false is there for callers to return directly.
bool SaveStore::Refused() {
    db_.WriteRefused();
    return false;
}

// An address with no tag is stored with an empty tag, not NULL, so it has a row of its own and a
// second save replaces the first. The texts are bound without a copy; parsed and value must
// outlive the query.
bool SaveStore::Write(std::string_view address, const StoredValue& value) {
    auto parsed = Parse(address);
    if (!parsed) return Refused();
    auto query = db_.Write("INSERT OR REPLACE INTO saves (file, tag, kind, enum_type, value) VALUES (?1, ?2, ?3, ?4, ?5)");
    query.BindText(parsed->file).BindText(parsed->tag).Bind(static_cast<std::int64_t>(value.kind));
    // For an enumeration, text holds the type's name and the number is in whole; for a Text value,
    // text is the value itself.
    if (value.kind == ValueKind::Enum)
        query.BindText(value.text);
    else
        query.BindNull();
    switch (value.kind) {
        case ValueKind::Text: query.BindText(value.text); break;
        case ValueKind::Float: query.Bind(value.number); break;
        default: query.Bind(value.whole); break;
    }
    return query.Run();
}

// A missing row gives nothing without a log line. The kind decides how the value column is read,
// and a number that matches no case falls out of the switch to the warning.
std::optional<StoredValue> SaveStore::Read(const SaveAddress& address) {
    auto query = db_.Read("SELECT kind, enum_type, value FROM saves WHERE file = ?1 AND tag = ?2");
    query.BindText(address.file).BindText(address.tag);
    if (!query.Next()) return std::nullopt;
    auto kind = static_cast<ValueKind>(query.Int(0));
    switch (kind) {
        case ValueKind::Text: return StoredValue::OfText(query.Text(2));
        case ValueKind::Float: return StoredValue::OfFloat(static_cast<float>(query.Real(2)));
        case ValueKind::Int: return StoredValue::OfInt(query.Int(2));
        case ValueKind::Bool: return StoredValue::OfBool(query.Int(2) != 0);
        case ValueKind::Enum: return StoredValue::OfEnum(query.Int(2), query.Text(1));
    }
    db_.log().LogWarning("SaveStore: \"" + address.file + "?tag=" + address.tag +
                         "\" holds a value of an unknown kind; it reads as missing.");
    return std::nullopt;
}

bool SaveStore::SaveString(std::string_view address, std::string_view value) {
    return Write(address, StoredValue::OfText(value));
}

bool SaveStore::SaveInt(std::string_view address, int value) { return Write(address, StoredValue::OfInt(value)); }

bool SaveStore::SaveFloat(std::string_view address, float value) {
    // SQLite stores a NaN as NULL, which would read back as 0 instead of as a missing value.
    // Infinities pass this test.
    if (std::isnan(value)) {
        db_.log().LogWarning("SaveStore: refused a NaN for \"" + PrintableAddress(address) + "\".");
        return Refused();
    }
    return Write(address, StoredValue::OfFloat(value));
}

bool SaveStore::SaveBool(std::string_view address, bool value) { return Write(address, StoredValue::OfBool(value)); }

std::string SaveStore::LoadString(std::string_view address, std::string_view defaultValue) {
    // A refused address and a missing tag both end in the default; only the refusal has been
    // logged, by Parse.
    auto parsed = Parse(address);
    auto value = parsed ? Read(*parsed) : std::nullopt;
    if (!value) return std::string(defaultValue);
    if (auto text = ReadText(*value)) return *text;
    LogMismatch(address, *value, "text");
    return std::string(defaultValue);
}

int SaveStore::LoadInt(std::string_view address, int defaultValue) {
    auto parsed = Parse(address);
    auto value = parsed ? Read(*parsed) : std::nullopt;
    if (!value) return defaultValue;
    // An enumeration may hold a 64-bit number, so the stored value can be wider than the int
    // returned here.
    if (auto whole = ReadWhole(*value)) return ClampToInt(*whole);
    LogMismatch(address, *value, "int");
    return defaultValue;
}

float SaveStore::LoadFloat(std::string_view address, float defaultValue) {
    auto parsed = Parse(address);
    auto value = parsed ? Read(*parsed) : std::nullopt;
    if (!value) return defaultValue;
    if (auto number = ReadFloat(*value)) return *number;
    LogMismatch(address, *value, "float");
    return defaultValue;
}

bool SaveStore::LoadBool(std::string_view address, bool defaultValue) {
    auto parsed = Parse(address);
    auto value = parsed ? Read(*parsed) : std::nullopt;
    if (!value) return defaultValue;
    // Any number but 0 counts as true, so a saved int of 2 loads as true.
    if (auto whole = ReadWhole(*value)) return *whole != 0;
    LogMismatch(address, *value, "bool");
    return defaultValue;
}

// The part of LoadEnum that does not depend on the type: the template casts the number to its
// enumeration, or uses its default when nothing comes back.
std::optional<std::int64_t> SaveStore::LoadEnumValue(std::string_view address, std::string_view typeName) {
    auto parsed = Parse(address);
    auto value = parsed ? Read(*parsed) : std::nullopt;
    if (!value) return std::nullopt;
    auto whole = ReadWhole(*value);
    if (!whole) {
        LogMismatch(address, *value, "an enumeration");
        return std::nullopt;
    }
    // A different type name only warns, so values stay readable after an enumeration is renamed. A
    // value saved as int or bool carries no type name and is taken without a warning.
    if (value->kind == ValueKind::Enum && value->text != typeName)
        db_.log().LogWarning("SaveStore: \"" + PrintableAddress(address) + "\" was saved as " + value->text +
                             " and is read as " + std::string(typeName) + ".");
    return whole;
}

// With no tag this asks about any row of the file, while the loads ask for the row with the empty
// tag. If only "A.txt?tag=Health" is saved, Exists("A.txt") is true, yet LoadInt("A.txt") gives
// its default.
bool SaveStore::Exists(std::string_view address) {
    auto parsed = Parse(address);
    if (!parsed) return false;
    if (parsed->hasTag) {
        auto query = db_.Read("SELECT 1 FROM saves WHERE file = ?1 AND tag = ?2");
        query.BindText(parsed->file).BindText(parsed->tag);
        return query.Next();
    }
    auto query = db_.Read("SELECT 1 FROM saves WHERE file = ?1 LIMIT 1");
    query.BindText(parsed->file);
    return query.Next();
}

// A refused address also fails the group it is in, as a refused save does.
bool SaveStore::Delete(std::string_view address) {
    auto parsed = Parse(address);
    if (!parsed) return Refused();
    if (parsed->hasTag) {
        auto query = db_.Write("DELETE FROM saves WHERE file = ?1 AND tag = ?2");
        return query.BindText(parsed->file).BindText(parsed->tag).Run();
    }
    // Takes the row with the empty tag together with the tagged ones; no address removes that row
    // alone.
    auto query = db_.Write("DELETE FROM saves WHERE file = ?1");
    return query.BindText(parsed->file).Run();
}

// Empties only the saves table; the two preference tables in the same database keep their rows.
bool SaveStore::DeleteAll() { return db_.Write("DELETE FROM saves").Run(); }

}  // namespace mma

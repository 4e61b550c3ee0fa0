/*
 * Puts typed reads and writes on top of the four storage operations that a derived store supplies.
 * Calls that take a key check it first. A bad write is reported to the database and returns false,
 * while a read that finds nothing usable returns the caller's default.
 */
#include "platform/store/key_value_store.h"

#include <cmath>

#include "platform/core/log.h"

namespace mma {

bool KeyValueStore::ValidKey(std::string_view key) {
    bool valid = !key.empty();
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be taken for a control character. A space (0x20) is allowed.
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) valid = false;
    if (!valid) db_.log().LogWarning(std::string(storeName_) + ": refused a key that is empty or has a control character.");
    return valid;
}

void KeyValueStore::LogMismatch(std::string_view key, const StoredValue& value, const char* wanted) {
    db_.log().LogWarning(std::string(storeName_) + ": \"" + std::string(key) + "\" holds " + KindName(value.kind) +
                         ", read as " + wanted + "; the default is used.");
}

// Returns false so that a caller can tell the database and end with its own failure in one
// statement.
bool KeyValueStore::Refused() {
    db_.WriteRefused();
    return false;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) return Refused();
    return WriteValue(key, StoredValue::OfInt(value));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!ValidKey(key)) return Refused();
    // Only NaN is stopped here; an infinite value goes on to WriteValue.
    if (std::isnan(value)) {
        db_.log().LogWarning(std::string(storeName_) + ": refused a NaN for \"" + std::string(key) + "\".");
        return Refused();
    }
    return WriteValue(key, StoredValue::OfFloat(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!ValidKey(key)) return Refused();
    return WriteValue(key, StoredValue::OfText(value));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    if (!ValidKey(key)) return defaultValue;
    auto value = ReadValue(key);
    // A missing key gives the default without a log line; a value of the wrong kind gives it with
    // one.
    if (!value) return defaultValue;
    if (auto whole = ReadWhole(*value)) return ClampToInt(*whole);
    LogMismatch(key, *value, "int");
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    if (!ValidKey(key)) return defaultValue;
    auto value = ReadValue(key);
    if (!value) return defaultValue;
    if (auto number = ReadFloat(*value)) return *number;
    LogMismatch(key, *value, "float");
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!ValidKey(key)) return std::string(defaultValue);
    auto value = ReadValue(key);
    if (!value) return std::string(defaultValue);
    if (auto text = ReadText(*value)) return *text;
    LogMismatch(key, *value, "text");
    return std::string(defaultValue);
}

// The kind of the value does not matter: a key holding text counts as present even if GetInt could
// not read it.
bool KeyValueStore::HasKey(std::string_view key) { return ValidKey(key) && ReadValue(key).has_value(); }

bool KeyValueStore::DeleteKey(std::string_view key) {
    // A delete is a write too, so a bad key here also fails the group it is in.
    if (!ValidKey(key)) return Refused();
    return EraseValue(key);
}

bool KeyValueStore::DeleteAll() { return EraseAll(); }

}  // namespace mma

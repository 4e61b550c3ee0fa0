// The key-value API that PrefsStore (obscured) and PlainPrefs (plain) share. A key never written
// reads as the default given (0, 0.0 or the empty text unless told otherwise). Each write is
// committed before it returns, or with its group (store_group.h). Mixed kinds read by the rule of stored_value.h; such a read logs a
// line. An empty key, or one with a control character, is refused with a log line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store_database.h"
#include "platform/store/stored_value.h"

namespace mma {

class Logger;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Writes return true once the value is committed (inside a group: once it is part of the
    // group); false (logged) when it was refused or failed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);  // NaN is refused
    bool SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every write is already on disk; kept for the game code that calls it after a change.
    void Save() {}

    StoreStatus status() const { return db_.status(); }
    bool readable() const { return db_.readable(); }

protected:
    KeyValueStore(StoreDatabase& db, const char* storeName) : db_(db), storeName_(storeName) {}

    virtual bool WriteValue(std::string_view key, const StoredValue& value) = 0;
    // Nothing when the key was never written (or its value fails a check, which the store logs).
    virtual std::optional<StoredValue> ReadValue(std::string_view key) = 0;
    virtual bool EraseValue(std::string_view key) = 0;
    virtual bool EraseAll() = 0;

    // A write refused before it reached the database: it fails the group it is in.
    bool Refused();

    StoreDatabase& db_;
    const char* storeName_;

private:
    bool ValidKey(std::string_view key);
    void LogMismatch(std::string_view key, const StoredValue& value, const char* wanted);
};

}  // namespace mma

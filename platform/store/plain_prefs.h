// Plain key-value store for the few keys of single screens ("MenuScene", "CountryCode"). Values
// are stored as they are and can be read with any SQLite tool. Game code:
// world.Get<PlainPrefs>().GetString("MenuScene").
#pragma once

#include "platform/store/key_value_store.h"

namespace mma {

class World;

class PlainPrefs : public KeyValueStore {
public:
    explicit PlainPrefs(World& world);
    explicit PlainPrefs(StoreDatabase& db);

protected:
    bool WriteValue(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> ReadValue(std::string_view key) override;
    bool EraseValue(std::string_view key) override;
    bool EraseAll() override;
};

}  // namespace mma

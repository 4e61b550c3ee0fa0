// The obscured key-value store: currencies, selections, settings and one-time flags. Neither the
// key names nor the values can be read from the file, and a value edited outside the game (or
// sealed with another secret) reads as never written, with a log line. See prefs_cipher.h.
// Game code: world.Get<PrefsStore>().GetInt("Gold").
#pragma once

#include <string>
#include <unordered_map>

#include "platform/store/key_value_store.h"
#include "platform/store/prefs_cipher.h"

namespace mma {

class World;

class PrefsStore : public KeyValueStore {
public:
    // The secret is the "prefs_key" setting, PrefsCipher::kDefaultSecret when it is not set.
    explicit PrefsStore(World& world);
    PrefsStore(StoreDatabase& db, std::string_view secret);

protected:
    bool WriteValue(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> ReadValue(std::string_view key) override;
    bool EraseValue(std::string_view key) override;
    bool EraseAll() override;

private:
    bool Usable();
    // The stored id of a key name; the game uses a few hundred names, so they are kept.
    const std::string& IdOf(std::string_view key);

    PrefsCipher cipher_;
    std::unordered_map<std::string, std::string> ids_;
};

}  // namespace mma

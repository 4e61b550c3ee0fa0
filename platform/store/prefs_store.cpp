/*
 * Stores each value as one sealed blob under a hashed key name in the SQLite table prefs. A write
 * goes through IdOf, Encode and PrefsCipher::Seal to the database; a read takes the way back
 * through Open and Decode. When the cipher could not be set up, the object still exists, but reads
 * find nothing and writes and single erases are refused.
 */
#include "platform/store/prefs_store.h"

#include <bit>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mma {

namespace {

// The plain form before sealing: one kind byte, then 4 little-endian bytes of an int or a float's
// bits, or the text's bytes.
std::string Encode(const StoredValue& value) {
    std::string out(1, static_cast<char>(value.kind));
    if (value.kind == ValueKind::Text) return out + value.text;
    // The number is cut to 32 bits. An int of 258 becomes the bytes 02 01 00 00 after the kind
    // byte, and -2 becomes fe ff ff ff, which Decode turns back into -2.
    std::uint32_t bits = value.kind == ValueKind::Float
                             ? std::bit_cast<std::uint32_t>(static_cast<float>(value.number))
                             : static_cast<std::uint32_t>(static_cast<std::int32_t>(value.whole));
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
    return out;
}

// Gives nothing for an empty input, an unknown kind or a number that is not exactly 4 bytes long.
// A lone Text kind byte is valid and means an empty text.
std::optional<StoredValue> Decode(std::string_view plain) {
    if (plain.empty()) return std::nullopt;
    auto kind = static_cast<ValueKind>(plain[0]);
    std::string_view data = plain.substr(1);
    if (kind == ValueKind::Text) return StoredValue::OfText(data);
    if (data.size() != 4 || (kind != ValueKind::Int && kind != ValueKind::Float)) return std::nullopt;
    std::uint32_t bits = 0;
    // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and
    // set all the higher bits.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    if (kind == ValueKind::Float) return StoredValue::OfFloat(std::bit_cast<float>(bits));
    return StoredValue::OfInt(static_cast<std::int32_t>(bits));
}

}  // namespace

PrefsStore::PrefsStore(World& world)
    : PrefsStore(world.Get<StoreDatabase>(), world.settings().Value(PrefsCipher::kSettingName, PrefsCipher::kDefaultSecret)) {}

PrefsStore::PrefsStore(StoreDatabase& db, std::string_view secret) : KeyValueStore(db, "PrefsStore"), cipher_(secret) {
    if (!cipher_.ok()) db_.log().LogError("PrefsStore: the cipher could not be set up; nothing will be read or saved.");
}

bool PrefsStore::Usable() { return cipher_.ok(); }

// The reference points into ids_ and holds only until a later IdOf call, which may clear the map.
// Clearing loses nothing, since the same name gives the same id again.
const std::string& PrefsStore::IdOf(std::string_view key) {
    constexpr std::size_t kMaxKept = 4096;  // names built from outside data cannot grow it without bound
    std::string name(key);
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    if (ids_.size() >= kMaxKept) ids_.clear();
    return ids_.emplace(std::move(name), cipher_.NameId(key)).first->second;
}

bool PrefsStore::WriteValue(std::string_view key, const StoredValue& value) {
    if (!Usable()) return Refused();
    const std::string& id = IdOf(key);
    std::string sealed = cipher_.Seal(id, Encode(value));
    // A sealed value is never empty, even for an empty text, so empty can only mean failure.
    if (sealed.empty()) {
        db_.log().LogError("PrefsStore: \"" + std::string(key) + "\" could not be sealed; it is not saved.");
        return Refused();
    }
    auto query = db_.Write("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    // Blobs are bound without a copy, so id and sealed must outlive the query.
    return query.BindBlob(id).BindBlob(sealed).Run();
}

std::optional<StoredValue> PrefsStore::ReadValue(std::string_view key) {
    if (!Usable()) return std::nullopt;
    const std::string& id = IdOf(key);
    auto query = db_.Read("SELECT value FROM prefs WHERE key = ?1");
    query.BindBlob(id);
    if (!query.Next()) return std::nullopt;
    std::optional<StoredValue> value;
    // A failed check and a failed decode both leave value empty and share the warning below; a
    // missing row has already returned without one.
    if (auto plain = cipher_.Open(id, query.Blob(0))) value = Decode(*plain);
    if (!value)
        db_.log().LogWarning("PrefsStore: the stored value of \"" + std::string(key) +
                             "\" failed its check; it reads as never written.");
    return value;
}

bool PrefsStore::EraseValue(std::string_view key) {
    if (!Usable()) return Refused();
    auto query = db_.Write("DELETE FROM prefs WHERE key = ?1");
    return query.BindBlob(IdOf(key)).Run();
}

// Needs no key name and so no cipher. It also removes rows written under another secret, whose ids
// EraseValue cannot work out.
bool PrefsStore::EraseAll() { return db_.Write("DELETE FROM prefs").Run(); }

}  // namespace mma

// What keeps PrefsStore values unreadable and uneditable on disk: key names are replaced by a
// keyed hash, values are encrypted (AES-256-CTR with a fresh nonce per write) and sealed
// with an HMAC-SHA256 check over the name's hash, the nonce and the encrypted bytes, so a value
// cannot be altered or moved onto another key without the secret. Putting back an older value of
// the same key is not detected.
//
// The secret is the "prefs_key" setting; the built-in default only stops casual editing, since
// anyone with the program can find it. Changing the secret makes every stored value read as
// never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct evp_mac_ctx_st;
struct evp_cipher_st;
struct evp_cipher_ctx_st;

namespace mma {

class PrefsCipher {
public:
    static constexpr const char* kSettingName = "prefs_key";
    static constexpr const char* kDefaultSecret = "mma-prefs-3c91f0d27be84a56";

    explicit PrefsCipher(std::string_view secret);
    ~PrefsCipher();
    PrefsCipher(const PrefsCipher&) = delete;
    PrefsCipher& operator=(const PrefsCipher&) = delete;

    // False when the crypto library could not be set up; then nothing can be sealed or opened.
    bool ok() const { return ok_; }

    // The stored form of a key name: 16 bytes.
    std::string NameId(std::string_view name) const;
    // The stored form of a value for the key with this id; empty on a failure.
    std::string Seal(std::string_view nameId, std::string_view plain) const;
    // The value, or nothing when the bytes fail their check.
    std::optional<std::string> Open(std::string_view nameId, std::string_view sealed) const;

private:
    std::string Mac(evp_mac_ctx_st* keyed, std::string_view a, std::string_view b = {}, std::string_view c = {}) const;
    bool Crypt(std::string_view nonce, std::string_view in, std::string& out) const;

    static constexpr std::size_t kNonceSize = 16;

    evp_mac_ctx_st* nameMac_ = nullptr;
    evp_mac_ctx_st* checkMac_ = nullptr;
    evp_cipher_st* cipher_ = nullptr;
    evp_cipher_ctx_st* cipherCtx_ = nullptr;
    unsigned char valueKey_[32] = {};
    mutable unsigned char nonce_[kNonceSize] = {};  // the last nonce used
    bool ok_ = false;
};

}  // namespace mma

/*
 * Turns key names into fixed ids and values into sealed byte strings, and opens those again. The
 * constructor derives three keys from the secret and leaves ready-keyed OpenSSL contexts behind,
 * which NameId, Seal and Open then restart for each call. Those const methods still change the
 * contexts, and Seal moves the nonce, with no lock, so calls on one object must not overlap. A
 * failure at any step comes back as an empty string or no value.
 */
#include "platform/store/prefs_cipher.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>

namespace mma {

namespace {

// First byte of each sealed value. Open refuses any other number, so a changed layout needs a new
// one.
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kNameIdSize = 16;
constexpr std::size_t kCheckSize = 16;

// The caller owns the returned context; null means failure. The context keeps its own reference to
// the HMAC algorithm, so the constructor can free its handle while the contexts live on.
EVP_MAC_CTX* KeyedHmac(EVP_MAC* hmac, const void* key, std::size_t size) {
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(hmac);
    if (!ctx) return nullptr;
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                           OSSL_PARAM_construct_end()};
    // HMAC with an empty key is well defined; the pointer must still be valid.
    static const unsigned char kNoKey = 0;
    if (EVP_MAC_init(ctx, size ? static_cast<const unsigned char*>(key) : &kNoKey, size, params) != 1) {
        EVP_MAC_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

PrefsCipher::PrefsCipher(std::string_view secret) {
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* master = hmac ? KeyedHmac(hmac, secret.data(), secret.size()) : nullptr;
    if (master) {
        // Separate keys for names, checks and encryption, each derived from the one secret.
        std::string nameKey = Mac(master, "mma.prefs.name");
        std::string checkKey = Mac(master, "mma.prefs.check");
        std::string valueKey = Mac(master, "mma.prefs.value");
        // A failed Mac gives an empty string. Then the sizes differ, both MAC contexts stay null
        // and ok_ ends up false.
        if (valueKey.size() == sizeof valueKey_) {
            std::memcpy(valueKey_, valueKey.data(), sizeof valueKey_);
            nameMac_ = KeyedHmac(hmac, nameKey.data(), nameKey.size());
            checkMac_ = KeyedHmac(hmac, checkKey.data(), checkKey.size());
        }
        OPENSSL_cleanse(nameKey.data(), nameKey.size());
        OPENSSL_cleanse(checkKey.data(), checkKey.size());
        OPENSSL_cleanse(valueKey.data(), valueKey.size());
        EVP_MAC_CTX_free(master);
    }
    EVP_MAC_free(hmac);
    cipher_ = EVP_CIPHER_fetch(nullptr, "AES-256-CTR", nullptr);
    cipherCtx_ = EVP_CIPHER_CTX_new();
    // The key is set once; each value then sets only its nonce.
    const bool keyed = cipher_ && cipherCtx_ &&
                       EVP_EncryptInit_ex2(cipherCtx_, cipher_, valueKey_, nonce_, nullptr) == 1;
    // Nonces count up from a random start: unique within a session without a random draw per
    // write, and a fresh start each session. The last 4 bytes stay 0 for CTR's block counter.
    const bool counted = RAND_bytes(nonce_, kNonceSize - 4) == 1;
    ok_ = nameMac_ && checkMac_ && keyed && counted;
}

// The OpenSSL free functions accept null, so this also cleans up after a constructor that got only
// part of the way.
PrefsCipher::~PrefsCipher() {
    EVP_MAC_CTX_free(nameMac_);
    EVP_MAC_CTX_free(checkMac_);
    EVP_CIPHER_CTX_free(cipherCtx_);
    EVP_CIPHER_free(cipher_);
    OPENSSL_cleanse(valueKey_, sizeof valueKey_);
}

// Gives the 32 bytes of HMAC-SHA256, or an empty string on failure. The parts are joined with no
// separator, so "ab" + "c" and "a" + "bc" give the same result; callers that pass several parts
// need a first part of fixed length, as the 16-byte name id is.
std::string PrefsCipher::Mac(evp_mac_ctx_st* keyed, std::string_view a, std::string_view b,
                             std::string_view c) const {
    // Started again with the key it holds.
    bool good = EVP_MAC_init(keyed, nullptr, 0, nullptr) == 1;
    unsigned char out[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    for (std::string_view part : {a, b, c})
        if (!part.empty())
            good = good && EVP_MAC_update(keyed, reinterpret_cast<const unsigned char*>(part.data()), part.size()) == 1;
    good = good && EVP_MAC_final(keyed, out, &size, sizeof out) == 1;
    return good ? std::string(reinterpret_cast<char*>(out), size) : std::string();
}

// CTR mode XORs the data with a key stream, so this one routine both encrypts and decrypts, and
// the output is as long as the input. The input's size must fit in an int.
bool PrefsCipher::Crypt(std::string_view nonce, std::string_view in, std::string& out) const {
    out.assign(in.size(), '\0');
    int written = 0, tail = 0;
    // Null for cipher and key keeps those set in the constructor; only the nonce changes, and the
    // key stream starts again from it.
    bool good = EVP_EncryptInit_ex2(cipherCtx_, nullptr, nullptr, reinterpret_cast<const unsigned char*>(nonce.data()),
                                    nullptr) == 1;
    good = good && EVP_EncryptUpdate(cipherCtx_, reinterpret_cast<unsigned char*>(out.data()), &written,
                                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1;
    good = good && EVP_EncryptFinal_ex(cipherCtx_, reinterpret_cast<unsigned char*>(out.data()) + written, &tail) == 1;
    return good && static_cast<std::size_t>(written + tail) == in.size();
}

std::string PrefsCipher::NameId(std::string_view name) const {
    if (!ok_) return {};
    // The same name must give the same id each time, because rows are looked up by it; so no nonce
    // is involved here.
    return Mac(nameMac_, name).substr(0, kNameIdSize);
}

// The result is 1 version byte, 16 nonce bytes, the encrypted bytes and 16 check bytes: 5 plain
// bytes become 38. The nonce moves on before it is used, with a carry, so a counter ending in 01
// ff becomes 02 00.
std::string PrefsCipher::Seal(std::string_view nameId, std::string_view plain) const {
    if (!ok_) return {};
    // The next nonce: the 12-byte counter part goes up by one, big-endian.
    for (std::size_t i = kNonceSize - 4; i-- > 0;)
        if (++nonce_[i] != 0) break;
    std::string sealed(1, static_cast<char>(kFormatVersion));
    sealed.append(reinterpret_cast<const char*>(nonce_), kNonceSize);
    std::string encrypted;
    if (!Crypt(std::string_view(sealed).substr(1, kNonceSize), plain, encrypted)) return {};
    // Appended only after Crypt has returned, since the nonce given to it is a view into this
    // string, which may move as it grows.
    sealed += encrypted;
    std::string check = Mac(checkMac_, nameId, sealed);
    if (check.size() < kCheckSize) return {};
    return sealed + check.substr(0, kCheckSize);
}

std::optional<std::string> PrefsCipher::Open(std::string_view nameId, std::string_view sealed) const {
    // 33 bytes is the shortest sealed form, that of an empty value; the cuts below rely on this
    // length.
    if (!ok_ || sealed.size() < 1 + kNonceSize + kCheckSize) return std::nullopt;
    if (static_cast<unsigned char>(sealed[0]) != kFormatVersion) return std::nullopt;
    std::string_view body = sealed.substr(0, sealed.size() - kCheckSize);
    std::string_view check = sealed.substr(sealed.size() - kCheckSize);
    std::string expected = Mac(checkMac_, nameId, body);
    // The size is tested first because a failed Mac is empty and the comparison would read past
    // it. CRYPTO_memcmp takes the same time wherever the bytes differ, and nothing is decrypted
    // until they match.
    if (expected.size() < kCheckSize || CRYPTO_memcmp(expected.data(), check.data(), kCheckSize) != 0)
        return std::nullopt;
    std::string plain;
    if (!Crypt(body.substr(1, kNonceSize), body.substr(1 + kNonceSize), plain)) return std::nullopt;
    return plain;
}

}  // namespace mma

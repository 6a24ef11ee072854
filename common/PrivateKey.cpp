/*
 * Opens private keys from DER, PEM or files and writes them, or their public halves, as PEM, DER
 * or base64. openFile() picks the format from the first characters, and openPem() passes encrypted
 * PKCS#8 blocks on to openEncryptedDer(). Both decrypt through withLegacyFallback(), which tries
 * the default OpenSSL context and then, only for a missing algorithm, the legacy one. The reason
 * for a failure is read from OpenSSL's error queue, so the queue is cleared before decoding
 * starts; a stale entry would be taken for this key's error.
 */
#include "common/PrivateKey.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/proverr.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/OpenSslHandles.h"
#include "common/X509Certificate.h"

namespace morva::crypto {
namespace {

using EncryptedKeyPtr = std::unique_ptr<X509_SIG, OpenSslFree<X509_SIG_free>>;
using KeyInfoPtr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, OpenSslFree<PKCS8_PRIV_KEY_INFO_free>>;

// A library context with the legacy provider beside the default one, made on
// first use and kept for the life of the process. The process-wide default
// context is left as it is.
OSSL_LIB_CTX* legacyContext() {
    // A local static is initialised once even when several threads arrive together. If creation
    // fails the result is null, which OpenSSL reads as the default context, so the second try
    // merely repeats the first.
    static OSSL_LIB_CTX* const context = [] {
        OSSL_LIB_CTX* made = OSSL_LIB_CTX_new();
        if (made) {
            OSSL_PROVIDER_load(made, "legacy");
            // Loading a provider explicitly turns off the automatic loading of the default one, so
            // it has to be named here too.
            OSSL_PROVIDER_load(made, "default");
        }
        return made;
    }();
    return context;
}

// The error queue, oldest first; emptied.
std::vector<unsigned long> takeErrors() {
    std::vector<unsigned long> codes;
    while (const unsigned long code = ERR_peek_error()) {
        codes.push_back(code);
        ERR_get_error();
    }
    return codes;
}

bool isUnsupportedAlgorithm(unsigned long code) {
    const int reason = ERR_GET_REASON(code);
    // This reason code is shared by all OpenSSL libraries, so it is tested before the library; the
    // EVP_R_ numbers below have their meaning only within EVP.
    if (reason == ERR_R_UNSUPPORTED) return true;
    if (ERR_GET_LIB(code) != ERR_LIB_EVP) return false;
    switch (reason) {
    case EVP_R_UNKNOWN_CIPHER:
    case EVP_R_UNKNOWN_DIGEST:
    case EVP_R_UNKNOWN_PBE_ALGORITHM:
    case EVP_R_UNSUPPORTED_ALGORITHM:
    case EVP_R_UNSUPPORTED_CIPHER:
    case EVP_R_UNSUPPORTED_KEY_DERIVATION_FUNCTION:
    case EVP_R_UNSUPPORTED_PRF:
        return true;
    default:
        return false;
    }
}

// A failed padding check, or a "decrypted" text that is not a key: both are
// what a wrong password produces.
bool isWrongPassword(unsigned long code) {
    const int lib = ERR_GET_LIB(code);
    const int reason = ERR_GET_REASON(code);
    return (lib == ERR_LIB_PROV && reason == PROV_R_BAD_DECRYPT) ||
           (lib == ERR_LIB_EVP && reason == EVP_R_BAD_DECRYPT) ||
           (lib == ERR_LIB_PKCS12 && (reason == PKCS12_R_PKCS12_CIPHERFINAL_ERROR || reason == PKCS12_R_DECODE_ERROR));
}

// The oldest queued error supplies the text; an empty queue gives an empty text.
KeyOpening failed(KeyFailure failure, const std::vector<unsigned long>& codes) {
    return KeyOpening{std::nullopt, failure, codes.empty() ? std::string() : libraryErrorText(codes.front())};
}

// Wrong-password evidence decides first: OpenSSL also queues "unsupported"
// for the decoders that did not apply.
KeyOpening decryptionFailed(const std::vector<unsigned long>& codes) {
    // With "unsupported" queued before "bad decrypt", the result is WrongPassword with the second
    // error's text. "Unsupported" alone gives UnsupportedCipher, and neither gives
    // DecryptionFailed with the oldest error.
    auto decisive = std::find_if(codes.begin(), codes.end(), isWrongPassword);
    KeyFailure failure = KeyFailure::WrongPassword;
    if (decisive == codes.end()) {
        decisive = std::find_if(codes.begin(), codes.end(), isUnsupportedAlgorithm);
        failure = KeyFailure::UnsupportedCipher;
    }
    if (decisive == codes.end()) return failed(KeyFailure::DecryptionFailed, codes);
    return KeyOpening{std::nullopt, failure, libraryErrorText(*decisive)};
}

// Evidence of a wrong password rules out a second try, since the cipher was evidently there to
// run.
bool lacksAlgorithm(const std::vector<unsigned long>& codes) {
    return std::none_of(codes.begin(), codes.end(), isWrongPassword) &&
           std::any_of(codes.begin(), codes.end(), isUnsupportedAlgorithm);
}

// Runs `attempt` in the default library context and, when that lacks the
// algorithm, again in the legacy one. Gives the result and, when there is
// none, the errors of the last try.
template <typename Attempt>
auto withLegacyFallback(Attempt attempt) {
    // A null context is the process-wide default. The attempt may run twice, so it must build
    // whatever it consumes anew on each call.
    auto result = attempt(nullptr);
    std::vector<unsigned long> codes;
    if (result) return std::pair(std::move(result), codes);
    // Emptying the queue here keeps the first try's errors out of the diagnosis of the second.
    codes = takeErrors();
    if (lacksAlgorithm(codes)) {
        result = attempt(legacyContext());
        codes = result ? std::vector<unsigned long>() : takeErrors();
    }
    return std::pair(std::move(result), codes);
}

// The password as a NUL-terminated copy that is wiped when it goes.
class Passphrase {
public:
    explicit Passphrase(std::string_view password) : text_(password) {}
    ~Passphrase() { OPENSSL_cleanse(text_.data(), text_.size()); }
    Passphrase(const Passphrase&) = delete;
    Passphrase& operator=(const Passphrase&) = delete;

    const char* data() const { return text_.c_str(); }
    int size() const { return static_cast<int>(text_.size()); }

    // OpenSSL calls this with the passphrase object given as user data. At most `capacity` bytes
    // are copied, since more would overrun its buffer, and the returned length makes a terminator
    // unnecessary.
    static int callback(char* buffer, int capacity, int, void* self) {
        const auto* passphrase = static_cast<const Passphrase*>(self);
        const int size = std::min(capacity, passphrase->size());
        std::memcpy(buffer, passphrase->data(), static_cast<std::size_t>(size));
        return size;
    }

private:
    std::string text_;
};

// Only blanks and line ends may precede the armour; a file with other text before it, or an empty
// one, is handled as DER.
bool startsWithPemArmour(std::string_view bytes) {
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start).starts_with("-----BEGIN ");
}

// The DER inside a PKCS#8 "ENCRYPTED PRIVATE KEY" block; nullopt for any
// other PEM block.
std::optional<std::string> encryptedPkcs8Der(std::string_view pem) {
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    std::optional<std::string> der;
    // Only the first block is read. When that fails the name stays null, and the short circuit
    // keeps it from strcmp.
    if (PEM_read_bio(readStream(pem).get(), &name, &header, &data, &length) == 1 &&
        std::strcmp(name, PEM_STRING_PKCS8) == 0)
        der.emplace(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    OPENSSL_free(name);
    OPENSSL_free(header);
    // Another kind of block may hold an unencrypted key, so the bytes are wiped as they are freed.
    OPENSSL_clear_free(data, static_cast<std::size_t>(std::max(length, 0L)));
    // Finding no such block is not a failure, so its errors are dropped; openPem() then reads the
    // text again from the start.
    ERR_clear_error();
    return der;
}

}  // namespace

void PrivateKey::Free::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

KeyOpening PrivateKey::openEncryptedDer(std::string_view der, std::string_view password) {
    ERR_clear_error();
    auto* data = reinterpret_cast<const unsigned char*>(der.data());
    // The decoder advances the pointer it is given, hence the separate variable. It expects the
    // encrypted PKCS#8 wrapper, so an unencrypted key in DER ends as NotAKey.
    const EncryptedKeyPtr encrypted(d2i_X509_SIG(nullptr, &data, static_cast<long>(der.size())));
    if (!encrypted) return failed(KeyFailure::NotAKey, takeErrors());

    const Passphrase passphrase(password);
    const auto [info, codes] = withLegacyFallback([&](OSSL_LIB_CTX* context) {
        return KeyInfoPtr(PKCS8_decrypt_ex(encrypted.get(), passphrase.data(), passphrase.size(), context, nullptr));
    });
    if (!info) return decryptionFailed(codes);

    EVP_PKEY* key = EVP_PKCS82PKEY(info.get());
    // Decryption has succeeded by now, so this failure concerns the key's type or content, not the
    // password.
    if (!key) return failed(KeyFailure::NotConvertible, takeErrors());
    return KeyOpening{PrivateKey(key), KeyFailure::None, {}};
}

KeyOpening PrivateKey::openPem(std::string_view pem, std::string_view password) {
    // PKCS#8 goes the DER way: the PEM decoders report a wrong password that
    // happens to pass the padding check as an unsupported key.
    if (const std::optional<std::string> der = encryptedPkcs8Der(pem)) return openEncryptedDer(*der, password);
    ERR_clear_error();
    // Traditional PEM keys carry the word in a header such as "Proc-Type: 4,ENCRYPTED". It decides
    // whether a failure is reported as one of decryption or as NotAKey.
    const bool encrypted = pem.find("ENCRYPTED") != std::string_view::npos;
    Passphrase passphrase(password);
    auto [key, codes] = withLegacyFallback([&](OSSL_LIB_CTX* context) {
        // The stream is made inside the attempt because a first try leaves it consumed.
        return KeyPtr(PEM_read_bio_PrivateKey_ex(readStream(pem).get(), nullptr, &Passphrase::callback, &passphrase,
                                                 context, nullptr));
    });
    if (!key) return encrypted ? decryptionFailed(codes) : failed(KeyFailure::NotAKey, codes);
    return KeyOpening{PrivateKey(key.release()), KeyFailure::None, {}};
}

KeyOpening PrivateKey::openFile(const std::filesystem::path& path, std::string_view password) {
    const std::optional<std::string> bytes = fileBytes(path);
    if (!bytes) return KeyOpening{std::nullopt, KeyFailure::FileNotReadable, {}};
    return startsWithPemArmour(*bytes) ? openPem(*bytes, password) : openEncryptedDer(*bytes, password);
}

PrivateKey PrivateKey::fromRsaBase64(std::string_view text) {
    const std::optional<std::string> der = decodeWrappedBase64(text);
    EVP_PKEY* key = nullptr;
    if (der) {
        auto* data = reinterpret_cast<const unsigned char*>(der->data());
        key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &data, static_cast<long>(der->size()));
    }
    // Text that does not decode leaves the key null, so bad base64 and bad DER end in the same
    // exception.
    if (!key) throw CryptoError("Bad Base64 Private Key encoding.");
    return PrivateKey(key);
}

std::string PrivateKey::rsaPem() const {
    if (!EVP_PKEY_is_a(native(), "RSA")) throw CryptoError("Not an RSA key.");
    BioPtr stream(BIO_new(BIO_s_mem()));
    if (!stream ||
        PEM_write_bio_PrivateKey_traditional(stream.get(), native(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw CryptoError("Unable to encode private key.");
    return streamText(stream.get());
}

std::string PrivateKey::rsaBase64() const {
    if (!EVP_PKEY_is_a(native(), "RSA")) throw CryptoError("Not an RSA key.");
    // For RSA this encodes the PKCS#1 structure, which fromRsaBase64() can read back.
    return base64::encode(derBytes(i2d_PrivateKey, native()));
}

// The encoding is SubjectPublicKeyInfo, which names the algorithm along with the key.
std::string PrivateKey::publicKeyDer() const { return derBytes(i2d_PUBKEY, native()); }

std::string PrivateKey::publicKeyBase64() const { return base64::encode(publicKeyDer()); }

bool PrivateKey::matches(const X509Certificate& certificate) const {
    // EVP_PKEY_eq gives 0 for different keys but a negative value for different types or an
    // unsupported comparison, so only 1 counts as a match.
    return EVP_PKEY_eq(native(), certificate.publicKey()) == 1;
}

// This is the largest size a signature can have: 256 bytes for a 2048-bit RSA key, while an ECDSA
// signature may come out shorter.
int PrivateKey::signatureSize() const { return EVP_PKEY_get_size(native()); }

}  // namespace morva::crypto

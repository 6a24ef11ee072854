#pragma once

#include <openssl/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morva::crypto {

class X509Certificate;
struct KeyOpening;

// An issuer's private key (an RSA key for SAT seal certificates).
class PrivateKey {
public:
    // An encrypted PKCS#8 key in DER form (the SAT's .key files). The password
    // is taken as bytes. Ciphers that OpenSSL 3 only keeps in its legacy
    // provider (RC2, DES, ...) are tried there when the default one lacks them.
    static KeyOpening openEncryptedDer(std::string_view der, std::string_view password);
    // A PEM key: encrypted PKCS#8 with the password, or a clear PKCS#8 or
    // traditional RSA key (the password is then not used).
    static KeyOpening openPem(std::string_view pem, std::string_view password);
    // A key file in either form: PEM when it starts with PEM armour.
    static KeyOpening openFile(const std::filesystem::path& path, std::string_view password);
    // The Base64 body of a clear traditional RSA key, as `rsaBase64()` gives
    // it; CR and LF are ignored. Throws CryptoError "Bad Base64 Private Key encoding.".
    static PrivateKey fromRsaBase64(std::string_view text);

    // The clear key as a traditional "BEGIN RSA PRIVATE KEY" PEM text
    // (64-character lines ended by LF), and its Base64 body without line breaks.
    std::string rsaPem() const;
    std::string rsaBase64() const;
    // The SubjectPublicKeyInfo of the key, DER and Base64.
    std::string publicKeyDer() const;
    std::string publicKeyBase64() const;
    // Whether the certificate carries this key's public half.
    bool matches(const X509Certificate& certificate) const;
    // Signature size in bytes (the modulus size for RSA).
    int signatureSize() const;

    EVP_PKEY* native() const { return key_.get(); }

private:
    struct Free {
        void operator()(EVP_PKEY* key) const;
    };
    explicit PrivateKey(EVP_PKEY* key) : key_(key) {}
    std::unique_ptr<EVP_PKEY, Free> key_;
};

enum class KeyFailure {
    None,
    FileNotReadable,
    NotAKey,  // not an encrypted PKCS#8 DER structure, or no PEM key
    WrongPassword,
    UnsupportedCipher,  // encrypted with an algorithm OpenSSL cannot use
    DecryptionFailed,   // any other failure while decrypting
    NotConvertible,     // decrypted, but not a key OpenSSL can use
};

// The outcome of opening a key: the key, or why there is none together with
// OpenSSL's text for the failure.
struct KeyOpening {
    std::optional<PrivateKey> key;
    KeyFailure failure = KeyFailure::None;
    std::string libraryError;

    explicit operator bool() const { return key.has_value(); }
};

}  // namespace morva::crypto

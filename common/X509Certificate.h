#pragma once

#include <openssl/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace morva::crypto {

// An X.509 certificate such as the SAT's seal certificates (CSD). Loading
// failures throw CryptoError with the texts the fiscal code reports.
class X509Certificate {
public:
    static X509Certificate fromDer(std::string_view der);
    static X509Certificate fromPem(std::string_view pem);
    // The certificate of a PKCS#12 bundle (the key's, or the first one when
    // the bundle holds no key).
    static X509Certificate fromPkcs12(std::string_view bundle, std::string_view password = {});
    // A .cer file in DER, PEM or PKCS#12 (without password), tried in that order.
    static X509Certificate fromFile(const std::filesystem::path& path);
    // The Base64 of the DER form, as `base64()` gives it; CR and LF are ignored.
    static X509Certificate fromBase64(std::string_view text);

    // The SAT certificate number: the serial's content octets read as
    // characters, up to the first zero octet and at most 21 of them. SAT
    // serials are the ASCII digits of the 20-digit number.
    std::string certificateNumber() const;
    // Names in OpenSSL's one-line form ("/CN=.../O=...").
    std::string issuerName() const;
    std::string subjectName() const;
    std::chrono::sys_seconds notBefore() const;
    std::chrono::sys_seconds notAfter() const;

    std::string der() const;
    // The DER form in Base64 without line breaks (the `certificado` value).
    std::string base64() const;
    // PEM armour with 64-character lines, each ended by LF.
    std::string pem() const;
    // The SubjectPublicKeyInfo of the certificate's key, DER and Base64.
    std::string publicKeyDer() const;
    std::string publicKeyBase64() const;

    X509* native() const { return certificate_.get(); }
    EVP_PKEY* publicKey() const;

private:
    struct Free {
        void operator()(X509* certificate) const;
    };
    explicit X509Certificate(X509* certificate) : certificate_(certificate) {}
    std::unique_ptr<X509, Free> certificate_;
};

}  // namespace morva::crypto

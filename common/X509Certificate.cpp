/*
 * Loads X.509 certificates from several encodings and reads out their number, names, validity, key
 * and encoded forms. The read helpers return a certificate the caller owns, or null when the bytes
 * do not fit; the static factories wrap that pointer in an X509Certificate, which frees it, or
 * throw CryptoError. The accessors work on the held certificate, and the pointers they get from
 * OpenSSL's get0 calls are borrowed, so they must not be freed or outlive the object.
 */
#include "common/X509Certificate.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <algorithm>
#include <optional>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/OpenSslHandles.h"

namespace morva::crypto {
namespace {

constexpr std::size_t kCertificateNumberLength = 21;

std::string oneLine(const X509_NAME* name) {
    char text[1024] = {};
    // Writes at most the buffer's size including the NUL, so a longer name is cut at 1023
    // characters.
    X509_NAME_oneline(name, text, sizeof text);
    return text;
}

std::chrono::sys_seconds timePoint(const ASN1_TIME* time) {
    std::tm parts{};
    // The null test matters because ASN1_TIME_to_tm takes a null time as the current one instead
    // of failing.
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1) throw CryptoError("Invalid ASN1 date format.");
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is month 1 of
    // 2024. ASN1_TIME_to_tm gives UTC, so no time zone step is needed.
    const sys_days day = year{parts.tm_year + 1900} / (parts.tm_mon + 1) / parts.tm_mday;
    return day + hours{parts.tm_hour} + minutes{parts.tm_min} + seconds{parts.tm_sec};
}

X509* readDer(std::string_view bytes) {
    // d2i_X509 moves the pointer it is given past what it read, hence a local one.
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return d2i_X509(nullptr, &data, static_cast<long>(bytes.size()));
}

X509* readPem(std::string_view bytes) {
    // The stream is a temporary that lasts until the end of this statement, long enough for the
    // parse; the certificate keeps no tie to it.
    return PEM_read_bio_X509_AUX(readStream(bytes).get(), nullptr, nullptr, nullptr);
}

X509* readPkcs12(std::string_view bytes, std::string_view password) {
    std::unique_ptr<PKCS12, OpenSslFree<PKCS12_free>> bundle(d2i_PKCS12_bio(readStream(bytes).get(), nullptr));
    if (!bundle) return nullptr;
    // PKCS12_parse needs a NUL-terminated password, which a string_view does not promise.
    const std::string pass(password);
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* others = nullptr;
    // The result is not tested: a failed parse leaves `certificate` null, and that is what the
    // caller checks.
    PKCS12_parse(bundle.get(), pass.c_str(), &key, &certificate, &others);
    // Only the certificate is wanted, but the parse hands over ownership of the key as well.
    EVP_PKEY_free(key);
    // A bundle without a key holds its certificate among the others.
    if (!certificate && others && sk_X509_num(others) > 0) certificate = sk_X509_shift(others);
    // The shift above took its certificate off the stack, so freeing the stack and the rest leaves
    // the returned one alive.
    sk_X509_pop_free(others, X509_free);
    return certificate;
}

// Every reader starts again from the first byte, and the next runs only when the one before gave
// null. The PKCS#12 try uses an empty password, so a bundle with a real one ends as null.
X509* readAny(std::string_view bytes) {
    X509* certificate = readDer(bytes);
    if (!certificate) certificate = readPem(bytes);
    if (!certificate) certificate = readPkcs12(bytes, {});
    return certificate;
}

}  // namespace

void X509Certificate::Free::operator()(X509* certificate) const { X509_free(certificate); }

X509Certificate X509Certificate::fromDer(std::string_view der) {
    if (X509* certificate = readDer(der)) return X509Certificate(certificate);
    throw CryptoError("Unable to read DER certificate.");
}

X509Certificate X509Certificate::fromPem(std::string_view pem) {
    if (X509* certificate = readPem(pem)) return X509Certificate(certificate);
    throw CryptoError("Unable to read PEM certificate.");
}

X509Certificate X509Certificate::fromPkcs12(std::string_view bundle, std::string_view password) {
    if (X509* certificate = readPkcs12(bundle, password)) return X509Certificate(certificate);
    throw CryptoError("Unable to read PKCS#12 certificate.");
}

X509Certificate X509Certificate::fromFile(const std::filesystem::path& path) {
    std::error_code error;
    // Tells a missing path from a file that exists but holds no readable certificate, which gets
    // the other message below.
    if (!std::filesystem::is_regular_file(path, error))
        throw CryptoError("Certificate file not found (" + path.string() + ")");
    const std::optional<std::string> bytes = fileBytes(path);
    X509* certificate = bytes ? readAny(*bytes) : nullptr;
    if (!certificate) throw CryptoError("Unable to read certificate from file " + path.string() + ".");
    takeLibraryError();  // the formats tried before the right one leave errors behind
    return X509Certificate(certificate);
}

X509Certificate X509Certificate::fromBase64(std::string_view text) {
    const std::optional<std::string> der = decodeWrappedBase64(text);
    // Bad Base64 and valid Base64 of something else both end in the same error.
    X509* certificate = der ? readDer(*der) : nullptr;
    if (!certificate) throw CryptoError("Bad Base64 certificate encoding.");
    return X509Certificate(certificate);
}

std::string X509Certificate::certificateNumber() const {
    const ASN1_INTEGER* serial = X509_get0_serialNumber(native());
    const auto* octets = reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial));
    const std::string_view all(octets, static_cast<std::size_t>(ASN1_STRING_length(serial)));
    // find gives npos when there is no zero octet, and the minimum then falls to the other two
    // limits: 20 digit octets give min(npos, 21, 20) = 20 characters. Octets 31 32 00 34 give
    // "12".
    return std::string(all.substr(0, std::min({all.find('\0'), kCertificateNumberLength, all.size()})));
}

std::string X509Certificate::issuerName() const { return oneLine(X509_get_issuer_name(native())); }

std::string X509Certificate::subjectName() const { return oneLine(X509_get_subject_name(native())); }

std::chrono::sys_seconds X509Certificate::notBefore() const { return timePoint(X509_get0_notBefore(native())); }

std::chrono::sys_seconds X509Certificate::notAfter() const { return timePoint(X509_get0_notAfter(native())); }

std::string X509Certificate::der() const { return derBytes(i2d_X509, native()); }

std::string X509Certificate::base64() const { return base64::encode(der()); }

std::string X509Certificate::pem() const {
    // A memory stream, since OpenSSL writes PEM to a BIO; its text is taken out before the stream
    // is freed.
    BioPtr stream(BIO_new(BIO_s_mem()));
    if (!stream || PEM_write_bio_X509(stream.get(), native()) != 1) throw CryptoError("Unable to encode certificate.");
    return streamText(stream.get());
}

EVP_PKEY* X509Certificate::publicKey() const {
    // Null when the certificate's key cannot be decoded, for example for an algorithm OpenSSL does
    // not know. The key belongs to the certificate.
    EVP_PKEY* key = X509_get0_pubkey(native());
    if (!key) throw CryptoError("Certificate without public key.");
    return key;
}

// Goes through publicKey(), so an unusable key throws here and in publicKeyBase64 too.
std::string X509Certificate::publicKeyDer() const { return derBytes(i2d_PUBKEY, publicKey()); }

std::string X509Certificate::publicKeyBase64() const { return base64::encode(publicKeyDer()); }

}  // namespace morva::crypto

/*
 * Opens the issuer's certificate and key, proves that they belong together and seals original
 * strings with the key. Failures that the user can act on leave as InvoiceRefusal with a ready
 * text, so callers need not know the crypto library's errors. openSealMaterial is the way to get a
 * checked pair; openSealKey alone does not compare the key with a certificate.
 */
#include "pos/invoicing/SealMaterial.h"

#include <algorithm>
#include <cctype>

#include "common/CryptoError.h"
#include "common/Digest.h"
#include "common/Seal.h"
#include "pos/invoicing/InvoiceTexts.h"

namespace morva::invoicing {
namespace {

// An empty text counts as blank, since all_of is true for an empty range.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= 32; });
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

crypto::PrivateKey openSealKey(const std::filesystem::path& keyFile, const std::string& password) {
    // The error_code overload does not throw, so a path that cannot be examined is reported as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(keyFile, ignored))
        throw InvoiceRefusal(texts::kKeyMissing + keyFile.string());
    // Looks for ".PEM" anywhere in the path and in either case, not just at its end.
    if (upper(keyFile.string()).find(".PEM") != std::string::npos) throw InvoiceRefusal(texts::kKeyIsPem);
    if (isBlank(password)) throw InvoiceRefusal(texts::kKeyBlankPassword);
    crypto::KeyOpening opened = crypto::PrivateKey::openFile(keyFile, password);
    switch (opened.failure) {
    case crypto::KeyFailure::None:
        // The key is there to be taken only when no failure was reported.
        return std::move(*opened.key);
    case crypto::KeyFailure::WrongPassword:
        throw InvoiceRefusal(texts::kKeyWrongPassword);
    case crypto::KeyFailure::UnsupportedCipher:
        throw InvoiceRefusal(texts::kKeyIsFiel);
    case crypto::KeyFailure::DecryptionFailed:
        throw InvoiceRefusal(texts::kKeyDecryptError + opened.libraryError);
    case crypto::KeyFailure::NotConvertible:
        throw InvoiceRefusal(texts::kKeyNotConvertible);
    // Both leave the switch for the general read error below, which also catches a value with no
    // case here.
    case crypto::KeyFailure::FileNotReadable:
    case crypto::KeyFailure::NotAKey:
        break;
    }
    throw InvoiceRefusal(texts::kKeyReadError + opened.libraryError);
}

crypto::X509Certificate openIssuerCertificate(const std::filesystem::path& certificateFile) {
    try {
        return crypto::X509Certificate::fromFile(certificateFile);
    } catch (const std::exception&) {
        throw InvoiceRefusal(texts::kCertificateLocation);
    }
}

namespace {
std::string sealWithin(const crypto::PrivateKey& key, crypto::DigestAlgorithm algorithm,
                       const std::string& originalString) {
    // Counts bytes, not letters. 999,999 is the longest length accepted, which leaves one byte for
    // the final zero.
    if (originalString.size() >= kSealBufferSize) throw InvoiceRefusal(texts::kSealBuffer);
    return crypto::seal(key, algorithm, originalString);
}
}  // namespace

std::string sealCfdi33(const crypto::PrivateKey& key, const std::string& originalString) {
    return sealWithin(key, crypto::DigestAlgorithm::Sha256, originalString);
}

std::string sealCfdi32(const crypto::PrivateKey& key, const std::string& originalString) {
    return sealWithin(key, crypto::DigestAlgorithm::Sha1, originalString);
}

SealMaterial openSealMaterial(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                              const std::string& password) {
    // The certificate goes first, so when both files are bad the user sees the certificate's text.
    crypto::X509Certificate certificate = openIssuerCertificate(certificateFile);
    crypto::PrivateKey key = openSealKey(keyFile, password);
    // A key of another certificate would still seal without error, but that seal could not be
    // verified with the certificate.
    if (!key.matches(certificate)) throw InvoiceRefusal(texts::kKeyCertificateMismatch);
    return {std::move(certificate), std::move(key)};
}

}  // namespace morva::invoicing

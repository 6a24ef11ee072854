/*
 * Signs text with an issuer's RSA key and checks such signatures against a certificate, both
 * through OpenSSL's one-shot digest-sign calls. Each call makes its own digest context, so calls
 * share no state. Failure to sign throws CryptoError, while a seal that does not match is a plain
 * false.
 */
#include "common/Seal.h"

#include <openssl/evp.h>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/OpenSslHandles.h"
#include "common/PrivateKey.h"
#include "common/X509Certificate.h"

namespace morva::crypto {
namespace {

DigestContextPtr newDigestContext() {
    DigestContextPtr context(EVP_MD_CTX_new());
    if (!context) throw CryptoError("Out of memory.");
    return context;
}

}  // namespace

std::string seal(const PrivateKey& key, DigestAlgorithm algorithm, std::string_view text) {
    const DigestContextPtr context = newDigestContext();
    std::size_t size = 0;
    // The first EVP_DigestSign has no output buffer and only reports the room needed; a 2048-bit
    // key gives 256 bytes, which become 344 Base64 characters.
    if (EVP_DigestSignInit(context.get(), nullptr, messageDigest(algorithm), nullptr, key.native()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, nullptr, 0) != 1)
        throw CryptoError("Unable to sign.");
    std::string signature(size, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
        throw CryptoError("Unable to sign.");
    // `size` went in as the buffer's room and came back as the length written.
    signature.resize(size);
    return base64::encode(signature);
}

bool sealMatches(const X509Certificate& certificate, DigestAlgorithm algorithm, std::string_view text,
                 std::string_view sealBase64) {
    // Text that is not Base64 cannot be a seal, so it gives false too.
    const std::optional<std::string> signature = base64::decode(sealBase64);
    if (!signature) return false;
    const DigestContextPtr context = newDigestContext();
    // Only 1 means verified; OpenSSL also returns 0 or negative values. A certificate without a
    // usable key still throws, from publicKey().
    const bool verified = EVP_DigestVerifyInit(context.get(), nullptr, messageDigest(algorithm), nullptr,
                                               certificate.publicKey()) == 1 &&
                          EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                                           signature->size(), reinterpret_cast<const unsigned char*>(text.data()),
                                           text.size()) == 1;
    takeLibraryError();  // a mismatch is an answer, not an error to report later
    return verified;
}

}  // namespace morva::crypto

/*
 * Hashes bytes in one OpenSSL call and returns the raw digest or its hexadecimal text, which
 * digestHex() builds from digest(). A failure throws CryptoError, which picks up OpenSSL's queued
 * error.
 */
#include "common/Digest.h"

#include <openssl/evp.h>

#include "common/CryptoError.h"

namespace morva::crypto {

const EVP_MD* messageDigest(DigestAlgorithm algorithm) {
    switch (algorithm) {
    case DigestAlgorithm::Md5:
        return EVP_md5();
    case DigestAlgorithm::Sha1:
        return EVP_sha1();
    case DigestAlgorithm::Sha256:
        return EVP_sha256();
    }
    // Reached only by a value cast from outside the enumeration.
    throw CryptoError("Unknown digest algorithm.");
}

std::string digest(DigestAlgorithm algorithm, std::string_view bytes) {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), value, &size, messageDigest(algorithm), nullptr) != 1)
        throw CryptoError("Digest failed.");
    // The size is passed because a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(value), size);
}

std::string digestHex(DigestAlgorithm algorithm, std::string_view bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    // Unsigned, since a negative char would index before the table; 0xA7 gives 10 and 7, "A7".
    for (const unsigned char byte : digest(algorithm, bytes)) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

}  // namespace morva::crypto

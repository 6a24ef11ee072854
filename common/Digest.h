#pragma once

#include <openssl/types.h>

#include <string>
#include <string_view>

namespace morva::crypto {

enum class DigestAlgorithm { Md5, Sha1, Sha256 };
enum class HexCase { Upper, Lower };

// The digest of the bytes as they stand; callers convert text to UTF-8 first
// where the peer expects UTF-8.
std::string digest(DigestAlgorithm algorithm, std::string_view bytes);
// Two hexadecimal digits per digest byte ("0A", never " A").
std::string digestHex(DigestAlgorithm algorithm, std::string_view bytes, HexCase letters = HexCase::Upper);

const EVP_MD* messageDigest(DigestAlgorithm algorithm);

}  // namespace morva::crypto

#pragma once

#include <string>
#include <string_view>

#include "common/Digest.h"

namespace morva::crypto {

class PrivateKey;
class X509Certificate;

// The seal of a text: the PKCS#1 v1.5 RSA signature of its digest, in Base64
// without line breaks (the `sello` of a CFD/CFDI). The text is signed as the
// bytes it holds; callers pass the UTF-8 original string.
std::string seal(const PrivateKey& key, DigestAlgorithm algorithm, std::string_view text);

// Whether `sealBase64` is a seal of `text` by the certificate's key.
bool sealMatches(const X509Certificate& certificate, DigestAlgorithm algorithm, std::string_view text,
                 std::string_view sealBase64);

}  // namespace morva::crypto

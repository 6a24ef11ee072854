#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/CryptoError.h"

// Owning handles for the OpenSSL objects the crypto helpers pass around, and
// how bytes get into and out of them.
namespace morva::crypto {

template <auto Free>
struct OpenSslFree {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

using BioPtr = std::unique_ptr<BIO, OpenSslFree<BIO_free_all>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY_free>>;
using DigestContextPtr = std::unique_ptr<EVP_MD_CTX, OpenSslFree<EVP_MD_CTX_free>>;

// The DER bytes that an OpenSSL i2d_ function writes for `object`.
template <typename T>
std::string derBytes(int (*encode)(const T*, unsigned char**), const T* object) {
    unsigned char* bytes = nullptr;
    const int size = encode(object, &bytes);
    if (size < 0) throw CryptoError("DER encoding failed.");
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    OPENSSL_free(bytes);
    return out;
}

// A read-only memory stream over `bytes` (which must outlive it).
BioPtr readStream(std::string_view bytes);
// Everything written so far into a memory stream.
std::string streamText(BIO* stream);
// Base64 text that may be cut into lines (CR and LF are dropped), decoded.
std::optional<std::string> decodeWrappedBase64(std::string_view text);
// The whole content of a key or certificate file; nullopt when it cannot be read.
std::optional<std::string> fileBytes(const std::filesystem::path& path);

}  // namespace morva::crypto

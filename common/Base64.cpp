/*
 * Converts between raw bytes and padded Base64 text with OpenSSL's block functions, sizing each
 * result for the worst case and then cutting it to the bytes really produced.
 */
#include "common/Base64.h"

#include <openssl/evp.h>

namespace morva::base64 {

std::string encode(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters, so 4 bytes take 8. The NUL that
    // EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(n);
    // "QQ==" decodes to a count of 3; its two "=" bring that down to 1 byte.
    if (!text.empty() && text.back() == '=') --size;
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

}  // namespace morva::base64

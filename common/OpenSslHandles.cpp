/*
 * Moves bytes between strings, OpenSSL memory streams and files, throwing CryptoError when a
 * stream cannot be made and giving nullopt for text or files that cannot be read.
 */
#include "common/OpenSslHandles.h"

#include <climits>
#include <fstream>
#include <iterator>

#include "common/Base64.h"
#include "common/CryptoError.h"

namespace morva::crypto {

BioPtr readStream(std::string_view bytes) {
    // BIO_new_mem_buf takes an int length and treats a negative one as "measure with strlen", so
    // an oversized view must stop before the cast.
    if (bytes.size() > INT_MAX) throw CryptoError("Data too large.");
    BioPtr stream(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) throw CryptoError("Error creating BIO.");
    return stream;
}

std::string streamText(BIO* stream) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(stream, &data);
    // The stream still owns these bytes, so they are copied out.
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::string> decodeWrappedBase64(std::string_view text) {
    std::string body(text);
    std::erase_if(body, [](char c) { return c == '\r' || c == '\n'; });
    return base64::decode(body);
}

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace morva::crypto

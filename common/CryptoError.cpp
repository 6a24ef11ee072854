/*
 * Turns OpenSSL's per-thread error queue into text. Building a CryptoError takes the oldest error
 * and empties the queue, so build it on the thread that failed, before other OpenSSL calls.
 */
#include "common/CryptoError.h"

#include <openssl/err.h>

namespace morva::crypto {

CryptoError::CryptoError(const std::string& message) : std::runtime_error(message), libraryError_(takeLibraryError()) {}

std::string libraryErrorText(unsigned long code) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

std::string takeLibraryError() {
    const unsigned long code = ERR_peek_error();
    ERR_clear_error();
    return code == 0 ? std::string() : libraryErrorText(code);
}

}  // namespace morva::crypto

#pragma once

#include <stdexcept>
#include <string>

namespace morva::crypto {

// A certificate, key or signature operation that failed. The message is the
// caller-facing text; libraryError() is OpenSSL's own text for the oldest
// error it queued (empty when it queued none).
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message);
    const std::string& libraryError() const { return libraryError_; }

private:
    std::string libraryError_;
};

// OpenSSL's text for one of its error codes.
std::string libraryErrorText(unsigned long code);
// OpenSSL's text for the oldest queued error ("" when none); empties the queue
// so that a failure never leaks into the next operation's report.
std::string takeLibraryError();

}  // namespace morva::crypto

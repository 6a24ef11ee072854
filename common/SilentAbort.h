#pragma once

#include <stdexcept>
#include <string>

namespace morva {

// Stops the caller's operation without a message of its own; an error trap of
// the caller may still report what() to the user.
class SilentAbort : public std::runtime_error {
public:
    explicit SilentAbort(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace morva

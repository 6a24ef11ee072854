#pragma once

#include <string>
#include <string_view>

// User passwords at rest: salted PBKDF2-HMAC-SHA256, stored as
// "pbkdf2_sha256$<iterations>$<salt>$<digest>" (salt and digest in base64).
namespace morva::password {

inline constexpr int kDefaultIterations = 600000;

std::string hash(std::string_view password, int iterations = kDefaultIterations);

// True when `stored` is a hash made by hash(); anything else is an old clear
// password.
bool isHash(std::string_view stored);

// Exact, case-sensitive match against a stored hash or an old clear value.
// An empty password never matches.
bool verify(std::string_view password, std::string_view stored);

}  // namespace morva::password

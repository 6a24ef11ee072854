/*
 * Turns passwords into self-describing stored strings and checks candidates against them. hash()
 * draws a new salt and joins scheme, iterations, salt and digest with '$'; parse() takes such a
 * string apart again. isHash() and verify() both rely on parse(), so they agree on what counts as
 * a hash. verify() derives with the stored salt and count, so a new default count leaves existing
 * hashes valid.
 */
#include "common/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "common/Base64.h"

namespace morva::password {
namespace {

constexpr std::string_view kScheme = "pbkdf2_sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
// parse() refuses counts above this, so a count passed to hash() must stay within it to be
// readable later.
constexpr int kMaxIterations = 10'000'000;

struct Parsed {
    int iterations = 0;
    std::string salt;
    std::string digest;
};

std::string derive(std::string_view password, std::string_view salt, int iterations, std::size_t size) {
    std::string out(size, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(size),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

std::optional<Parsed> parse(std::string_view stored) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty fields are kept and the tail is added after the loop, so exactly three '$' give the
    // four parts required below.
    for (std::size_t pos; (pos = stored.find('$', start)) != std::string_view::npos; start = pos + 1)
        parts.push_back(stored.substr(start, pos - start));
    parts.push_back(stored.substr(start));
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    Parsed p;
    const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), p.iterations);
    // from_chars stops at the first non-digit, so "600000x" is caught by the end check; a count
    // too big for int sets ec.
    if (ec != std::errc() || end != parts[1].data() + parts[1].size() || p.iterations < 1 ||
        p.iterations > kMaxIterations)
        return std::nullopt;
    auto salt = base64::decode(parts[2]);
    auto digest = base64::decode(parts[3]);
    if (!salt || !digest || salt->empty() || digest->empty()) return std::nullopt;
    p.salt = std::move(*salt);
    p.digest = std::move(*digest);
    return p;
}

bool sameBytes(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides; its
    // time does not depend on where they differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string hash(std::string_view password, int iterations) {
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes for the salt");
    return std::string(kScheme) + '$' + std::to_string(iterations) + '$' + base64::encode(salt) + '$' +
           base64::encode(derive(password, salt, iterations, kDigestBytes));
}

bool isHash(std::string_view stored) { return parse(stored).has_value(); }

bool verify(std::string_view password, std::string_view stored) {
    if (password.empty()) return false;
    // The derived length follows the stored digest, not kDigestBytes.
    if (const auto p = parse(stored))
        return sameBytes(derive(password, p->salt, p->iterations, p->digest.size()), p->digest);
    return sameBytes(password, stored);
}

}  // namespace morva::password

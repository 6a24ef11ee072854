/*
 * Encrypts short secrets into prefixed text and turns them back, under a 32-byte key kept in a
 * file. A SecretBox starts from fromKeyFile, which makes the file if needed and then reads it.
 * seal and open mirror one byte layout, nonce then cipher text then tag, so a change to one needs
 * the same change in the other or stored values stop opening.
 */
#include "common/SecretBox.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include "common/Base64.h"
#include "common/PrivateFiles.h"

namespace morva {
namespace fs = std::filesystem;
namespace {

// Marks a value as sealed. With another prefix, open would hand back values stored under this one
// as if they were clear text.
constexpr std::string_view kPrefix = "aes256gcm:";
// GCM's default nonce length in OpenSSL, so neither seal nor open sets a length on the context.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("no cipher context");
    return ctx;
}

void check(int result, const char* what) {
    if (result != 1) throw std::runtime_error(what);
}

void randomBytes(unsigned char* out, int size) { check(RAND_bytes(out, size), "no random bytes"); }

// Writes a new key beside the final name and moves it into place, so a second
// program starting at the same moment never reads half a key.
void writeNewKey(const fs::path& keyFile) {
    std::array<unsigned char, 32> key;
    randomBytes(key.data(), static_cast<int>(key.size()));
    fs::create_directories(keyFile.parent_path());
    fs::path temp = keyFile;
    // Appends to the file name itself, so the temporary file stays in the key's directory, where a
    // hard link can reach it. The random number keeps two starting programs apart.
    temp += ".nuevo" + std::to_string(std::random_device{}());
    // Must come before the stream opens: truncating an existing file keeps the permissions it was
    // created with.
    privatefiles::createFile(temp);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(key.data()), key.size());
    // Closing flushes the buffer, so a write error may show only now; the test has to follow it.
    out.close();
    if (!out) {
        // A full disk leaves no empty key file behind.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot write the key file");
    }
    std::error_code ec;
    // Unlike a rename, a hard link does not replace an existing file, so the first key made stays
    // in use and the later one is dropped.
    fs::create_hard_link(temp, keyFile, ec);  // fails when another program made the key first
    fs::remove(temp);
}

}  // namespace

SecretBox SecretBox::fromKeyFile(const fs::path& keyFile) {
    if (!fs::exists(keyFile)) writeNewKey(keyFile);
    if ((fs::status(keyFile).permissions() & ~kOwnerOnly) != fs::perms::none)
        fs::permissions(keyFile, kOwnerOnly, fs::perm_options::replace);
    // Read back from the file even after writeNewKey, because the key there may be another
    // program's.
    std::array<unsigned char, 32> key;
    std::ifstream in(keyFile, std::ios::binary);
    in.read(reinterpret_cast<char*>(key.data()), key.size());
    // Exactly 32 bytes: a shorter file fails the count, a longer one still has a byte to peek at.
    if (in.gcount() != static_cast<std::streamsize>(key.size()) || in.peek() != EOF)
        throw std::runtime_error("the installation key file is damaged");
    return SecretBox(key);
}

bool SecretBox::isSealed(std::string_view stored) { return stored.substr(0, kPrefix.size()) == kPrefix; }

std::string SecretBox::seal(std::string_view clear) const {
    // A 5-byte secret makes a box of 12 + 5 + 16 = 33 bytes before Base64.
    std::string box(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    auto* body = nonce + kNonceBytes;
    // A new nonce for each call: GCM loses its protection when one repeats under the same key.
    // Equal secrets therefore seal to different texts.
    randomBytes(nonce, kNonceBytes);
    CipherContext ctx = newContext();
    check(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce), "encrypt init");
    int written = 0;
    check(EVP_EncryptUpdate(ctx.get(), body, &written, reinterpret_cast<const unsigned char*>(clear.data()),
                            static_cast<int>(clear.size())),
          "encrypt");
    int tail = 0;
    check(EVP_EncryptFinal_ex(ctx.get(), body + written, &tail), "encrypt final");
    // The tag exists only after the final call. GCM does not pad, so the cipher text is as long as
    // the clear text and the tag starts right after it.
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, body + clear.size()), "tag");
    return std::string(kPrefix) + base64::encode(box);
}

std::string SecretBox::open(std::string_view stored) const {
    if (!isSealed(stored)) return std::string(stored);
    const auto box = base64::decode(stored.substr(kPrefix.size()));
    // 28 bytes is the least a box can hold, and what an empty secret gives; it also keeps bodySize
    // from going negative.
    if (!box || box->size() < static_cast<std::size_t>(kNonceBytes) + kTagBytes)
        throw std::runtime_error("a sealed secret is damaged");
    const auto* nonce = reinterpret_cast<const unsigned char*>(box->data());
    const auto* body = nonce + kNonceBytes;
    const int bodySize = static_cast<int>(box->size()) - kNonceBytes - kTagBytes;
    std::string clear(static_cast<std::size_t>(bodySize), '\0');
    auto* out = reinterpret_cast<unsigned char*>(clear.data());
    CipherContext ctx = newContext();
    check(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce), "decrypt init");
    int written = 0;
    check(EVP_DecryptUpdate(ctx.get(), out, &written, body, bodySize), "decrypt");
    // Has to be set before the final call, which compares it with the tag computed from the data.
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, const_cast<unsigned char*>(body + bodySize)),
          "tag");
    int tail = 0;
    // `clear` already holds decrypted bytes here, but they are unproven until the tag matches, so
    // nothing is returned before this check.
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1)
        throw std::runtime_error("a sealed secret does not open with this installation's key");
    return clear;
}

}  // namespace morva

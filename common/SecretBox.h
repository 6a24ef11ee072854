#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace morva {

// Secrets the program must send to peers (mail, FTP, service accounts), kept
// encrypted at rest with AES-256-GCM under the installation's key. A sealed
// value reads "aes256gcm:<base64 of nonce, cipher text and tag>"; any other
// stored text is an old clear value and is read as it stands.
class SecretBox {
public:
    // Reads the installation key, creating the file with a new random key when
    // it does not exist. The file is made (and kept) readable by its owner only.
    // Throws std::runtime_error when the key cannot be read or written.
    static SecretBox fromKeyFile(const std::filesystem::path& keyFile);

    std::string seal(std::string_view clear) const;
    // The clear value of a sealed text, or `stored` itself when it is not
    // sealed. Throws std::runtime_error when a sealed text does not open with
    // this key (another installation's key, or altered text).
    std::string open(std::string_view stored) const;

    static bool isSealed(std::string_view stored);

private:
    explicit SecretBox(const std::array<unsigned char, 32>& key) : key_(key) {}
    std::array<unsigned char, 32> key_;
};

}  // namespace morva

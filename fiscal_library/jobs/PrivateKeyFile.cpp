/*
 * Decrypts an issuer's private key from a DER file with the caller's password. The password test
 * runs the same load and throws the key away, so it accepts exactly what a later signing load
 * would.
 */
#include "fiscal_library/jobs/PrivateKeyFile.h"

#include <fstream>
#include <iterator>

#include "common/Cp1252.h"
#include "fiscal_library/jobs/Jobs.h"

namespace fiscora {

std::optional<morva::crypto::PrivateKey> LoadKeyFromDERFile(const std::filesystem::path& path,
                                                            std::string_view password,
                                                            morva::IniFile::Encoding callerEncoding) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined gives false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::string der{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return std::nullopt;
    if (auto key = morva::crypto::PrivateKey::openEncryptedDer(der, password).key) return key;
    if (callerEncoding != morva::IniFile::Encoding::Cp1252) return std::nullopt;
    const std::string text = morva::cp1252::toUtf8(password);
    // Pure ASCII text has the same bytes in both encodings, so a second attempt would only repeat
    // the failed one.
    if (text == password) return std::nullopt;
    return morva::crypto::PrivateKey::openEncryptedDer(der, text).key;
}

bool TestPrivateKeyPassword(const std::string& keyPath, const std::string& password,
                            morva::IniFile::Encoding callerEncoding) {
    return !keyPath.empty() && LoadKeyFromDERFile(keyPath, password, callerEncoding).has_value();
}

}  // namespace fiscora

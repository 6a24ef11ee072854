#include "fiscal_library/jobs/PrivateKeyFile.h"

#include <fstream>
#include <iterator>

#include "fiscal_library/jobs/Jobs.h"

namespace fiscora {

std::optional<morva::crypto::PrivateKey> LoadKeyFromDERFile(const std::filesystem::path& path,
                                                            std::string_view password) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::string der{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return std::nullopt;
    return morva::crypto::PrivateKey::openEncryptedDer(der, password).key;
}

bool TestPrivateKeyPassword(const std::string& keyPath, const std::string& password) {
    return !keyPath.empty() && LoadKeyFromDERFile(keyPath, password).has_value();
}

}  // namespace fiscora

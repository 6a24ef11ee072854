#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/PrivateKey.h"

namespace fiscora {

// The issuer's key from an encrypted PKCS#8 DER file (a SAT .key file);
// nothing when the file is missing or unreadable, holds anything else (PEM
// included) or the password does not open it.
std::optional<morva::crypto::PrivateKey> LoadKeyFromDERFile(const std::filesystem::path& path,
                                                            std::string_view password);

}  // namespace fiscora

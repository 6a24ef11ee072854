#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/IniFile.h"
#include "common/PrivateKey.h"

namespace fiscora {

// The issuer's key from an encrypted PKCS#8 DER file (a SAT .key file);
// nothing when the file is missing or unreadable, holds anything else (PEM
// included) or the password does not open it. The password is the caller's
// own bytes: they are tried as given, then, from a Windows-1252 caller, as
// the same text in UTF-8, since a key may have been made either way.
std::optional<morva::crypto::PrivateKey> LoadKeyFromDERFile(const std::filesystem::path& path,
                                                            std::string_view password,
                                                            morva::IniFile::Encoding callerEncoding);

}  // namespace fiscora

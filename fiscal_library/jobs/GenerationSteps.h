#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/PrivateKey.h"
#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/JobContext.h"

// What the INI and the text generation jobs share: the version kinds, the
// certificate and key, the general data, issuer and receiver of the
// document, and the seal, save and texts at the end.
namespace fiscora {

// Reads one value of a generation job, named by the INI job's section and
// key; required and empty, or not of the lexical type, ends the job with code 2.
using ReadValue =
    std::function<std::string(const std::string& section, const std::string& key, bool required, Lexical type)>;

// Ends a generation job with code 2 naming a value that the document needs,
// by the INI job's section and key; it never returns.
using RefuseValue = std::function<void(const std::string& section, const std::string& key)>;

// "2.0", "2.2", "3.0", "3.2" to their kind; nothing for any other text.
std::optional<std::uint8_t> KindOfVersion(const std::string& version);

// Opened once per job and handed to the seal as they are.
struct SigningFiles {
    morva::crypto::X509Certificate certificate;
    morva::crypto::PrivateKey key;
};
// Logs and opens the certificate and the key (code 1 for a missing file,
// 5 for a key that does not open with the password).
// The key's path is read after the certificate has been opened.
SigningFiles OpenSigningFiles(JobContext& job, const std::string& certificatePath,
                              const std::function<std::string()>& readKeyPath, const std::string& keyPassword);

// Comprobante, Emisor and Receptor with their log lines.
void FillHeader(JobContext& job, TCFD& document, const ReadValue& read, const RefuseValue& refuse);

// Seals (code 3 when the seal step fails), saves to the destination read
// then, keeps the original string and the seal, sets code 0 and logs `endLine`.
void SealSaveAndExport(JobContext& job, TCFD& document, const SigningFiles& signing,
                       const std::function<std::string()>& readDestination, const char* endLine);

}  // namespace fiscora

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/PrivateKey.h"
#include "common/X509Certificate.h"

namespace morva::invoicing {

// A refusal of the invoice build, with the text the user sees.
class InvoiceRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The original string must fit the seal work buffer with its final zero byte.
inline constexpr std::size_t kSealBufferSize = 1000000;

// The issuer's private key, opened with the seal module's checks in their
// order: the file exists, it is not a ".PEM", the password is not blank,
// then the key itself. Throws InvoiceRefusal with the seal module's texts.
crypto::PrivateKey openSealKey(const std::filesystem::path& keyFile, const std::string& password);

// The issuer's certificate; any failure gives the certificate location text.
crypto::X509Certificate openIssuerCertificate(const std::filesystem::path& certificateFile);

// The SHA-256 seal of a CFDI 3.3 original string, in Base64.
std::string sealCfdi33(const crypto::PrivateKey& key, const std::string& originalString);
// The SHA-1 seal of a CFDI 3.2 original string, in Base64.
std::string sealCfdi32(const crypto::PrivateKey& key, const std::string& originalString);

// Everything the seal of one invoice needs, checked before any folio is taken.
struct SealMaterial {
    crypto::X509Certificate certificate;
    crypto::PrivateKey key;
};
SealMaterial openSealMaterial(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                              const std::string& password);

}  // namespace morva::invoicing

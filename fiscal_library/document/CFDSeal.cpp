/*
 * Seals a document by comparing the public keys of certificate and key, signing the original
 * string and only then writing the three seal attributes, with failures turned into returned text.
 */
#include <exception>

#include "common/PrivateKey.h"
#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"

namespace fiscora {

std::string TCFD::Seal(std::string_view certificateText, std::string_view keyText) {
    try {
        // Both are opened before the other overload runs, so a text that cannot be decoded is
        // reported by the handler below and no signing starts.
        return Seal(morva::crypto::X509Certificate::fromBase64(certificateText),
                    morva::crypto::PrivateKey::fromRsaBase64(keyText));
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::string TCFD::Seal(const morva::crypto::X509Certificate& certificate, const morva::crypto::PrivateKey& key) {
    std::string message = "Error Desconocido";
    try {
        if (certificate.publicKeyDer() != key.publicKeyDer()) return "El Certificado y la Llave no se corresponden";
        // SHA-1 for every version the library writes.
        const std::string seal = morva::crypto::seal(key, morva::crypto::DigestAlgorithm::Sha1, GetOriginalString());
        // Written last, so an exception while building or signing the string leaves these
        // attributes as they were.
        comprobante_.set("noCertificado", certificate.certificateNumber());
        comprobante_.set("certificado", certificate.base64());
        comprobante_.set("sello", seal);
        message = "OK";
    } catch (const std::exception& error) {
        message = error.what();
    }
    return message;
}

}  // namespace fiscora

#pragma once

#include <string>
#include <string_view>

namespace morva::crypto {

class PrivateKey;
class X509Certificate;

// The enveloped XML-DSig `Signature` element for an XML document (the SAT's
// cancellation request): RSA-SHA1 over Canonical XML 1.0 without comments,
// a reference to the whole document with the enveloped-signature transform,
// and the certificate's issuer, SAT certificate number and Base64 DER in
// KeyInfo. The element is meant to become the last child of the document's
// root element; its SignedInfo is canonicalised in that place, so namespace
// declarations and xml: attributes of the root are taken into account.
// Throws CryptoError for a document that does not parse or a failed signature.
std::string envelopedSignature(std::string_view unsignedDocument, const X509Certificate& certificate,
                               const PrivateKey& key);

}  // namespace morva::crypto

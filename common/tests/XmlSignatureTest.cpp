/*
 * Checks envelopedSignature in two ways: its text is compared with a SignedInfo, digest and seal
 * worked out here, and the signed document is given to the xmlsec1 tool. The signature is computed
 * over the document without it and then inserted by signedDocument, which is what the
 * enveloped-signature transform undoes on verification. The certificate and key come from the SAT
 * test files, and both openssl and xmlsec1 must be installed.
 */
#include <gtest/gtest.h>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/Digest.h"
#include "common/PrivateKey.h"
#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "common/XmlSignature.h"
#include "common/tests/SatTestFiles.h"

namespace morva::crypto {
namespace {
using namespace test;

// Kept in canonical form, with no XML declaration, the namespaces and attributes in canonical
// order and double quotes, because a test digests this text directly. An edit that breaks that
// form breaks the expected digest.
constexpr std::string_view kCancellation =
    R"(<Cancelacion xmlns="http://cancelacfd.sat.gob.mx" xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" Fecha="2026-12-16T11:49:55" RfcEmisor="EKU9003173C9">)"
    R"(<Folios><UUID>6F1A3C2B-0D4E-4B8A-9C7D-5E6F7A8B9C0D</UUID></Folios></Cancelacion>)";

class XmlSignatureTest : public ScratchTest {
protected:
    // The document with the signature as the root's last child, as the
    // cancellation request places it.
    static std::string signedDocument(std::string_view document, const std::string& signature) {
        std::string out(document);
        // The last "</" opens the root's end tag, so inserting there puts the signature after the
        // root's other content.
        return out.insert(out.rfind("</"), signature);
    }
    // Returns the tool's result instead of requiring success, since one test expects verification
    // to fail.
    CommandResult xmlsecVerify(const std::string& document) const {
        const fs::path certificate = scratch("csd.pem");
        const fs::path file = scratch("firmado.xml");
        mustRun("openssl x509 -inform DER -in " + quoted(satCertificate()) + " -out " + quoted(certificate));
        writeAll(file, document);
        // The enabled key data keeps xmlsec1 from taking a key out of the signature's own
        // X509Data, so the public key in the PEM file does the checking.
        return run("xmlsec1 --verify --enabled-key-data key-name --pubkey-cert-pem " + quoted(certificate) + " " +
                   quoted(file));
    }
    const X509Certificate certificate_ = X509Certificate::fromFile(satCertificate());
    // The key is moved out of the temporary result that openFile returns.
    const PrivateKey key_ = std::move(*PrivateKey::openFile(satKey(), kSatKeyPassword).key);
};

TEST_F(XmlSignatureTest, CancellationRequestSignatureVerifies) {
    const std::string signature = envelopedSignature(kCancellation, certificate_, key_);
    EXPECT_TRUE(signature.starts_with(
        R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><CanonicalizationMethod )"
        R"(Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"></CanonicalizationMethod>)"
        R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"></SignatureMethod>)"
        R"(<Reference URI=""><Transforms><Transform )"
        R"(Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"></Transform></Transforms>)"))
        << signature;
    EXPECT_NE(signature.find("<KeyInfo><X509Data><X509IssuerSerial><X509IssuerName>/CN=AC UAT/"), std::string::npos);
    EXPECT_NE(signature.find("</X509IssuerName><X509SerialNumber>" + kSatCertificateNumber +
                             "</X509SerialNumber></X509IssuerSerial><X509Certificate>" + certificate_.base64() +
                             "</X509Certificate></X509Data></KeyInfo></Signature>"),
              std::string::npos);
    // RSA-SHA1 signing here has no random part, so the same document and key must give the same
    // text again.
    EXPECT_EQ(envelopedSignature(kCancellation, certificate_, key_), signature);

    // The request is already canonical, so the digest is that of its text, and
    // the signed SignedInfo carries the root's xsd and xsi declarations.
    const std::string signedInfo =
        R"(<SignedInfo xmlns="http://www.w3.org/2000/09/xmldsig#" xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><CanonicalizationMethod )"
        R"(Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"></CanonicalizationMethod>)"
        R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"></SignatureMethod>)"
        R"(<Reference URI=""><Transforms><Transform )"
        R"(Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"></Transform></Transforms>)"
        R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"></DigestMethod><DigestValue>)" +
        base64::encode(digest(DigestAlgorithm::Sha1, kCancellation)) + "</DigestValue></Reference></SignedInfo>";
    // SignedInfo is written without xmlns inside Signature, from which it inherits it;
    // canonicalised on its own it must spell out that default namespace next to the root's
    // prefixes. Sealing the short form would give a value that does not verify.
    EXPECT_NE(signature.find("</SignedInfo><SignatureValue>" + seal(key_, DigestAlgorithm::Sha1, signedInfo) +
                             "</SignatureValue>"),
              std::string::npos)
        << signature;

    const std::string document = signedDocument(kCancellation, signature);
    const CommandResult verified = xmlsecVerify(document);
    EXPECT_EQ(verified.exitCode, 0) << verified.output << "\n" << document;

    std::string altered = document;
    // The first match is the RfcEmisor attribute in the root tag, ahead of the signature, so the
    // signed content changes while the signature stays as it was.
    altered.replace(altered.find("EKU9003173C9"), 12, "XAXX010101000");
    EXPECT_NE(xmlsecVerify(altered).exitCode, 0);
}

TEST_F(XmlSignatureTest, DocumentIsCanonicalisedBeforeDigesting) {
    // Declaration, single quotes, attribute order, an empty-element tag, a
    // comment and line breaks: none of them is in canonical form.
    const std::string document =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<Cancelacion RfcEmisor='EKU9003173C9' Fecha='2026-12-16T11:49:55' "
        "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns='http://cancelacfd.sat.gob.mx' "
        "xmlns:xsd='http://www.w3.org/2001/XMLSchema' xml:lang='es'>\n"
        "  <!-- solicitud -->\n  <Folios><UUID>Peñasco &amp; Cía</UUID><Nota/></Folios>\n</Cancelacion>\n";
    // The xml:lang on the root matters as well: inclusive canonicalisation copies inherited xml:
    // attributes onto SignedInfo, so it has to be part of the text that is signed.
    const std::string signedText = signedDocument(document, envelopedSignature(document, certificate_, key_));
    const CommandResult verified = xmlsecVerify(signedText);
    EXPECT_EQ(verified.exitCode, 0) << verified.output << "\n" << signedText;
}

TEST_F(XmlSignatureTest, MalformedDocumentIsRefused) {
    EXPECT_THROW(envelopedSignature("<Cancelacion><Folios></Cancelacion>", certificate_, key_), CryptoError);
    // Empty text has no root element to sign; it is reported as CryptoError, like mismatched tags.
    EXPECT_THROW(envelopedSignature("", certificate_, key_), CryptoError);
}

}  // namespace
}  // namespace morva::crypto

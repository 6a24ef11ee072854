/*
 * Seals small invoices and checks both ways it can end: a signature that verifies against the
 * certificate, or a message and an untouched document. SetUp turns the certificate and key files
 * into the Base64 texts that Seal takes. Seal reports through its return value, "OK" or the
 * reason, so the tests compare strings and expect no exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/Base64.h"
#include "common/PrivateKey.h"
#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/tests/SatFiles.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

class CFDSealTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        certificateText_ = morva::crypto::X509Certificate::fromFile(test::satCertificate()).base64();
        const auto opened = morva::crypto::PrivateKey::openFile(test::satKey(), test::kSatKeyPassword);
        // A failed ASSERT leaves SetUp before opened.key is used, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(opened);
        keyText_ = opened.key->rsaBase64();
    }

    // Sets the plain attributes and the issuer but none of the three that sealing writes, so their
    // presence later can be put down to Seal.
    static std::unique_ptr<TCFD> invoice(const std::string& issuerName) {
        auto document = std::make_unique<TCFD>(KindCFDI32);
        TXMLNode root = document->Comprobante();
        // Only the first element spells out std::pair; the braced ones after it take their type
        // from it.
        for (const auto& [name, value] : {std::pair{"fecha", "2017-02-01T10:00:00"},
                                          {"tipoDeComprobante", "ingreso"},
                                          {"formaDePago", "Una"},
                                          {"subTotal", "1"},
                                          {"total", "1"},
                                          {"metodoDePago", "01"},
                                          {"LugarExpedicion", "Puebla"}})
            root.set(name, value);
        root.child("Emisor").set("rfc", "EKU9003173C9");
        root.child("Emisor").set("nombre", issuerName);
        return document;
    }

    std::string certificateText_, keyText_;
};

TEST_F(CFDSealTest, SignsTheUtf8OriginalStringAndWritesTheThreeAttributes) {
    const auto document = invoice("Compañía Ñandú");
    ASSERT_EQ(document->Seal(certificateText_, keyText_), "OK");
    TXMLNode root = document->Comprobante();
    EXPECT_EQ(root.attribute("noCertificado"), test::kSatCertificateNumber);
    EXPECT_EQ(root.attribute("certificado"), certificateText_);
    // A missing sello becomes empty text, which fails the size check below and does not throw.
    const std::string sello = root.attribute("sello").value_or("");
    // An RSA signature is as long as its modulus: 2048 bits are 256 bytes.
    EXPECT_EQ(morva::base64::decode(sello).value_or("").size(), 256u);
    // Computed after sealing, yet it must equal what was signed before sello existed, so writing
    // the seal may not alter the original string.
    const std::string original = document->GetOriginalString();
    EXPECT_NE(original.find("Compañía Ñandú"), std::string::npos);
    // Verifies with the public key of the certificate, which ties the signature to the certificate
    // as well as to the text.
    EXPECT_TRUE(morva::crypto::sealMatches(morva::crypto::X509Certificate::fromBase64(certificateText_),
                                           morva::crypto::DigestAlgorithm::Sha1, original, sello));
}

TEST_F(CFDSealTest, AnswersWhatWentWrongAndLeavesTheDocumentUnchanged) {
    const auto otherCertificate = file("otro.cer");
    // The -nodes option leaves the new key unencrypted, so openssl asks for no passphrase. Only
    // the certificate is used afterwards, paired with the key from SetUp, which does not belong to
    // it.
    const auto made = test::run("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=otro -days 2 -keyout " +
                                test::quoted(file("otro.pem")) + " -outform DER -out " +
                                test::quoted(otherCertificate));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string otherText = morva::crypto::X509Certificate::fromFile(otherCertificate).base64();

    struct Case {
        std::unique_ptr<TCFD> document;
        std::string certificate, key, message;
    };
    // Filled with push_back because a Case owns its document through a unique_ptr, which cannot be
    // copied out of an initializer list.
    std::vector<Case> cases;
    cases.push_back({invoice("N"), otherText, keyText_, "El Certificado y la Llave no se corresponden"});
    cases.push_back({invoice("N"), "no es base64", keyText_, "Bad Base64 certificate encoding."});
    cases.push_back({invoice("N"), certificateText_, "AAAA", "Bad Base64 Private Key encoding."});
    // A CFD 2.0 without anoAprobacion has no original string.
    cases.push_back({std::make_unique<TCFD>(KindCFD20), certificateText_, keyText_,
                     "Could not convert variant of type (String) into type (Integer)"});
    for (Case& c : cases) {
        // The whole serialised text is kept, so even a stray empty attribute left by a failed Seal
        // would show as a difference.
        const std::string before = c.document->Document().serialize();
        EXPECT_EQ(c.document->Seal(c.certificate, c.key), c.message);
        EXPECT_EQ(c.document->Document().serialize(), before) << c.message;
    }
}

}  // namespace
}  // namespace fiscora

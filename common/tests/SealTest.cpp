#include <gtest/gtest.h>

#include "common/Base64.h"
#include "common/PrivateKey.h"
#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "common/tests/SatTestFiles.h"

namespace morva::crypto {
namespace {
using namespace test;

class SealTest : public ScratchTest {
protected:
    const X509Certificate certificate_ = X509Certificate::fromFile(satCertificate());
    const PrivateKey key_ = std::move(*PrivateKey::openFile(satKey(), kSatKeyPassword).key);
};

// An original string with two-byte UTF-8 letters.
constexpr std::string_view kOriginalString =
    "||3.2|2026-12-16T10:00:00|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|EKU9003173C9|"
    "ESCUELA KEMPER URGATE SA DE CV|Peñasco|Cañón||";

TEST_F(SealTest, SealVerifiesWithOpensslAndOurselves) {
    const fs::path text = scratch("cadena.txt");
    const fs::path publicKey = scratch("pub.pem");
    writeAll(text, kOriginalString);
    mustRun("openssl x509 -inform DER -pubkey -noout -in " + quoted(satCertificate()) + " > " + quoted(publicKey));

    const struct {
        DigestAlgorithm algorithm;
        const char* opensslName;
    } cases[] = {{DigestAlgorithm::Sha1, "sha1"}, {DigestAlgorithm::Sha256, "sha256"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opensslName);
        const std::string sello = seal(key_, c.algorithm, kOriginalString);
        EXPECT_EQ(sello.size(), 344u);  // 256 bytes: a 2048-bit key
        EXPECT_TRUE(sello.ends_with("=="));
        EXPECT_EQ(seal(key_, c.algorithm, kOriginalString), sello);  // PKCS#1 v1.5 is deterministic

        const fs::path signature = scratch(std::string("sello-") + c.opensslName + ".bin");
        writeAll(signature, *base64::decode(sello));
        EXPECT_EQ(mustRun(std::string("openssl dgst -") + c.opensslName + " -verify " + quoted(publicKey) +
                          " -signature " + quoted(signature) + " " + quoted(text)),
                  "Verified OK\n");

        EXPECT_TRUE(sealMatches(certificate_, c.algorithm, kOriginalString, sello));
        std::string altered(kOriginalString);
        altered[5] = '7';
        EXPECT_FALSE(sealMatches(certificate_, c.algorithm, altered, sello));
    }
    const std::string sha1Seal = seal(key_, DigestAlgorithm::Sha1, kOriginalString);
    EXPECT_FALSE(sealMatches(certificate_, DigestAlgorithm::Sha256, kOriginalString, sha1Seal));
    EXPECT_FALSE(sealMatches(certificate_, DigestAlgorithm::Sha1, kOriginalString, "no es base64"));
}

TEST_F(SealTest, SameSignatureAsOpensslSigning) {
    const fs::path text = scratch("cadena.txt");
    const fs::path clearKey = scratch("llave.pem");
    writeAll(text, kOriginalString);
    writeAll(clearKey, key_.rsaPem());
    const std::string opensslSeal = mustRun("openssl dgst -sha256 -sign " + quoted(clearKey) + " " + quoted(text) +
                                            " | openssl base64 -A");
    EXPECT_EQ(seal(key_, DigestAlgorithm::Sha256, kOriginalString), opensslSeal);
}

}  // namespace
}  // namespace morva::crypto

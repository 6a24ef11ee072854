#include <gtest/gtest.h>

#include <openssl/err.h>

#include "common/CryptoError.h"
#include "common/PrivateKey.h"
#include "common/X509Certificate.h"
#include "common/tests/SatTestFiles.h"

namespace morva::crypto {
namespace {
using namespace test;

class PrivateKeyTest : public ScratchTest {
protected:
    PrivateKey satKeyOpened() const {
        KeyOpening opening = PrivateKey::openEncryptedDer(readAll(satKey()), kSatKeyPassword);
        EXPECT_TRUE(opening) << opening.libraryError;
        return std::move(*opening.key);
    }
    // The SAT key converted by openssl with extra arguments (cipher, form).
    fs::path satKeyAs(const std::string& name, const std::string& arguments) const {
        fs::path out = scratch(name);
        mustRun("openssl pkcs8 -inform DER -in " + quoted(satKey()) + " -passin pass:" + kSatKeyPassword + " " +
                arguments + " -out " + quoted(out));
        return out;
    }
    const X509Certificate certificate_ = X509Certificate::fromFile(satCertificate());
};

TEST_F(PrivateKeyTest, SatKeyOpensAndBelongsToItsCertificate) {
    const PrivateKey key = satKeyOpened();
    EXPECT_TRUE(key.matches(certificate_));
    EXPECT_EQ(key.publicKeyBase64(), certificate_.publicKeyBase64());
    EXPECT_EQ(key.signatureSize(), 256);
}

TEST_F(PrivateKeyTest, TraditionalRsaTextRoundTrips) {
    const PrivateKey key = satKeyOpened();
    const std::string pem = key.rsaPem();
    ASSERT_TRUE(pem.starts_with("-----BEGIN RSA PRIVATE KEY-----\n")) << pem.substr(0, 40);
    EXPECT_TRUE(pem.ends_with("\n-----END RSA PRIVATE KEY-----\n"));
    std::string body = pem.substr(pem.find('\n') + 1);
    body = body.substr(0, body.find("-----END"));
    std::erase(body, '\n');
    EXPECT_EQ(key.rsaBase64(), body);

    const fs::path written = scratch("rsa.pem");
    writeAll(written, pem);
    EXPECT_NE(mustRun("openssl rsa -check -noout -in " + quoted(written)).find("RSA key ok"), std::string::npos);
    EXPECT_TRUE(PrivateKey::fromRsaBase64(key.rsaBase64()).matches(certificate_));
    EXPECT_THROW(PrivateKey::fromRsaBase64("TUlJ"), CryptoError);
}

TEST_F(PrivateKeyTest, KeyOfAnotherPairDoesNotMatch) {
    const fs::path other = scratch("otra.pem");
    mustRun("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out " + quoted(other));
    const KeyOpening opening = PrivateKey::openFile(other, "");
    ASSERT_TRUE(opening) << opening.libraryError;
    EXPECT_FALSE(opening.key->matches(certificate_));
}

TEST_F(PrivateKeyTest, PemKeysOpen) {
    const fs::path encrypted = satKeyAs("cifrada.pem", "-topk8 -v2 aes-256-cbc -passout pass:otra");
    const fs::path clear = satKeyAs("clara.pem", "");
    const KeyOpening fromEncrypted = PrivateKey::openFile(encrypted, "otra");
    const KeyOpening fromClear = PrivateKey::openFile(clear, "");
    ASSERT_TRUE(fromEncrypted) << fromEncrypted.libraryError;
    ASSERT_TRUE(fromClear) << fromClear.libraryError;
    EXPECT_TRUE(fromEncrypted.key->matches(certificate_));
    EXPECT_TRUE(fromClear.key->matches(certificate_));
    EXPECT_EQ(PrivateKey::openFile(encrypted, kSatKeyPassword).failure, KeyFailure::WrongPassword);
}

TEST_F(PrivateKeyTest, LegacyCipherOpensThroughTheLegacyProvider) {
    const std::string rc2 = "-topk8 -v1 PBE-SHA1-RC2-40 -provider legacy -provider default -passout pass:" +
                            kSatKeyPassword;
    for (const fs::path& file : {satKeyAs("rc2.key", rc2 + " -outform DER"), satKeyAs("rc2.pem", rc2)}) {
        SCOPED_TRACE(file.filename().string());
        const KeyOpening opening = PrivateKey::openFile(file, kSatKeyPassword);
        ASSERT_TRUE(opening) << opening.libraryError;
        EXPECT_TRUE(opening.key->matches(certificate_));
        const KeyOpening wrong = PrivateKey::openFile(file, "12345678b");
        EXPECT_EQ(wrong.failure, KeyFailure::WrongPassword) << wrong.libraryError;
    }
}

TEST_F(PrivateKeyTest, FailuresAreReportedNotThrown) {
    std::string unknownCipher = readAll(satKey());
    // The des-ede3-cbc identifier 1.2.840.113549.3.7 becomes the unassigned 1.2.840.113549.3.127.
    const std::string des3 = "\x2A\x86\x48\x86\xF7\x0D\x03\x07";
    unknownCipher.replace(unknownCipher.find(des3), des3.size(), "\x2A\x86\x48\x86\xF7\x0D\x03\x7F");
    const fs::path clearDer = satKeyAs("clara.der", "-outform DER");

    struct Case {
        const char* what;
        KeyOpening opening;
        KeyFailure failure;
    };
    const Case cases[] = {
        {"wrong password", PrivateKey::openEncryptedDer(readAll(satKey()), "12345678"), KeyFailure::WrongPassword},
        {"empty password", PrivateKey::openEncryptedDer(readAll(satKey()), ""), KeyFailure::WrongPassword},
        {"unknown cipher", PrivateKey::openEncryptedDer(unknownCipher, kSatKeyPassword), KeyFailure::UnsupportedCipher},
        {"clear DER key", PrivateKey::openEncryptedDer(readAll(clearDer), ""), KeyFailure::NotAKey},
        {"certificate as key", PrivateKey::openFile(satCertificate(), kSatKeyPassword), KeyFailure::NotAKey},
        {"missing file", PrivateKey::openFile(scratch("no.key"), kSatKeyPassword), KeyFailure::FileNotReadable},
        {"PEM without key", PrivateKey::openPem("-----BEGIN X-----\nTUlJ\n-----END X-----\n", ""), KeyFailure::NotAKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.opening);
        EXPECT_EQ(c.opening.failure, c.failure) << c.opening.libraryError;
    }
    EXPECT_FALSE(cases[0].opening.libraryError.empty());
    EXPECT_EQ(ERR_peek_error(), 0u) << "errors left in OpenSSL's queue";
}

}  // namespace
}  // namespace morva::crypto

/*
 * Checks how a seal key and certificate are opened and used, with the SAT's test files. Failures
 * arrive as InvoiceRefusal, which refusalOf turns into its text so that tests can compare which
 * refusal came first. The tests go from opening the key, through sealing and its length limit, to
 * a missing certificate.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Digest.h"
#include "common/Seal.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/tests/InputFixture.h"

namespace morva::invoicing::test {
namespace {

namespace fs = std::filesystem;

// An empty result means that the work was not refused. Any other exception passes through and
// fails the test.
std::string refusalOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const InvoiceRefusal& refusal) {
        return refusal.what();
    }
    return "";
}

TEST(SealKey, RefusesWithTheSealModulesTextsInItsOrder) {
    // The folder name holds the letters PEM. The same key opened from its usual place gets past
    // this check, so the refusal comes from the path and not from the content.
    const fs::path pemFolder = fs::temp_directory_path() / ("llaves.PEM-" + std::to_string(getpid()));
    fs::create_directories(pemFolder);
    fs::copy_file(morva::test::satKey(), pemFolder / "issuer.key", fs::copy_options::overwrite_existing);
    const fs::path missing = pemFolder / "no-existe.key";

    struct Case {
        fs::path key;
        std::string password, message;
    };
    // Each case also shows what is checked earlier: the missing file and the PEM path are reported
    // although their passwords are blank too. The last case gives a certificate as the key file.
    const std::vector<Case> cases = {
        {missing, "", texts::kKeyMissing + missing.string()},
        {pemFolder / "issuer.key", "  ", texts::kKeyIsPem},  // before the password is looked at
        {morva::test::satKey(), " \t ", texts::kKeyBlankPassword},
        {morva::test::satKey(), "otra", texts::kKeyWrongPassword},
        {morva::test::satCertificate(), "12345678a", std::string(texts::kKeyReadError)},
    };
    // Only the beginning is compared, so a message may carry further detail. EXPECT lets the loop
    // go on after a mismatch, and the folder is still removed below.
    for (const Case& c : cases) {
        const std::string message = refusalOf([&] { openSealKey(c.key, c.password); });
        EXPECT_TRUE(message.starts_with(c.message)) << message;
    }
    fs::remove_all(pemFolder);
}

TEST(SealKey, SealsUpToTheBufferAndRefusesBeyond) {
    const SealMaterial& material = satSeal();
    const std::string sello = sealCfdi33(material.key, "||3.3|A|125|año|");
    // A signature of 256 bytes becomes 344 Base64 characters: 85 groups of three bytes leave one
    // over, which gives the last four characters their two "=".
    EXPECT_EQ(sello.size(), 344u);
    EXPECT_TRUE(sello.ends_with("=="));
    EXPECT_TRUE(crypto::sealMatches(material.certificate, crypto::DigestAlgorithm::Sha256, "||3.3|A|125|año|", sello));

    // The longest accepted text is one byte under the buffer size; a text of exactly that size is
    // already refused.
    EXPECT_EQ(sealCfdi33(material.key, std::string(kSealBufferSize - 1, 'x')).size(), 344u);
    EXPECT_EQ(refusalOf([&] { sealCfdi33(material.key, std::string(kSealBufferSize, 'x')); }), texts::kSealBuffer);
}

TEST(SealKey, CertificateProblemsBeforeAnyFolio) {
    // Key and password are good, so the refusal can only come from the certificate's path.
    EXPECT_EQ(
        refusalOf([] { openSealMaterial("/no/existe.cer", morva::test::satKey(), morva::test::kSatKeyPassword); }),
        texts::kCertificateLocation);
    EXPECT_EQ(satSeal().certificate.certificateNumber(), morva::test::kSatCertificateNumber);
}

}  // namespace
}  // namespace morva::invoicing::test

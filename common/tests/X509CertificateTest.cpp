/*
 * Checks how X509Certificate reads a certificate and what it reports, with the SAT test
 * certificate as the main sample. Expected values come from constants, from the file's own bytes
 * or from the openssl command line, which must be installed for the tests that call it. Inputs in
 * other forms are made first, as scratch files or strings, and then loaded through fromFile,
 * fromPem, fromBase64 or fromPkcs12. The certificate number usually serves as the sign that the
 * right certificate came out.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/X509Certificate.h"
#include "common/tests/SatTestFiles.h"

namespace morva::crypto {
namespace {
using namespace test;
using namespace std::chrono;

class X509CertificateTest : public ScratchTest {};

TEST_F(X509CertificateTest, SatCertificateFields) {
    const X509Certificate certificate = X509Certificate::fromFile(satCertificate());
    EXPECT_EQ(certificate.certificateNumber(), kSatCertificateNumber);
    EXPECT_TRUE(certificate.issuerName().starts_with("/CN=AC UAT/O=SERVICIO DE ADMINISTRACION TRIBUTARIA/"))
        << certificate.issuerName();
    EXPECT_NE(certificate.subjectName().find("/x500UniqueIdentifier=EKU9003173C9 "), std::string::npos)
        << certificate.subjectName();
    // sys_days plus a time of day is a UTC time point, so the result does not depend on the time
    // zone of the machine.
    EXPECT_EQ(certificate.notBefore(), sys_days{2023y / May / 18} + 11h + 43min + 51s);
    EXPECT_EQ(certificate.notAfter(), sys_days{2027y / May / 18} + 11h + 43min + 51s);

    // `certificado` is the file's DER in Base64 on one line.
    const std::string der = readAll(satCertificate());
    EXPECT_EQ(certificate.der(), der);
    EXPECT_EQ(certificate.base64(), base64::encode(der));
    EXPECT_EQ(certificate.base64().find_first_of("\r\n"), std::string::npos);

    // The same public key text as openssl's own PEM body.
    std::string pem = mustRun("openssl x509 -inform DER -pubkey -noout -in " + quoted(satCertificate()));
    // Dropping all up to the first newline removes the BEGIN line; cutting at the END marker and
    // erasing the newlines leaves the bare Base64 body.
    pem = pem.substr(pem.find('\n') + 1);
    pem = pem.substr(0, pem.find("-----END"));
    std::erase(pem, '\n');
    EXPECT_EQ(certificate.publicKeyBase64(), pem);
}

TEST_F(X509CertificateTest, PemTextHasArmourAnd64CharacterLines) {
    const std::string pem = X509Certificate::fromFile(satCertificate()).pem();
    ASSERT_TRUE(pem.starts_with("-----BEGIN CERTIFICATE-----\n"));
    EXPECT_TRUE(pem.ends_with("\n-----END CERTIFICATE-----\n"));
    // firstLine is the offset just past the BEGIN line, so the next newline's offset less
    // firstLine is the length of the first body line without its newline.
    const std::size_t firstLine = pem.find('\n') + 1;
    EXPECT_EQ(pem.find('\n', firstLine) - firstLine, 64u);
    EXPECT_EQ(X509Certificate::fromPem(pem).certificateNumber(), kSatCertificateNumber);
}

TEST_F(X509CertificateTest, FileInDerPemOrPkcs12) {
    const fs::path pem = scratch("csd.pem");
    const fs::path bundle = scratch("csd.p12");
    mustRun("openssl x509 -inform DER -in " + quoted(satCertificate()) + " -out " + quoted(pem));
    // The export password is empty because fromPkcs12 below is given the bytes and no password;
    // -nokeys leaves the private key out of the bundle.
    mustRun("openssl pkcs12 -export -nokeys -passout pass: -in " + quoted(pem) + " -out " + quoted(bundle));
    for (const fs::path& file : {satCertificate(), pem, bundle}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(X509Certificate::fromFile(file).certificateNumber(), kSatCertificateNumber);
    }
    EXPECT_EQ(X509Certificate::fromPkcs12(readAll(bundle)).base64(),
              X509Certificate::fromFile(satCertificate()).base64());
}

TEST_F(X509CertificateTest, Base64WithLineBreaksIsAccepted) {
    const std::string body = base64::encode(readAll(satCertificate()));
    std::string wrapped;
    // substr clamps the last piece: 200 characters would give pieces of 76, 76 and 48, and the
    // last one is followed by CRLF too.
    for (std::size_t at = 0; at < body.size(); at += 76) wrapped += body.substr(at, 76) + "\r\n";
    EXPECT_EQ(X509Certificate::fromBase64(wrapped).certificateNumber(), kSatCertificateNumber);
}

TEST_F(X509CertificateTest, SerialStopsAtItsFirstZeroOctet) {
    // An ordinary certificate: serial octets 41 42 00 43.
    const fs::path key = scratch("k.pem");
    const fs::path certificate = scratch("c.pem");
    mustRun("openssl req -x509 -newkey rsa:1024 -nodes -subj /CN=Prueba -days 1 -set_serial 0x41420043 -keyout " +
            quoted(key) + " -out " + quoted(certificate));
    // 41 and 42 are the ASCII codes of A and B; the 00 octet ends the number, so the 43 after it
    // is dropped.
    EXPECT_EQ(X509Certificate::fromFile(certificate).certificateNumber(), "AB");
}

TEST_F(X509CertificateTest, FailuresNameTheCause) {
    // Only CryptoError is turned into text; another exception type leaves the lambda and fails the
    // test. A load that succeeds gives "no error", which matches none of the expected messages.
    const auto messageOf = [](auto load) -> std::string {
        try {
            load();
        } catch (const CryptoError& error) {
            return error.what();
        }
        return "no error";
    };
    const fs::path missing = scratch("no.cer");
    const fs::path junk = scratch("junk.cer");
    writeAll(junk, "esto no es un certificado");
    EXPECT_EQ(messageOf([&] { X509Certificate::fromFile(missing); }),
              "Certificate file not found (" + missing.string() + ")");
    EXPECT_EQ(messageOf([&] { X509Certificate::fromFile(junk); }),
              "Unable to read certificate from file " + junk.string() + ".");
    // Well-formed Base64 that holds no certificate gets the same message as text that is not
    // Base64 at all.
    EXPECT_EQ(messageOf([] { X509Certificate::fromBase64("TUlJ"); }), "Bad Base64 certificate encoding.");
    EXPECT_EQ(messageOf([] { X509Certificate::fromBase64("no es base64"); }), "Bad Base64 certificate encoding.");
}

}  // namespace
}  // namespace morva::crypto

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>

#include "common/Base64.h"
#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/frame/ProcessLog.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/tests/JobFile.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

using test::JobFile;

class GenerationJobTest : public test::TempFolderTest {
protected:
    std::uint8_t generate(const JobFile& job, const std::string& password = test::kSatKeyPassword) {
        job.save(jobPath());
        return library_.RunJob(GenerationJob, jobPath().string(),
                               [&](JobContext& context) { GenerateFromIniJob(context, password); });
    }
    std::filesystem::path jobPath() const { return file("job.ini"); }
    std::filesystem::path xmlPath() const { return file("cfdi.xml"); }
    JobFile invoice() const { return test::smallInvoiceJob(xmlPath()); }
    const JobResult& result() const { return library_.result(); }

    // The process log's lines, without the time stamps of entries.
    std::vector<std::string> logEntries() const {
        std::vector<std::string> entries;
        const std::string log = read(ProcessLog::path());
        for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = log.substr(start, end - start);
            entries.push_back(line.size() > 17 && line.substr(15, 2) == "  " ? line.substr(17) : line);
        }
        return entries;
    }

    // A self-signed certificate of a key that is not the SAT test key.
    std::filesystem::path otherCertificate() const {
        auto cer = file("otro.cer");
        const auto made = test::run("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=otro -days 2 -keyout " +
                                    test::quoted(file("otro.pem")) + " -outform DER -out " + test::quoted(cer));
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return cer;
    }
    // The SAT test key as an encrypted PKCS#8 PEM file.
    std::filesystem::path satKeyAsPem() const {
        auto pem = file("llave.pem");
        write(pem, "-----BEGIN ENCRYPTED PRIVATE KEY-----\n" + morva::base64::encode(read(test::satKey())) +
                       "\n-----END ENCRYPTED PRIVATE KEY-----\n");
        return pem;
    }

    Library library_{LibrarySettings{}};
};

TEST_F(GenerationJobTest, SealsAndSavesWithTheSatTestCertificate) {
    ASSERT_EQ(generate(invoice()), 0);
    EXPECT_EQ(result().LastErrorText, "");
    const std::string xml = read(xmlPath());
    EXPECT_NE(xml.find("noCertificado=\"" + test::kSatCertificateNumber + "\""), std::string::npos);
    std::smatch sello;
    ASSERT_TRUE(std::regex_search(xml, sello, std::regex("sello=\"([^\"]+)\"")));
    EXPECT_EQ(result().LastSeal, sello[1].str());
    EXPECT_EQ(result().LastOriginalString, test::satOriginalString(xmlPath(), 3));

    // The seal is the SHA-1 RSA signature of the original string's UTF-8 bytes.
    write(file("cadena.txt"), result().LastOriginalString);
    write(file("sello.bin"), morva::base64::decode(result().LastSeal).value_or(""));
    const auto publicKey = test::run("openssl x509 -inform DER -in " + test::quoted(test::satCertificate()) +
                                     " -pubkey -noout > " + test::quoted(file("pub.pem")));
    ASSERT_EQ(publicKey.exitCode, 0) << publicKey.output;
    const auto verified = test::run("openssl dgst -sha1 -verify " + test::quoted(file("pub.pem")) + " -signature " +
                                    test::quoted(file("sello.bin")) + " " + test::quoted(file("cadena.txt")));
    EXPECT_EQ(verified.output, "Verified OK\n");

    const std::vector<std::string> expected = {"---Iniciando creacion de CFD / CFDI---Fiscora V2.1 vig. 170201",
                                               "Abriendo archivo ini : " + jobPath().string(),
                                               "Abriendo Certificado : " + test::satCertificate().string(),
                                               "Abriendo Llave Privada : " + test::satKey().string(),
                                               "Iniciando creacion de CFDI",
                                               "Insertando datos generales",
                                               "Insertando datos del Emisor",
                                               "Insertando datos del Receptor",
                                               "Insertando conceptos",
                                               "Insertando impuestos",
                                               "Creando sello digital",
                                               "Exportando el XML a disco",
                                               "Exportando variables CadenaOriginal y Sello",
                                               "---FIN CFD/CFDI---"};
    EXPECT_EQ(logEntries(), expected);
    EXPECT_EQ(read(xmlPath()).find("12345678a"), std::string::npos);
    EXPECT_EQ(read(ProcessLog::path()).find("12345678a"), std::string::npos);
}

struct Failure {
    const char* what;
    std::function<void(JobFile&)> change;
    std::string password;
    std::uint8_t code;
    std::string detail;
};

TEST_F(GenerationJobTest, FailuresSetTheirCodeAndDetailAndSaveNothing) {
    const std::string password = test::kSatKeyPassword;
    const auto approval = [](const char* version, const char* number, const char* year) {
        return [=](JobFile& job) {
            job.set("Comprobante", "Version", version)
                .set("Comprobante", "NoAprobacion", number)
                .set("Comprobante", "AnoAprobacion", year);
        };
    };
    const std::vector<Failure> failures = {
        {"wrong password", [](JobFile&) {}, "12345678b", 5, test::satKey().string()},
        {"key in PEM form", [&](JobFile& job) { job.set("Parametros", "LlavePrivada", satKeyAsPem().string()); },
         password, 5, file("llave.pem").string()},
        {"certificate of another key",
         [&](JobFile& job) { job.set("Parametros", "Certificado", otherCertificate().string()); }, password, 3,
         "El Certificado y la Llave no se corresponden"},
        {"version 3.3", [](JobFile& job) { job.set("Comprobante", "Version", "3.3"); }, password, 6, ""},
        {"no certificate key", [](JobFile& job) { job.remove("Parametros", "Certificado"); }, password, 2,
         "\r\n[Parametros]\r\nCertificado= ?"},
        {"certificate file missing",
         [&](JobFile& job) { job.set("Parametros", "Certificado", file("none.cer").string()); }, password, 1,
         file("none.cer").string()},
        {"CFD 2.2 without folio",
         [](JobFile& job) {
             job.set("Comprobante", "Version", "2.2")
                 .set("Comprobante", "NoAprobacion", "1")
                 .set("Comprobante", "AnoAprobacion", "2010")
                 .remove("Comprobante", "Folio");
         },
         password, 2, "\r\n[Comprobante]\r\nFolio= ?"},
        {"issuer's address without its town",
         [](JobFile& job) { job.set("Emisor", "Pais", "Mexico").set("Emisor", "Calle", "Sur 1"); }, password, 2,
         "\r\n[Emisor]\r\nMunicipio= ?"},
        {"a further IEPS present but empty", [](JobFile& job) { job.set("Impuestos", "IEPSTrasladado2", ""); },
         password, 2, "\r\n[Impuestos]\r\nIEPSTasa2= ?"},
        // Values the schema requires, left out or empty.
        {"a transfer without its rate", [](JobFile& job) { job.remove("Impuestos", "IVATasa"); }, password, 2,
         "\r\n[Impuestos]\r\nIVATasa= ?"},
        {"receiver's address without its country", [](JobFile& job) { job.set("Receptor", "Colonia", "Centro"); },
         password, 2, "\r\n[Receptor]\r\nPais= ?"},
        {"CFDI 3.0 without the issuer's fiscal address", [](JobFile& job) { job.set("Comprobante", "Version", "3.0"); },
         password, 2, "\r\n[Emisor]\r\nPais= ?"},
        {"CFD 2.0 with an approval number that is no whole number", approval("2.0", "abc", "2010"), password, 2,
         "\r\n[Comprobante]\r\nNoAprobacion= ?"},
        {"CFD 2.2 with approval year 0", approval("2.2", "1", "0"), password, 2,
         "\r\n[Comprobante]\r\nAnoAprobacion= ?"},
        {"no concept",
         [](JobFile& job) {
             job.remove("Concepto1", "Cantidad")
                 .remove("Concepto1", "Unidad")
                 .remove("Concepto1", "Descripcion")
                 .remove("Concepto1", "ValorUnitario")
                 .remove("Concepto1", "Importe");
         },
         password, 2, "\r\n[Concepto1]\r\nCantidad= ?"},
        {"no destination: everything up to the seal runs", [](JobFile& job) { job.remove("Parametros", "XMLDestino"); },
         password, 2, "\r\n[Parametros]\r\nXMLDestino= ?"},
    };
    for (const Failure& failure : failures) {
        std::filesystem::remove(xmlPath());
        JobFile job = invoice();
        failure.change(job);
        EXPECT_EQ(generate(job, failure.password), failure.code) << failure.what;
        EXPECT_EQ(result().LastErrorText, ErrorCodeText(failure.code)) << failure.what;
        EXPECT_EQ(result().LastErrorDetail, failure.detail) << failure.what;
        EXPECT_EQ(result().LastOriginalString, "") << failure.what;
        EXPECT_EQ(result().LastSeal, "") << failure.what;
        EXPECT_FALSE(std::filesystem::exists(xmlPath())) << failure.what;
    }
    EXPECT_EQ(logEntries().back(), "XMLDestino= ?");
}

TEST_F(GenerationJobTest, ValuesThatAreNotXmlOrNotOfTheirSchemaTypeAreRefused) {
    struct Refusal {
        const char* section;
        const char* key;
        std::string value;
    };
    const std::vector<Refusal> refusals = {
        {"Emisor", "Nombre", "ESCUELA\x01KEMPER"},
        {"Receptor", "Nombre", "tab\tes texto, \x1F no"},
        {"Comprobante", "SubTotal", "abc"},
        {"Comprobante", "Total", "1,160.00"},
        {"Concepto1", "Cantidad", "NaN"},
        {"Concepto1", "Importe", "1e2"},
        {"Comprobante", "Fecha", "2017-02-30T10:00:00"},
        {"Comprobante", "Fecha", "01/02/2017"},
        {"Concepto1", "AduanaFecha", "2016-05-10T00:00:00"},
        {"Impuestos", "IVATasa", "16%"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(std::string(refusal.key) + "=" + refusal.value);
        std::filesystem::remove(xmlPath());
        JobFile job = invoice();
        if (std::string(refusal.key) == "AduanaFecha") job.set("Concepto1", "AduanaNumero", "10 47 3807 6000001");
        job.set(refusal.section, refusal.key, refusal.value);
        EXPECT_EQ(generate(job), 2);
        EXPECT_EQ(result().LastErrorDetail, "\r\n[" + std::string(refusal.section) + "]\r\n" + refusal.key + "= ?");
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
    // What the schema types allow passes as written: no stricter rule.
    JobFile lenient = invoice();
    lenient.set("Concepto1", "Cantidad", "+.5")
        .set("Comprobante", "Fecha", "2017-02-01T10:00:00.25-06:00")
        .set("Impuestos", "IVATasa", " 16 ")
        .set("Receptor", "Nombre", "Tab\tsí");
    ASSERT_EQ(generate(lenient), 0) << result().LastErrorDetail;
    EXPECT_NE(read(xmlPath()).find("cantidad=\"+.5\""), std::string::npos);
}

TEST_F(GenerationJobTest, Utf8JobFileWithBytesThatAreNotUtf8IsRefused) {
    LibrarySettings settings;
    settings.textEncoding = morva::IniFile::Encoding::Utf8;
    Library utf8{settings};
    for (const std::string& name :
         {std::string("ESCUELA \xF1"), std::string("ESCUELA \xEF\xBF\xBE"), std::string("ESCUELA \xC3\xB1")}) {
        std::filesystem::remove(xmlPath());
        invoice().set("Receptor", "Nombre", "Publico").save(jobPath());
        std::string bytes = read(jobPath());
        bytes.replace(bytes.find("ESCUELA KEMPER URGATE"), 21, name);
        write(jobPath(), bytes);
        const bool valid = name.ends_with("\xB1");
        EXPECT_EQ(utf8.RunJob(GenerationJob, jobPath().string(),
                              [](JobContext& context) { GenerateFromIniJob(context, test::kSatKeyPassword); }),
                  valid ? 0 : 2);
        EXPECT_EQ(std::string(utf8.ErrorDetail()), valid ? "" : "\r\n[Emisor]\r\nNombre= ?");
        EXPECT_EQ(std::filesystem::exists(xmlPath()), valid);
    }
}

TEST_F(GenerationJobTest, AnUnreadableCertificateIsAnUnexpectedFailure) {
    write(file("basura.cer"), "no es un certificado");
    EXPECT_EQ(generate(invoice().set("Parametros", "Certificado", file("basura.cer").string())), 7);
    EXPECT_EQ(result().LastErrorText, "");
    EXPECT_EQ(result().LastErrorDetail, "");
}

TEST_F(GenerationJobTest, KeyPasswordTestOpensOnlyEncryptedDerKeys) {
    const auto opens = [](const std::filesystem::path& key, const std::string& password) {
        return TestPrivateKeyPassword(key.string(), password, morva::IniFile::Encoding::Cp1252);
    };
    EXPECT_TRUE(opens(test::satKey(), test::kSatKeyPassword));
    EXPECT_FALSE(opens(test::satKey(), "12345678A"));
    EXPECT_FALSE(opens(satKeyAsPem(), test::kSatKeyPassword));
    EXPECT_FALSE(opens(file("none.key"), test::kSatKeyPassword));
    EXPECT_FALSE(opens("", test::kSatKeyPassword));
    EXPECT_FALSE(opens(test::satCertificate(), ""));
}

TEST_F(GenerationJobTest, KeyPasswordIsTriedAsTheCallersBytesAndAsUtf8) {
    const auto plain = test::run("openssl pkcs8 -inform DER -in " + test::quoted(test::satKey()) +
                                 " -passin pass:" + test::kSatKeyPassword + " -out " + test::quoted(file("llave.pem")));
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const std::string cp1252 =
                          "contrase\xF1"
                          "a",
                      utf8 =
                          "contrase\xC3\xB1"
                          "a";
    for (const auto& [name, bytes] : {std::pair{"cp1252.key", cp1252}, std::pair{"utf8.key", utf8}}) {
        write(file("clave"), bytes);
        const auto made = test::run("openssl pkcs8 -topk8 -v2 des3 -outform DER -in " +
                                    test::quoted(file("llave.pem")) + " -passout file:" + test::quoted(file("clave")) +
                                    " -out " + test::quoted(file(name)));
        ASSERT_EQ(made.exitCode, 0) << made.output;
        SCOPED_TRACE(name);
        EXPECT_TRUE(TestPrivateKeyPassword(file(name).string(), cp1252, morva::IniFile::Encoding::Cp1252));
        EXPECT_FALSE(TestPrivateKeyPassword(file(name).string(), "contrasena", morva::IniFile::Encoding::Cp1252));
    }
    EXPECT_TRUE(TestPrivateKeyPassword(file("utf8.key").string(), utf8, morva::IniFile::Encoding::Utf8));
    EXPECT_FALSE(TestPrivateKeyPassword(file("utf8.key").string(), cp1252, morva::IniFile::Encoding::Utf8));
}

// What the job writes into the document from its sections.
class GeneratedDocumentTest : public GenerationJobTest {
protected:
    std::unique_ptr<TCFD> generated(const JobFile& job) {
        EXPECT_EQ(generate(job), 0) << result().LastErrorText << result().LastErrorDetail;
        auto document = std::make_unique<TCFD>(KindCFDI32);
        EXPECT_TRUE(document->LoadFromFile(xmlPath()));
        return document;
    }
};

TEST_F(GeneratedDocumentTest, SeriesOfConceptsCustomsDataAndTaxes) {
    JobFile job = invoice();
    job.section("Concepto1", {"AduanaNumero=10 47 3807 6000001", "AduanaFecha=2016-05-10",
                              "AduanaNumero1=10 47 3807 6000002", "AduanaFecha1=2016-05-11", "Aduana1=Veracruz",
                              "AduanaNumero2=10 47 3807 6000003", "AduanaFecha2=2016-05-12"});
    job.section("Concepto3", {"Cantidad=2", "Unidad=kg", "Descripcion=Sin concepto 2", "ValorUnitario=1", "Importe=2"});
    job.section("Concepto4", {});  // a header without keys ends nothing further: it counts as absent
    job.section("Impuestos", {"IEPSTrasladado=3.00", "IEPSTasa=8.00", "IEPSTasa2=26.5", "IEPSTrasladado2=5.00",
                              "ISRRetenido=1.00", "IVARetenido=2.00"});
    const auto document = generated(job);
    TXMLNode root = document->Comprobante();
    const TXMLCollection concepts = root.child("Conceptos").items();
    ASSERT_EQ(concepts.count(), 1);
    const TXMLCollection customs = concepts.item(0).list("InformacionAduanera");
    ASSERT_EQ(customs.count(), 3);
    EXPECT_EQ(customs.item(1).attribute("aduana"), "Veracruz");
    EXPECT_EQ(customs.item(2).attribute("numero"), "10 47 3807 6000003");
    const TXMLCollection withheld = root.child("Impuestos").child("Retenciones").items();
    ASSERT_EQ(withheld.count(), 2);
    EXPECT_EQ(withheld.item(0).attribute("impuesto"), "IVA");  // IVA before ISR
    const TXMLCollection transferred = root.child("Impuestos").child("Traslados").items();
    ASSERT_EQ(transferred.count(), 3);
    EXPECT_EQ(transferred.item(2).attribute("tasa"), "26.5");
    EXPECT_EQ(transferred.item(2).attribute("impuesto"), "IEPS");
}

TEST_F(GeneratedDocumentTest, EmptyValuesLeaveNoAttributesAndNoEmptyAddress) {
    const std::string xml = [&] {
        generated(invoice().set("Comprobante", "Descuento", "").set("Receptor", "Calle", ""));
        return read(xmlPath());
    }();
    EXPECT_EQ(xml.find("=\"\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("Domicilio"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("noAprobacion"), std::string::npos);  // not read for a CFDI

    const auto withAddress = generated(
        invoice().set("Receptor", "Colonia", "Centro").set("Receptor", "Pais", "México"));
    EXPECT_EQ(withAddress->Comprobante().child("Receptor").child("Domicilio").attribute("colonia"), "Centro");
}

TEST_F(GeneratedDocumentTest, ApprovalNumbersAndTheDefaultDate) {
    JobFile job = invoice()
                      .set("Comprobante", "Version", "2.0")
                      .set("Comprobante", "NoAprobacion", "0012")
                      .set("Comprobante", "AnoAprobacion", "2010")
                      .set("Comprobante", "Fecha", "");
    job.section("Emisor",
                {"Pais=México", "Calle=Reforma 1", "Municipio=Puebla", "Estado=Puebla", "CodigoPostal=72000"});
    job.set("Concepto1", "Unidad", "");
    const auto before = std::chrono::system_clock::now();
    const auto document = generated(job);
    const auto after = std::chrono::system_clock::now();
    TXMLNode root = document->Comprobante();
    EXPECT_EQ(root.attribute("version"), "2.0");
    EXPECT_EQ(root.attribute("noAprobacion"), "12");
    EXPECT_EQ(root.attribute("anoAprobacion"), "2010");

    std::tm parts{};
    const std::string date = root.attribute("fecha").value_or("");
    ASSERT_TRUE(strptime(date.c_str(), "%Y-%m-%dT%H:%M:%S", &parts)) << date;
    parts.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&parts));
    EXPECT_GE(written, before - std::chrono::milliseconds(172800) - std::chrono::seconds(1));
    EXPECT_LE(written, after - std::chrono::milliseconds(172800));
    EXPECT_EQ(result().LastOriginalString, test::satOriginalString(xmlPath(), KindCFD20));
}

}  // namespace
}  // namespace fiscora

/*
 * Runs whole jobs as a caller would: a job file goes in, and an exit code, texts, the saved
 * invoice and the log come out. Each test prepares the fakes, writes the job file, calls run() and
 * then compares the outcome with the files on disk and the requests the servers recorded. Stamping
 * tries the backup only after the main provider fails without giving a stamp, while cancellation
 * and balance involve both. Once a stamp has been issued, the tests require that it is saved or at
 * least reported by its UUID.
 */
#include <gtest/gtest.h>

#include "common/Digest.h"
#include "common/IniFile.h"
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/tests/ProviderFixture.h"
#include "fiscal_library/tests/SatFiles.h"

namespace fiscora {
namespace {

using namespace fiscora::test;
namespace fs = std::filesystem;

// Holds copies of the library's results, because the Library object that produced them ends with
// run().
struct Outcome {
    int code;
    std::string text, detail, originalString, seal;
};

// The default namespace declared on Pedido is part of what must survive, since the stamping test
// compares this text exactly.
const std::string Addenda = "<cfdi:Addenda><Pedido xmlns=\"urn:cliente\" numero=\"77\"/></cfdi:Addenda>";

class ProviderJobsTest : public ProviderTest {
protected:
    void SetUp() override {
        ProviderTest::SetUp();
        invoicePath = file("factura.xml");
        jobPath = file("trabajo.ini");
        write(invoicePath, Invoice());
    }

    // A job file for the test service and the test issuer, with extra lines.
    void writeJob(const std::string& parametros = "", const std::string& ecodexKeys = "") {
        // parametros lands at the end of its section and ecodexKeys at the end of the file. Each
        // added line must end in CRLF; otherwise the "[Ecodex]" header would be glued to the last
        // parameter.
        write(jobPath, "[Parametros]\r\nXMLDestino=" + invoicePath.string() + "\r\nPAC=Ecodex\r\nMensajes=OFF\r\n" +
                           parametros + "[Ecodex]\r\nServicio=Prueba\r\nRFC=AAA010101AAA\r\nTransaccionID=1001\r\n" +
                           ecodexKeys);
    }

    Outcome run(const JobDescription& job, void (*body)(JobContext&)) {
        // A new Library for each run takes the settings as they are now, so a test can change them
        // between runs and no text from an earlier job is left over.
        Library library{settings};
        const int code = library.RunJob(job, jobPath.string(), body);
        return {code, library.ErrorText(), library.ErrorDetail(), library.OriginalString(), library.Seal()};
    }

    // Gives the cancellation job the folio plus the certificate, key and password with which the
    // backup's request is signed. Leaving some of them out is how other tests make the backup fail
    // before it sends anything.
    std::string cancelKeys(const std::string& uuid) const {
        return "UUID=" + uuid + "\r\nCertificado=" + satCertificate().string() +
               "\r\nLlavePrivada=" + satKey().string() + "\r\nClaveLlave=" + kSatKeyPassword + "\r\n";
    }

    fs::path invoicePath, jobPath;
};

TEST_F(ProviderJobsTest, MainProviderStampsWithTokenAndKeepsTheStampsTexts) {
    writeJob();
    const Outcome outcome = run(StampJob, RunStampJob);
    ASSERT_EQ(outcome.code, 0) << outcome.detail;
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(outcome.detail, "");

    const auto seen = ecodex.service.seen();
    // A stamp takes two requests in this order: one for a token and one with the document, which
    // carries a value derived from that token.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/ServicioSeguridad.svc");
    EXPECT_EQ(seen[0].soapAction, "\"" + TestNamespace + "/Seguridad/ObtenerToken\"");
    EXPECT_EQ(RequestValue(seen[0].body, "TransaccionID"), "1001");
    EXPECT_EQ(seen[1].path, "/ServicioTimbrado.svc");
    EXPECT_EQ(seen[1].soapAction, "\"" + TestNamespace + "/Timbrado/TimbraXML\"");
    EXPECT_EQ(seen[1].contentType, "text/xml;charset=utf-8");
    EXPECT_EQ(seen[1].version, "HTTP/1.0");
    // The token is not sent as received: it is the lowercase hex SHA-1 of the integrator id, a "|"
    // and the provider's token.
    EXPECT_EQ(RequestValue(seen[1].body, "Token"),
              morva::crypto::digestHex(morva::crypto::DigestAlgorithm::Sha1, TestIntegratorId + "|" + ProviderToken,
                                       morva::crypto::HexCase::Lower));
    EXPECT_TRUE(backup.service.seen().empty());

    EXPECT_NE(read(invoicePath).find("tfd:TimbreFiscalDigital"), std::string::npos);
    // The fields are version, UUID, stamp date, the invoice's own seal and the SAT certificate
    // number, separated by "|" with a double bar at each end.
    EXPECT_EQ(outcome.originalString, "||1.0|" + StampUuid + "|" + StampDate + "|SELLO-CFD==|20001000000100005761||");
    EXPECT_EQ(outcome.seal, SatSeal);
    EXPECT_NE(logText().find("Exportando resultados: XML, Cadena del timbre y SelloSAT"), std::string::npos);
}

TEST_F(ProviderJobsTest, BackupProviderStampsWhenTheMainOneFails) {
    ecodex.stampFault = "Emisor sin folios";
    writeJob();
    const Outcome outcome = run(StampJob, RunStampJob);
    ASSERT_EQ(outcome.code, 0) << outcome.detail;
    // A successful fallback leaves no error in the outcome. The main provider's failure can be
    // found only in the log.
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(outcome.detail, "");
    EXPECT_NE(logText().find("Error de Timbrado con Ecodex >>Emisor sin folios"), std::string::npos);
    const auto seen = backup.service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/timbre/timbrar.aspx");
    EXPECT_EQ(seen[0].query.at("rfc"), "AAA010101AAA");
    EXPECT_EQ(seen[0].query.at("pwd"), "T3P");
    EXPECT_EQ(seen[0].contentType, "text/xml;charset=utf8");
    EXPECT_NE(read(invoicePath).find("TimbreFiscalDigital"), std::string::npos);
    EXPECT_EQ(outcome.originalString, "||1.0|" + StampUuid + "|" + StampDate + "|SELLO-CFD==|20001000000100005761||");
    EXPECT_EQ(outcome.seal, SatSeal);
}

TEST_F(ProviderJobsTest, BackupProviderAnsweringAWholeStampedCfdiGivesItsStamp) {
    ecodex.stampFault = "Emisor sin folios";
    backup.stampReply = StampedDocument(Invoice());
    writeJob();
    const Outcome outcome = run(StampJob, RunStampJob);
    ASSERT_EQ(outcome.code, 0) << outcome.detail;
    EXPECT_EQ(outcome.detail, "");
    const std::string saved = read(invoicePath);
    EXPECT_NE(saved.find("UUID=\"" + StampUuid + "\""), std::string::npos) << saved;
    // Equal first and last positions mean there is just one. The reply is a complete invoice that
    // already has its Complemento, so adding it whole to the original would duplicate both
    // elements.
    EXPECT_EQ(saved.find("<tfd:TimbreFiscalDigital"), saved.rfind("<tfd:TimbreFiscalDigital"));
    EXPECT_EQ(saved.find("<cfdi:Complemento>"), saved.rfind("<cfdi:Complemento>"));
    EXPECT_EQ(outcome.originalString, "||1.0|" + StampUuid + "|" + StampDate + "|SELLO-CFD==|20001000000100005761||");
    EXPECT_EQ(outcome.seal, SatSeal);
}

TEST_F(ProviderJobsTest, StampBesideAnUnexpectedElementIsOnDiskWhateverTheCode) {
    // The element's local name begins like the stamp's, so a search by that prefix could take it
    // for the stamp.
    const std::string extra = "<otro:TimbreFiscalDigitalAdicional xmlns:otro=\"urn:otro\" valor=\"1\"/>";
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "respaldo" : "principal");
        // The previous pass leaves a stamped file behind, so each pass starts again from the plain
        // invoice.
        write(invoicePath, Invoice());
        std::string stamped = StampedDocument(Invoice());
        stamped.insert(stamped.rfind("</cfdi:Complemento>"), extra);
        if (fallback) {
            ecodex.stampFault = "Servicio no disponible";
            backup.stampReply = stamped;
        } else {
            ecodex.service.on("/ServicioTimbrado.svc", [&](const SeenRequest&) {
                return "<TimbraXMLResponse><DatosXML>" + XMLEncode(stamped) + "</DatosXML></TimbraXMLResponse>";
            });
        }
        writeJob();
        const Outcome outcome = run(StampJob, RunStampJob);
        const std::string saved = read(invoicePath);
        EXPECT_NE(saved.find("UUID=\"" + StampUuid + "\""), std::string::npos) << outcome.code << outcome.detail;
        // Either result is accepted as long as nothing is lost: success must give the SAT seal,
        // and an error must name the UUID. The saved file has the stamp in both cases.
        if (outcome.code == 0) EXPECT_EQ(outcome.seal, SatSeal);
        else EXPECT_NE(outcome.detail.find(StampUuid), std::string::npos) << outcome.detail;
    }
}

TEST_F(ProviderJobsTest, BothProvidersFailingGiveCodeSevenWithBothAnswers) {
    ecodex.stampFault = "Emisor sin folios";
    backup.stampReply = "<html>RFC no registrado</html>";
    writeJob();
    const std::string before = read(invoicePath);
    const Outcome outcome = run(StampJob, RunStampJob);
    EXPECT_EQ(outcome.code, 7);
    EXPECT_EQ(outcome.text, "Error General");
    // Each provider's answer is labelled and ends in its own CRLF, the main one first. With no
    // stamp obtained, the invoice keeps its bytes exactly.
    EXPECT_EQ(outcome.detail, "Ecodex: Emisor sin folios\r\nPAC de Respaldo: <html>RFC no registrado</html>\r\n");
    EXPECT_EQ(read(invoicePath), before);
}

TEST_F(ProviderJobsTest, AddendaIsNeverSentAndComesBackAfterEitherProvider) {
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "respaldo" : "principal");
        ecodex.stampFault = fallback ? "Servicio no disponible" : "";
        // The first pass saves a stamped invoice, so the file is written afresh with its addenda
        // before the second.
        write(invoicePath, Invoice("Producto", Addenda));
        writeJob();
        ASSERT_EQ(run(StampJob, RunStampJob).code, 0);

        // The servers keep the requests of both passes, so back() picks the latest. The main
        // provider gets the invoice as a value inside an envelope, and the backup gets it as the
        // body itself.
        const std::string sent = fallback ? backup.service.seen().back().body
                                          : RequestValue(ecodex.service.seen().back().body, "DatosXML");
        EXPECT_NE(sent.find("cfdi:Conceptos"), std::string::npos);
        EXPECT_EQ(sent.find("Addenda"), std::string::npos);
        const std::string saved = read(invoicePath);
        EXPECT_NE(saved.find("tfd:TimbreFiscalDigital"), std::string::npos);
        // The stamp's Complemento has to come before the addenda, so the addenda is put back
        // behind it rather than left where it was.
        EXPECT_NE(saved.find("</cfdi:Complemento><cfdi:Addenda><Pedido xmlns=\"urn:cliente\" numero=\"77\"/>"
                             "</cfdi:Addenda></cfdi:Comprobante>"),
                  std::string::npos)
            << saved;
    }
}

TEST_F(ProviderJobsTest, StampedReplyThatDoesNotLoadIsSavedAsReceived) {
    // The closing tag of Comprobante is left out, so the reply contains a stamp but is not
    // well-formed XML.
    const std::string broken =
        "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\">"
        "<cfdi:Complemento>" +
        StampElement("SELLO-CFD==") + "</cfdi:Complemento>";
    ecodex.service.on("/ServicioTimbrado.svc", [&](const SeenRequest&) {
        return "<TimbraXMLResponse><DatosXML>" + XMLEncode(broken) + "</DatosXML></TimbraXMLResponse>";
    });
    writeJob();
    const Outcome outcome = run(StampJob, RunStampJob);
    EXPECT_EQ(outcome.code, 7);
    EXPECT_NE(outcome.detail.find(invoicePath.string()), std::string::npos);
    // The stamp already exists at the provider, so the reply is saved byte for byte even though it
    // cannot be loaded. The code is still 7, and the detail tells where the text is.
    EXPECT_EQ(read(invoicePath), broken);
    EXPECT_TRUE(backup.service.seen().empty()) << "a stamped document is never sent for a second stamp";
}

TEST_F(ProviderJobsTest, StampThatCannotBeSavedIsReportedWithItsUuid) {
    // The file turns into a folder while the provider stamps it.
    ecodex.service.on("/ServicioTimbrado.svc", [&](const SeenRequest& request) {
        // The handler runs after the job has read the invoice and while it waits for the answer. A
        // folder with that name then makes the final save fail, whatever user runs the test.
        fs::remove(invoicePath);
        fs::create_directory(invoicePath);
        const std::string stamped = StampedDocument(RequestValue(request.body, "DatosXML"));
        return "<TimbraXMLResponse><DatosXML>" + XMLEncode(stamped) + "</DatosXML></TimbraXMLResponse>";
    });
    writeJob();
    const Outcome outcome = run(StampJob, RunStampJob);
    EXPECT_EQ(outcome.code, 7);
    // The UUID in the message is the caller's only link to a stamp that exists but is not on disk.
    // A second stamp from the backup would not fix that, so none is requested.
    EXPECT_EQ(outcome.detail,
              "No se pudo grabar el CFDI timbrado en " + invoicePath.string() + " ; UUID : " + StampUuid);
    EXPECT_TRUE(backup.service.seen().empty());
}

TEST_F(ProviderJobsTest, OtherProviderIsRefusedForStampingAndSkippedForTheOtherJobs) {
    write(jobPath, "[Parametros]\r\nXMLDestino=" + invoicePath.string() +
                       "\r\nPAC=Finkok\r\n[Ecodex]\r\nServicio=Prueba\r\nRFC=AAA010101AAA\r\nTransaccionID=1\r\n"
                       "UUID=" +
                       StampUuid + "\r\n");
    const Outcome stamp = run(StampJob, RunStampJob);
    EXPECT_EQ(stamp.code, 7);
    EXPECT_EQ(stamp.detail, "Esta libreria no timbra con el PAC Finkok");
    const Outcome cancel = run(CancelJob, RunCancelJob);
    // Cancelling also returns 7 but leaves the text empty, whereas stamping explains the refusal
    // in the detail. Neither job contacts a server.
    EXPECT_EQ(cancel.code, 7);
    EXPECT_EQ(cancel.text, "");
    EXPECT_TRUE(ecodex.service.seen().empty());
    EXPECT_TRUE(backup.service.seen().empty());
}

TEST_F(ProviderJobsTest, CancellationAtBothProvidersWritesTheReceiptAndPostsAVerifiableRequest) {
    // Lower case on purpose: the receipt's file name below must keep the job's spelling, although
    // the signed request carries the UUID in upper case.
    const std::string uuid = "6a1b2c3d-0000-4000-8000-00000000abcd";
    writeJob("", cancelKeys(uuid));
    const Outcome outcome = run(CancelJob, RunCancelJob);
    ASSERT_EQ(outcome.code, 0) << outcome.detail;

    const auto sent = backup.service.seen();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/cancela/cancelar.aspx");
    EXPECT_EQ(sent[0].contentType, "text/xml; charset=UTF-8");
    EXPECT_EQ(sent[0].query.at("pwd"), "T3P");
    const std::string receiptReply = "<Acuse xmlns=\"http://cancelacfd.sat.gob.mx\"><Folios><UUID>" + StampUuid +
                                     "</UUID><EstatusUUID>201</EstatusUUID></Folios></Acuse>\r\n";
    EXPECT_EQ(outcome.detail, "Ecodex: Cancelado\r\nPAC de Respaldo: " + receiptReply);
    // A successful cancellation still reports both answers, in the text as well as in the detail,
    // unlike a successful stamp, which leaves both empty.
    EXPECT_EQ(outcome.text, outcome.detail);
    EXPECT_EQ(read(fs::path(settings.providers.ReceiptFolder) / ("Acuse de Cancelacion " + uuid + ".xml")),
              receiptReply);

    // An outside tool checks the signature, so a mistake shared by the signing code and its own
    // checks would show. openssl and xmlsec1 must be installed, or the test fails.
    const fs::path request = file("solicitud.xml"), certificate = file("cert.pem");
    write(request, sent[0].body);
    // The certificate file is DER and the xmlsec1 option used below reads PEM, so it is converted
    // first. Single quotes keep paths with spaces as one argument.
    ASSERT_EQ(std::system(("openssl x509 -inform DER -in '" + satCertificate().string() + "' -out '" +
                           certificate.string() + "'")
                              .c_str()),
              0);
    EXPECT_EQ(std::system(("xmlsec1 --verify --enabled-key-data key-name --pubkey-cert-pem '" + certificate.string() +
                           "' '" + request.string() + "' >/dev/null 2>&1")
                              .c_str()),
              0)
        << sent[0].body;
}

TEST_F(ProviderJobsTest, CancellationRefusesAUuidThatIsNotAFolio) {
    // In order: a path, a last group one digit short, an underscore in place of a hyphen, and a G,
    // which is not a hex digit. The UUID becomes part of the receipt's file name, so "../../x"
    // could otherwise lead outside the receipt folder.
    for (const std::string uuid : {"../../x", "6A1B2C3D-0000-4000-8000-00000000ABC",
                                   "6A1B2C3D_0000-4000-8000-00000000ABCD", "6A1B2C3D-0000-4000-8000-00000000ABCG"}) {
        SCOPED_TRACE(uuid);
        writeJob("", cancelKeys(uuid));
        const Outcome outcome = run(CancelJob, RunCancelJob);
        EXPECT_EQ(outcome.code, 7);
        EXPECT_EQ(outcome.detail, "El UUID no es valido : " + uuid);
    }
    EXPECT_TRUE(ecodex.service.seen().empty());
    EXPECT_TRUE(backup.service.seen().empty());
    // No receipt may be left behind either. The check is valid because the fixture creates this
    // folder empty.
    EXPECT_TRUE(fs::is_empty(settings.providers.ReceiptFolder));
}

TEST_F(ProviderJobsTest, CancellationSucceedsWhenEitherProviderCancels) {
    // The main provider cancels; the backup cannot even try without a certificate or
    // a key: the invoice is cancelled (code 0) and both texts say why the backup did not try.
    for (const auto& [keys, backupText] :
         {std::pair{"UUID=" + StampUuid + "\r\n", "Error al cargar el certificado"},
          std::pair{"UUID=" + StampUuid + "\r\nCertificado=" + satCertificate().string() + "\r\n",
                    "Error al cargar la llave privada"}}) {
        writeJob("", keys);
        const Outcome outcome = run(CancelJob, RunCancelJob);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.text, std::string("Ecodex: Cancelado\r\nPAC de Respaldo: ") + backupText);
        EXPECT_EQ(outcome.detail, outcome.text);
    }
    // The certificate and the key are loaded before the request is sent, so neither failed attempt
    // reached the backup.
    EXPECT_TRUE(backup.service.seen().empty());

    // The main provider answers another status; the backup cancels.
    ecodex.service.on("/ServicioCancelacion.svc", [](const SeenRequest&) {
        // Lowercase "cancelado" does not count as a cancellation, so the main provider fails here.
        // The handler stays in place and serves the last part of the test too.
        return std::string("<RespuestaCancelaMultiple><Estatus>cancelado</Estatus></RespuestaCancelaMultiple>");
    });
    writeJob("", cancelKeys(StampUuid));
    Outcome outcome = run(CancelJob, RunCancelJob);
    EXPECT_EQ(outcome.code, 0);
    // "Ecodex: cancelado" with its CRLF takes 19 characters and "PAC de Resp" takes 11, which
    // makes 30. The rest is the backup's receipt.
    EXPECT_EQ(outcome.detail.substr(0, 30), "Ecodex: cancelado\r\nPAC de Resp");

    // Neither: the missing certificate is the error.
    writeJob("", "UUID=" + StampUuid + "\r\n");
    outcome = run(CancelJob, RunCancelJob);
    EXPECT_EQ(outcome.code, 7);
    // With no success the text is the general error and only the detail lists the answers. When
    // one provider cancels, both strings are equal.
    EXPECT_EQ(outcome.text, "Error General");
    EXPECT_EQ(outcome.detail, "Ecodex: cancelado\r\nPAC de Respaldo: Error al cargar el certificado");
}

TEST_F(ProviderJobsTest, BalanceReplacesTheSaldoSectionWithBothProvidersAnswers) {
    writeJob();
    // Old entries with a key that will be written again and one that will not: the first must be
    // overwritten and the second must disappear.
    write(jobPath, read(jobPath) + "[Saldo]\r\nDatos=viejo\r\nViejo=1\r\n");
    ASSERT_EQ(run(BalanceJob, RunBalanceJob).code, 0);
    const morva::IniFile job(jobPath);
    // The exact list proves that the section was replaced rather than merged, since "Viejo" is
    // gone. Spaces in names and values are stored as underscores.
    EXPECT_EQ(job.keys("Saldo"),
              (std::vector<std::string>{"Datos", "Vigencia", "Timbres_Asignados", "Timbres_Usados",
                                        "Timbres_Disponibles", "Timbres_Disponibles_(PAC_de_Respaldo)"}));
    EXPECT_EQ(job.readString("Saldo", "Datos"), "OK");
    EXPECT_EQ(job.readString("Saldo", "Vigencia"), "01/01/2026_00:00:00_al_31/12/2026");
    EXPECT_EQ(job.readString("Saldo", "Timbres_Asignados"), "100");
    // Derived from the other two: 100 assigned minus 40 available.
    EXPECT_EQ(job.readString("Saldo", "Timbres_Usados"), "60");
    EXPECT_EQ(job.readString("Saldo", "Timbres_Disponibles"), "40");
    EXPECT_EQ(job.readString("Saldo", "Timbres_Disponibles_(PAC_de_Respaldo)"), "250");
    const auto balance = backup.service.seen();
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_NE(balance[0].body.find("<tns:empresa>AAA010101AAA</tns:empresa><tns:pwd>T3P</tns:pwd>"), std::string::npos);
}

TEST_F(ProviderJobsTest, BalanceUsesTheChosenServiceAndSucceedsEvenUnanswered) {
    // Production: its own address and integrator id; the test ones lead nowhere.
    settings.providers.EcodexTestURL = settings.providers.BackupTestURL = "https://127.0.0.1:1";
    settings.providers.EcodexTestIntegratorId = "ffffffff-ffff-4fff-8fff-ffffffffffff";
    // The provider and service names are in lower case and must still be recognized. Success with
    // these settings shows that the production address was used.
    write(jobPath, "[Parametros]\r\nPAC=ecodex\r\n[Ecodex]\r\nServicio=produccion\r\nRFC=XYZ010101AB1\r\n");
    ASSERT_EQ(run(BalanceJob, RunBalanceJob).code, 0);
    EXPECT_EQ(morva::IniFile(jobPath).readString("Saldo", "Datos"), "OK");
    // For a production tax id the password is derived: characters 3 to 5 of XYZ010101AB1, then the
    // suffix.
    EXPECT_EQ(backup.service.seen().at(0).body.find("<tns:pwd>Z01sufx</tns:pwd>") != std::string::npos, true);

    write(jobPath, "[Parametros]\r\nPAC=ecodex\r\n[Ecodex]\r\nServicio=Prueba\r\nRFC=AAA010101AAA\r\n");
    // An unanswered balance is still code 0, and the connection errors are written to the section
    // where the balance would be. Callers have to look at Datos to tell the two apart.
    ASSERT_EQ(run(BalanceJob, RunBalanceJob).code, 0);
    const morva::IniFile job(jobPath);
    EXPECT_TRUE(job.readString("Saldo", "Datos").starts_with("Error_de_Conexion:")) << job.readString("Saldo", "Datos");
    const std::string text = read(jobPath);
    // The backup's error is on the line after Datos, read from the raw text: the search finds the
    // end of the Datos line and + 2 skips its CRLF. "Error_de_Conexion:" has 18 characters.
    const std::size_t backupLine = text.find("\r\n", text.find("Datos=")) + 2;
    EXPECT_EQ(text.compare(backupLine, 18, "Error_de_Conexion:"), 0) << text;
}

TEST_F(ProviderJobsTest, ReceiptAndRetrievedDocumentKeepTheProvidersUtf8) {
    const std::string document = "<cfdi:Comprobante descripcion=\"Cancelación ñ\"/>";
    ecodex.service.on("/ServicioRepositorio.svc", [&](const SeenRequest&) {
        return "<ObtenerComprobanteResponse><DatosXML>&lt;cfdi:Comprobante descripcion=\"Cancelación ñ\"/&gt;"
               "</DatosXML></ObtenerComprobanteResponse>";
    });
    const fs::path received = file("recibido.xml");
    writeJob("", "UUID=" + StampUuid + "\r\n");
    // Swaps in a new [Parametros] section that sends the result to another file and keeps [Ecodex]
    // as written. The old content is read while the argument is built, before write() replaces the
    // file.
    write(jobPath, "[Parametros]\r\nXMLDestino=" + received.string() + "\r\nPAC=ECODEX\r\n" +
                       read(jobPath).substr(read(jobPath).find("[Ecodex]")));

    ASSERT_EQ(run(ReceiptJob, RunReceiptJob).code, 0);
    // Both jobs save to the same destination, so the receipt must be checked before the next run
    // overwrites it.
    EXPECT_NE(read(received).find("<Nota>Cancelación ñ</Nota></Acuse>\r\n"), std::string::npos) << read(received);
    EXPECT_NE(logText().find("Recuperacion exitoso, se va a grabar en \"" + received.string() + "\""),
              std::string::npos);

    ASSERT_EQ(run(RetrieveJob, RunRetrieveJob).code, 0);
    // The content is unescaped, its UTF-8 bytes are kept and a CRLF is added at the end.
    EXPECT_EQ(read(received), document + "\r\n");
    const auto seen = ecodex.service.seen();
    // The job's TransaccionID goes out as the original transaction to look up, while the request
    // itself carries a different number.
    EXPECT_EQ(RequestValue(seen.back().body, "TransaccionOriginal"), "1001");
    EXPECT_EQ(RequestValue(seen.back().body, "TransaccionID"), "690504");
}

}  // namespace
}  // namespace fiscora

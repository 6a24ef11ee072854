/*
 * Checks the two provider clients at the level of single calls: how replies become messages, how
 * requests are built, and when a call must fail without reaching a server. The first tests feed
 * text straight to the parsing and building functions. The later ones use the fixture's fake
 * servers and then inspect the recorded requests, where an empty record proves that the refusal
 * was local. A main provider operation sends two requests, with its own envelope as the second, so
 * its positions in the record are odd.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

#include "common/PrivateKey.h"
#include "common/X509Certificate.h"
#include "common/XmlDocument.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/providers/CancelaSAT.h"
#include "fiscal_library/providers/ComercioDigital.h"
#include "fiscal_library/providers/Ecodex.h"
#include "fiscal_library/tests/ProviderFixture.h"
#include "fiscal_library/tests/SatFiles.h"

namespace fiscora {
namespace {

using namespace fiscora::test;
namespace fs = std::filesystem;

TEST(EcodexRepliesTest, ParseResponseFindsKindAndText) {
    struct Case {
        std::string reply;
        ResponseKind kind;
        std::string text;
    };
    // The English text comes first on purpose: the Spanish one must win by its language, not by
    // its position. English is used only when it stands alone, as in the third case.
    const std::string both =
        "<faultstring xml:lang=\"en-US\">Token expired</faultstring>"
        "<faultstring xml:lang=\"es-MX\">Token vencido</faultstring>";
    // Cases differ in small ways that change the kind. "Cancelado" is a cancellation but
    // "cancelado" is a fault, and a receipt or document whose decoded content is not the expected
    // XML is a fault too. Used stamps are assigned minus available, and an available count that is
    // not a number takes nothing away: 100 assigned with "n/d" gives 100 used.
    const Case cases[] = {
        {"<Token>abc</Token>", ResponseKind::rkToken, "abc"},
        {both, ResponseKind::rkFault, "Token vencido"},
        {"<faultstring xml:lang=\"en-US\">Token expired</faultstring>", ResponseKind::rkFault, "Token expired"},
        {"<RespuestaCancelaMultiple><Estatus>cancelado</Estatus>", ResponseKind::rkFault, "cancelado"},
        {"<RespuestaCancelaMultiple><Estatus>Cancelado</Estatus>", ResponseKind::rkCancelStatus, "Cancelado"},
        {"<RespuestaRecuperarAcuse><AcuseXML>&lt;EstatusUUID&gt;201&lt;/EstatusUUID&gt;</AcuseXML>",
         ResponseKind::rkReceipt, "<EstatusUUID>201</EstatusUUID>"},
        {"<RespuestaRecuperarAcuse><AcuseXML>&lt;Otro/&gt;</AcuseXML>", ResponseKind::rkFault, "<Otro/>"},
        {"<TimbresAsignados>100</TimbresAsignados><TimbresDisponibles>n/d</TimbresDisponibles>"
         "<FechaInicio>a</FechaInicio><FechaFin>b</FechaFin>",
         ResponseKind::rkAccountStatus,
         "Vigencia del a al b\r\n\r\nTimbres Asignados : 100\r\n\r\nTimbres Usados : 100\r\n\r\n"
         "Timbres Disponibles : n/d"},
        {"<DatosXML>&lt;cfdi:Comprobante/&gt;</DatosXML>", ResponseKind::rkDocument, "<cfdi:Comprobante/>"},
        {"<DatosXML>sin documento</DatosXML>", ResponseKind::rkFault, "<DatosXML>sin documento</DatosXML>"},
        {"<html>502</html>", ResponseKind::rkFault, "<html>502</html>"},
        {"<RFC>XYZ010101AAA</RFC><faultstring xml:lang=\"es-MX\">Emisor no encontrado</faultstring>",
         ResponseKind::rkFault, "Emisor no encontrado (XYZ010101AAA)"},
        {"<faultstring xml:lang=\"es-MX\">Emisor no encontrado</faultstring>", ResponseKind::rkFault,
         "Emisor no encontrado ()"},
        {"<faultstring xml:lang=\"es-MX\">No existen Folios disponibles para el contribuyente</faultstring>",
         ResponseKind::rkFault,
         "No existen Folios disponibles para el contribuyente\r\n(ademas del saldo no olvide revisar su vigencia)"},
    };
    for (const Case& c : cases) {
        // ParseResponse replaces its argument with the readable text, so it works on a copy and
        // the case keeps the reply for the failure message.
        std::string text = c.reply;
        EXPECT_EQ(ParseResponse(text), c.kind) << c.reply;
        EXPECT_EQ(text, c.text) << c.reply;
    }
}

TEST(BackupRepliesTest, MessagesAndPasswords) {
    // The second reply holds both a balance and a rejected user, and the rejection must win, or an
    // unregistered issuer would look like one with 0 stamps. Status 202 keeps its XML while 205
    // becomes a message. Text with nothing recognizable comes back unchanged.
    const std::pair<std::string, std::string> replies[] = {
        {"<saldo>12</saldo>", "Timbres Disponibles (PAC de Respaldo) : 12"},
        {"<saldo>0</saldo>Usuario Invalido", "Timbres Disponibles (PAC de Respaldo) : (Emisor no registrado)"},
        {"<EstatusUUID>202</EstatusUUID>", "<EstatusUUID>202</EstatusUUID>"},
        {"<EstatusUUID>205</EstatusUUID>", "205.No existe"},
        {"<Acuse CodEstatus=\"304\"/>", "304.Certificado revocado o caduco"},
        {"<mensaje>RFC bloqueado</mensaje>", "RFC bloqueado"},
        {"otra cosa", "otra cosa"},
    };
    for (const auto& [reply, message] : replies) EXPECT_EQ(ParseBackupResponse(reply), message) << reply;

    ProviderSettings settings;
    settings.BackupTestPassword = "T3P";
    settings.BackupPasswordSuffix = "sufx";
    // Without a given password, it is characters 3 to 5 of the tax id plus the suffix:
    // XYZ010101AB1 gives "Z01" and then "sufx". A short id gives what it has, so ABCD yields "CD".
    EXPECT_EQ(BackupPassword(settings, "", "XYZ010101AB1"), "Z01sufx");
    EXPECT_EQ(BackupPassword(settings, "", "ABCD"), "CDsufx");
    // Positions count characters, not bytes. Ñ takes two bytes in UTF-8, and counting bytes would
    // shift the piece away from "B&0".
    EXPECT_EQ(BackupPassword(settings, "", "AÑB&010101AB1"), "B&0sufx");
    // The test tax id gets the test password even though another one is given. The match is case
    // sensitive, so the lowercase id on the next line gets a derived password.
    EXPECT_EQ(BackupPassword(settings, "dada", "AAA010101AAA"), "T3P");
    EXPECT_EQ(BackupPassword(settings, "", "aaa010101aaa"), "a01sufx");
}

TEST(CancellationRequestTest, SignedRequestOfOneUuid) {
    const std::string certificate = morva::crypto::X509Certificate::fromFile(satCertificate()).base64();
    const std::string key = morva::crypto::PrivateKey::openFile(satKey(), kSatKeyPassword).key->rsaBase64();
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 16;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    // The moment is passed in rather than read from the clock, which makes the request's date
    // predictable. Going through mktime keeps it at local noon in any time zone.
    const auto now = std::chrono::system_clock::from_time_t(std::mktime(&noon));

    const std::string request = BuildCancellationRequest(certificate, key, "EKU9003173C9",
                                                         "6a1b2c3d-0000-4000-8000-00000000abcd", now);
    // Fecha is 10 minutes and 5 seconds before the given moment: 12:00:00 becomes 11:49:55. The
    // UUID is put in upper case. Position 0 also means that no XML declaration comes before the
    // root element.
    EXPECT_EQ(request.find("<Cancelacion xmlns=\"http://cancelacfd.sat.gob.mx\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" Fecha=\"2026-12-16T11:49:55\" "
                           "RfcEmisor=\"EKU9003173C9\"><Folios><UUID>6A1B2C3D-0000-4000-8000-00000000ABCD</UUID>"
                           "</Folios><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"),
              0u)
        << request;
    EXPECT_TRUE(request.ends_with("</Signature></Cancelacion>"));
    // "</Cancelacion>" has 14 characters, so its first occurrence is also the end of the text and
    // the root is closed just once.
    EXPECT_EQ(request.find("</Cancelacion>"), request.size() - 14);

    EXPECT_THROW(BuildCancellationRequest(certificate, "no es una llave", "EKU9003173C9", "x", now), std::exception);
}

class ProviderClientsTest : public ProviderTest {};

TEST_F(ProviderClientsTest, EscapedCharactersInTheDocumentAreRefusedBeforeAnyRequest) {
    const TEcodexEngine engine(settings.providers);
    // The entities are valid XML, so the document loads, and the check is on the decoded
    // description. The first case has both characters and reports "<"; the second has only ">".
    const std::pair<std::string, std::string> cases[] = {
        {"Caja &lt;grande&gt;", "El CFDI tiene un caracter invalido \"<\""},
        {"Caja grande&gt;", "El CFDI tiene un caracter invalido \">\""},
    };
    for (const auto& [description, message] : cases) {
        TCFD document(KindCFDI32);
        ASSERT_TRUE(document.LoadFromXML(Invoice(description)));
        const StampAnswer answer = engine.StampXML(Service::Test, document, "AAA010101AAA", "1", TestIntegratorId);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.message, message);
    }
    EXPECT_TRUE(ecodex.service.seen().empty());
}

TEST_F(ProviderClientsTest, TestServiceTakesOnlyTheTestTaxIdInAnyCase) {
    const TEcodexEngine engine(settings.providers);
    // Any other tax id is turned down before the token request, which is why nothing has been seen
    // yet. The same call with the test id in lower case goes through.
    EXPECT_EQ(engine.GetAccountStatus(Service::Test, "XYZ010101AB1", "1", TestIntegratorId).message,
              "En modo Demo o Servicio=Prueba debe usar el RFC AAA010101AAA");
    EXPECT_TRUE(ecodex.service.seen().empty());
    EXPECT_TRUE(engine.GetAccountStatus(Service::Test, "aaa010101aaa", "1", TestIntegratorId).ok);
}

TEST_F(ProviderClientsTest, ValuesAreEscapedInEnvelopesAndEncodedInQueries) {
    const TEcodexEngine engine(settings.providers);
    const std::string taxId = "A&B<010101AB1";
    // Left unescaped, this value would close the guid element early and open another. The parse
    // below would then fail or the value would come back cut.
    engine.CancelUUID(Service::Production, taxId, "x</cfd:guid><y>", TestIntegratorId);
    engine.GetAccountStatus(Service::Production, taxId, "7&<8>", TestIntegratorId);
    for (const SeenRequest& request : ecodex.service.seen()) {
        EXPECT_NO_THROW(morva::xml::Document::parse(request.body)) << request.body;
        EXPECT_EQ(RequestValue(request.body, "RFC"), taxId);
    }
    const auto seen = ecodex.service.seen();
    // Two calls make four requests: a token request before each operation. Indexes 1 and 3 are the
    // cancellation and the account status.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(RequestValue(seen[1].body, "guid"), "x</cfd:guid><y>");
    EXPECT_EQ(RequestValue(seen[3].body, "TransaccionID"), "7&<8>");

    const BackupProvider provider(settings.providers);
    provider.BackupBalance(Service::Production, taxId, "p<&");
    TCFD document(KindCFDI32);
    ASSERT_TRUE(document.LoadFromXML(Invoice()));
    // The space and the "&d=1" must be percent-encoded in the address. A bare "&" would end pwd at
    // "p w" and start a parameter named d.
    provider.BackupStamp(Service::Production, document, taxId, "p w&d=1");
    const auto backupSeen = backup.service.seen();
    ASSERT_EQ(backupSeen.size(), 2u);
    EXPECT_NO_THROW(morva::xml::Document::parse(backupSeen[0].body)) << backupSeen[0].body;
    EXPECT_NE(backupSeen[0].body.find("<tns:empresa>A&amp;B&lt;010101AB1</tns:empresa><tns:pwd>p&lt;&amp;</tns:pwd>"),
              std::string::npos);
    EXPECT_EQ(backupSeen[1].query.at("rfc"), taxId);
    EXPECT_EQ(backupSeen[1].query.at("pwd"), "p w&d=1");
}

TEST_F(ProviderClientsTest, BackupGetsNeitherAddendaNorKraleWhileTheDocumentKeepsThem) {
    const BackupProvider provider(settings.providers);
    const std::string krale = "<KRALE dato=\"1\"/>";
    const std::string addenda = "<cfdi:Addenda><Pedido numero=\"77\"/></cfdi:Addenda>";
    TCFD withAddenda(KindCFDI32), kraleOnly(KindCFDI32);
    ASSERT_TRUE(withAddenda.LoadFromXML(Invoice("Producto", krale + addenda)));
    ASSERT_TRUE(kraleOnly.LoadFromXML(Invoice("Producto", krale)));
    EXPECT_TRUE(provider.BackupStamp(Service::Test, withAddenda, "AAA010101AAA").ok);
    EXPECT_TRUE(provider.BackupStamp(Service::Test, kraleOnly, "AAA010101AAA").ok);

    const auto seen = backup.service.seen();
    ASSERT_EQ(seen.size(), 2u);
    // KRALE is dropped together with an addenda. In the second document, which has no addenda, it
    // is sent as it stands.
    EXPECT_EQ(seen[0].body.find("KRALE"), std::string::npos);
    EXPECT_EQ(seen[0].body.find("Addenda"), std::string::npos);
    EXPECT_NE(seen[1].body.find(krale), std::string::npos);
    // Stripping must touch only what is sent: the caller's document still has both pieces, in
    // their order.
    EXPECT_NE(withAddenda.Comprobante().xml().find(krale + addenda), std::string::npos);
}

TEST_F(ProviderClientsTest, RequestThatCannotBeSignedIsALocalFailure) {
    const BackupProvider provider(settings.providers);
    // The request is signed before anything is sent, so a key that cannot be loaded ends the call
    // with the local error prefix instead of a connection one.
    const ProviderAnswer answer = provider.BackupCancel(Service::Test, "AAA010101AAA", StampUuid,
                                                        "bGxhdmU=", "Y2VydA==");
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.message.starts_with("Error Local: ")) << answer.message;
    EXPECT_TRUE(backup.service.seen().empty());
}

TEST_F(ProviderClientsTest, ServerCertificateOfAnotherCaIsRefused) {
    // The fake servers keep their certificates and only the trusted CA changes. The clients are
    // created after this line so that they work with the new CA.
    settings.providers.CAFile = TestPki::get().otherCaFile.string();
    const ProviderAnswer answer =
        TEcodexEngine(settings.providers).GetAccountStatus(Service::Test, "AAA010101AAA", "1", TestIntegratorId);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.message.starts_with("Error de Conexion: ")) << answer.message;
    const ProviderAnswer backupAnswer = BackupProvider(settings.providers).BackupBalance(Service::Test, "AAA010101AAA");
    EXPECT_TRUE(backupAnswer.message.starts_with("Error de Conexion: ")) << backupAnswer.message;
    EXPECT_TRUE(ecodex.service.seen().empty());
    EXPECT_TRUE(backup.service.seen().empty());
}

TEST_F(ProviderClientsTest, ProviderSettingsAreReadOnlyFromAFileOfItsOwnerAlone) {
    const fs::path path = file("fiscora.ini");
    write(path, "[PAC]\nEcodexTestURL=https://pac.test\nBackupPasswordSuffix=sufx\nCAFile=/etc/ca.pem\n");
    // Same file and same content, but group and others can read it, so the provider settings stay
    // unset. Only after the change to 0600 do the values load.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(LibrarySettings::load(path).providers.EcodexTestURL, "");
    chmod(path.c_str(), 0600);
    const ProviderSettings loaded = LibrarySettings::load(path).providers;
    EXPECT_EQ(loaded.EcodexTestURL, "https://pac.test");
    EXPECT_EQ(loaded.BackupPasswordSuffix, "sufx");
    EXPECT_EQ(loaded.CAFile, "/etc/ca.pem");
}

}  // namespace
}  // namespace fiscora

/*
 * Runs whole invoices from note to stamped files against a fake provider on each database engine.
 * A test adds notes, makes the invoicing object, calls TimbradoFel33 and then compares what the
 * provider received, what the tables hold, which messages appeared and what was written to disk.
 * The failure tests break the exchange at a chosen point: before the folio is taken, at the stamp,
 * after a lost answer or while filing. They then check whether folio and note are given back, kept
 * pending or kept as invoiced. The fixture's clock is moved by hand where a time-out matters.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include <fstream>
#include <iterator>

#include <libxml/tree.h>

#include "common/XmlDocument.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/Timbrado.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "pos/invoicing/tests/SatJudge.h"
#include "schema/Database.h"

namespace morva::invoicing::test {
namespace {

std::string fileText(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs as they are, which the byte comparison needs. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stamp element of a stamped document, as a document of its own.
std::string stampElement(const std::string& stamped) {
    const xml::Document doc = xml::Document::parse(stamped);
    // Searches the direct children of the root and then takes the first child of the match. The
    // document must hold a Complemento whose first child is the stamp, since neither pointer is
    // checked.
    const xmlNode* node = doc.root()->children;
    while (node && xml::text(node->name) != "Complemento") node = node->next;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml::elementXml(node->children);
}

using InvoicingFlow = InvoicingTest;

TEST_P(InvoicingFlow, DetailedInvoiceIsStampedStoredAndFiled) {
    // Subtotals 20.00 and 5.50 make 25.50, IVA 3.20 and 0.88 make 4.08, and the total is 29.58;
    // these figures return in the XML, the table and the QR text below.
    addNote(101, {{10.00, 2}});
    addNote(102, {{5.50, 1}});
    Cfdi33Invoicing run = invoicing();
    const std::optional<StoredInvoice> stored = run.TimbradoFel33(detailed({101, 102}));
    ASSERT_TRUE(stored) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts.isEmpty());

    const auto seen = fel.service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].soapAction, "\"" + kFelNamespace + "IWSCFDI33/TimbrarCFDI\"");
    // The reference is serial and folio together, and the counter started at 40.
    EXPECT_EQ(requestValue(seen[0].body, "referencia"), "A41");
    EXPECT_EQ(requestValue(seen[0].body, "usuario"), "cuenta-fel");
    const std::string sent = requestValue(seen[0].body, "cadenaXML");
    EXPECT_NE(sent.find("SubTotal=\"25.50\""), std::string::npos);
    EXPECT_NE(sent.find("Total=\"29.58\""), std::string::npos);

    QSqlQuery totals = db().exec(
        QStringLiteral("SELECT Subtotal, IVA, Total, ImpuestoNombre, Cliente FROM "
                       "tbl_app_saldosCFDI WHERE Folio = 41"));
    int rows = 0;
    while (totals.next()) {
        ++rows;
        EXPECT_DOUBLE_EQ(totals.value(0).toDouble(), 25.5);
        EXPECT_DOUBLE_EQ(totals.value(1).toDouble(), 4.08);
        EXPECT_DOUBLE_EQ(totals.value(2).toDouble(), 29.58);
        EXPECT_EQ(totals.value(3).toString(), "IVA (IVA 16%)");
        EXPECT_EQ(totals.value(4).toLongLong(), 12);
    }
    // There is one row per note, yet each row carries the totals of the whole invoice rather than
    // those of its own note.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(count("tbl_app_kardexCFDI"), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_kardexCFDI WHERE Folio = 41 AND "
                                         "ClaveSAT <> '' AND ClaveUnidad <> '' AND IVA IS NOT NULL"))
                  .toInt(),
              2);

    QSqlQuery cfdi = db().exec(QStringLiteral(
        "SELECT Resultado, UUID, CFDI, CadenaOriginalTimbre, VersionTimbrado, Folio, Serie FROM Tbl_App_CFDIs"));
    ASSERT_TRUE(cfdi.next());
    EXPECT_EQ(cfdi.value(0).toString(), kStampedResult);
    EXPECT_EQ(cfdi.value(1).toString().toStdString(), stored->uuid);
    const std::string stampedXml = fel.stamped.at("A41");
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print two whole documents.
    EXPECT_TRUE(cfdi.value(2).toString().toStdString() == stampedXml);
    // The expected string is derived afresh by running the stylesheet over the stamp alone, not
    // copied from the stored invoice.
    EXPECT_EQ(cfdi.value(3).toString().toStdString(), stylesheetString(tfd11Stylesheet(), stampElement(stampedXml)));
    EXPECT_TRUE(cfdi.value(3).toString().startsWith("||1.1|" + QString::fromStdString(stored->uuid)));
    EXPECT_EQ(cfdi.value(4).toString(), "3.3");
    EXPECT_EQ(schemaErrors(stampedXml), "");

    // The note keeps the bare folio, without the serial that the provider's reference has.
    for (qint64 note : {101, 102}) EXPECT_EQ(factura(note), "41");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldos WHERE ClienteFactura = 12 AND "
                                         "FechaFactura IS NOT NULL"))
                  .toInt(),
              2);

    // The provider's bytes, not a re-serialisation.
    EXPECT_TRUE(fileText(serverFolder / "XML" / ("A41_" + stored->uuid + ".xml")) == stampedXml);
    // Parsing and writing the XML again would not keep this CR LF, so its presence gives the byte
    // comparison above its force.
    EXPECT_NE(stampedXml.find("?>\r\n"), std::string::npos);
    // The bitmap is decoded by an outside program, which ends its output with a line break;
    // zbarimg and, further down, pdftotext must be installed where the test runs.
    const auto qr = morva::test::run("zbarimg --raw -q " + quoted(serverFolder / "CBBs" / (stored->uuid + ".bmp")),
                                     false);
    EXPECT_EQ(qr.output, qrText33(*stored) + "\n");
    const auto pdf = morva::test::run(
        "pdftotext " + quoted(serverFolder / "XML" / ("A41_" + stored->uuid + ".pdf")) + " -", false);
    EXPECT_NE(pdf.output.find(stored->uuid), std::string::npos) << pdf.output;
    EXPECT_NE(pdf.output.find("Factura A41"), std::string::npos);
    // The QR text carries the total and only the last eight characters of the seal.
    EXPECT_NE(qrText33(*stored).find("&tt=29.58&fe=" + stored->sello.substr(stored->sello.size() - 8)),
              std::string::npos);
}

TEST_P(InvoicingFlow, GlobalInvoiceOfTwoNotes) {
    addNote(7, {{10.00, 1}});
    addNote(9, {{20.00, 1}});
    InvoiceRequest request = detailed({7, 9});
    // The request still names customer 12, but a global invoice is stored under customer 0 with
    // the general RFC.
    request.options.global = true;
    ASSERT_TRUE(invoicing().TimbradoFel33(request)) << messages.texts.join("\n").toStdString();

    QSqlQuery totals = db().exec(QStringLiteral("SELECT Cliente, RFCCliente FROM tbl_app_saldosCFDI"));
    ASSERT_TRUE(totals.next());
    EXPECT_EQ(totals.value(0).toLongLong(), 0);
    EXPECT_EQ(totals.value(1).toString(), "XAXX010101000");
    // Unlike a detailed invoice, both notes share a single totals row.
    EXPECT_FALSE(totals.next());
    QSqlQuery lines = db().exec(QStringLiteral("SELECT Descripcion, Codigo FROM tbl_app_kardexCFDI ORDER BY Codigo"));
    // Each note becomes one line, with the note's number in the Codigo column in place of a
    // product code.
    for (qint64 code : {7, 9}) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.value(0).toString(), "Venta");
        EXPECT_EQ(lines.value(1).toLongLong(), code);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldos WHERE ClienteFactura = 0")).toInt(), 2);
}

TEST_P(InvoicingFlow, RefusedStampGivesEverythingBack) {
    addNote(101, {{10.00, 2}});
    fel.refusal = "X";
    EXPECT_FALSE(invoicing().TimbradoFel33(detailed({101})));
    // The provider's own text comes first, followed by the message of the flow; both must appear,
    // in this order.
    EXPECT_EQ(messages.texts, QStringList({"Error!!!X - ", "Problema con XML Timbrado: "}));
    // A clear refusal means no stamp exists, so the number can be returned: the counter goes from
    // 41 back to 40 and the next invoice can use it.
    EXPECT_EQ(counter(), 40);
    EXPECT_EQ(factura(101), "0");
    for (const char* table : {"Tbl_App_CFDIs", "tbl_app_saldosCFDI", "tbl_app_kardexCFDI"}) EXPECT_EQ(count(table), 0);
}

TEST_P(InvoicingFlow, RefusalsBeforeTheFolioLeaveTheCounterAlone) {
    addNote(101, {{10.00, 2}});
    // A note with a header but no lines, for the first case.
    addNote(103, {});
    addNote(104, {{10.00, 1}});
    // Puts an IEPS rate of 5 on note 104, which the second case expects to be named together with
    // the product. Note 101 beside it is fine, so one bad line refuses the whole invoice.
    db().exec(QStringLiteral("UPDATE tbl_app_kardex SET IEPS = 5, TotalIEPS = 0.5 WHERE Saldo = 104"));
    struct Case {
        std::function<void()> setUp;
        std::vector<qint64> notes;
        QString message;
    };
    // The cases share one database and run in order, so a setting changed by one is still in force
    // for the next.
    const std::vector<Case> cases = {
        {[] {}, {103}, texts::kNoLines},
        {[] {}, {101, 104}, QString::fromUtf8(texts::kIepsRateOutsideCatalogue).arg("5%", "Pan")},
        {[this] { setSetting(147, "/no/existe.cer"); }, {101}, texts::kCertificateLocation},
        {[this] {
             // Puts a readable certificate back after the previous case; otherwise its location
             // error would come up before the password is tried.
             setSetting(147, QString::fromStdString(morva::test::satCertificate().string()));
             setSetting(149, "incorrecta");
         },
         {101},
         texts::kKeyWrongPassword},
    };
    for (const Case& c : cases) {
        messages.texts.clear();
        c.setUp();
        EXPECT_FALSE(invoicing().TimbradoFel33(detailed(c.notes)));
        EXPECT_EQ(messages.texts, QStringList{c.message});
        EXPECT_EQ(counter(), 40);
        EXPECT_EQ(factura(101), "0");
        EXPECT_EQ(count("Tbl_App_CFDIs"), 0);
    }
    // Checked once after the loop: in none of the cases did a request reach the provider.
    EXPECT_TRUE(fel.service.seen().empty());
}

TEST_P(InvoicingFlow, StampWhoseAnswerWasLostIsStoredOnce) {
    addNote(101, {{10.00, 2}});
    // The provider stamps the invoice and then the answer is lost, so the caller sees a transport
    // error although a stamp exists.
    fel.drop = FakeFel::Drop::AfterStamp;
    Cfdi33Invoicing run = invoicing();
    // The run still succeeds, because the stamp is fetched by its reference; the transport message
    // remains as the only one.
    EXPECT_TRUE(run.TimbradoFel33(detailed({101})));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("ESOAPRespuesta") + texts::kStampTransport));
    // The reference query found the stamp at once.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kStampedResult);
    // Settling again and storing the same stamp by hand repeat work already done; neither may add
    // a second invoice or a second totals row.
    run.settlePending();
    InvoiceStore store(db());
    const qint64 id = db().scalar(QStringLiteral("SELECT ID FROM Tbl_App_CFDIs")).toLongLong();
    store.store(id, fel.stamped.at("A41"), now);
    EXPECT_EQ(count("Tbl_App_CFDIs"), 1);
    EXPECT_EQ(count("tbl_app_saldosCFDI"), 1);
    EXPECT_EQ(factura(101), "41");
}

TEST_P(InvoicingFlow, FaultWhileFilingKeepsTheStoredInvoiceOnce) {
    addNote(101, {{10.00, 2}});
    // A plain file now sits where the server folder belongs, so no folder can be made below it and
    // filing fails after the stamp is stored.
    std::ofstream(serverFolder) << "no es carpeta";
    Cfdi33Invoicing run = invoicing();
    // The result is false although the invoice exists in the tables; a caller can't take false to
    // mean that the note is free again.
    EXPECT_FALSE(run.TimbradoFel33(detailed({101})));
    EXPECT_EQ(messages.texts.size(), 1);
    run.settlePending();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kStampedResult);
    EXPECT_EQ(count("Tbl_App_CFDIs"), 1);
    // Still one request after settling: a stored stamp isn't asked for again.
    EXPECT_EQ(fel.service.seen().size(), 1u);
    EXPECT_EQ(factura(101), "41");
}

TEST_P(InvoicingFlow, RequestNeverStampedFailsAfterTheTimeout) {
    addNote(101, {{10.00, 2}});
    addNote(102, {{5.50, 1}});
    // The connection ends before the provider stamps, which looks to the caller much like a lost
    // answer; only time can tell the two apart.
    fel.drop = FakeFel::Drop::BeforeStamp;
    Cfdi33Invoicing run = invoicing();
    EXPECT_FALSE(run.TimbradoFel33(detailed({101})));
    // Within the time-out the provider might still stamp it: kept pending, note reserved.
    EXPECT_EQ(messages.texts.last(), texts::kStampPending);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kPendingResult);
    EXPECT_EQ(factura(101), "41");

    // Moves the clock past the time-out. The same object sees it, since it reads the fixture's
    // time through its lambda.
    now = now.addSecs(91);
    fel.drop = FakeFel::Drop::None;
    messages.texts.clear();
    // This call first settles the pending folio 41 as failed and frees note 101, and only then can
    // it invoice that note again with 102.
    ASSERT_TRUE(run.TimbradoFel33(detailed({101, 102}))) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs WHERE Folio = '41'")).toString(),
              kFailedResult);
    EXPECT_EQ(factura(101), "42");
    EXPECT_EQ(factura(102), "42");
    // Folio 41 isn't reused after the time-out: its row stays as failed and the new invoice takes
    // 42.
    EXPECT_EQ(counter(), 42);
}

TEST_P(InvoicingFlow, ServerOutsideTheTestCaIsRefused) {
    addNote(101, {{10.00, 2}});
    StampingEndpoints endpoints = fel.endpoints();
    // The client now checks the server against a CA that didn't issue its certificate, so the
    // connection fails before a request is sent.
    endpoints.caFile = morva::test::TestPki::get().otherCaFile.string();
    EXPECT_FALSE(invoicing(endpoints).TimbradoFel33(detailed({101})));
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("ESOAPHTTPException") + texts::kStampTransport));
    EXPECT_TRUE(fel.service.seen().empty());
    // The row stays pending even though nothing arrived: a transport error alone isn't taken as
    // proof that no stamp exists.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kPendingResult);
}

TEST_P(InvoicingFlow, SecretsAtRestAreOpenedAndTheExchangeRunsInAWorker) {
    addNote(101, {{10.00, 2}});
    const SecretBox box = SecretBox::fromKeyFile((testDb().folder() + "/llave.bin").toStdString());
    // Must come before invoicing(), which passes the pointer on. The box is declared ahead of run
    // and so outlives it.
    secrets = &box;
    setSetting(73, QString::fromStdString(box.seal("clave-fel")));
    setSetting(149, QString::fromStdString(box.seal(morva::test::kSatKeyPassword)));
    TFrmTimbrado window;
    Cfdi33Invoicing run = invoicing();
    run.setExchange(window.stampingExchange());
    ASSERT_TRUE(run.TimbradoFel33(detailed({101}))) << messages.texts.join("\n").toStdString();
    // The setting holds the sealed text, so the plain password at the provider shows that it was
    // opened on the way; the successful stamp shows the same for the key password.
    EXPECT_EQ(requestValue(fel.service.seen().at(0).body, "password"), "clave-fel");
}

TEST_P(InvoicingFlow, TheStampingWindowShowsTheStepsInOrderAndGoesBeforeTheInvoiceIsShown) {
    addNote(101, {{10.00, 2}});
    addNote(103, {});
    TFrmTimbrado window;
    QStringList steps;
    QObject::connect(&window, &TFrmTimbrado::stepShown, [&](const QString& step) { steps << step; });
    struct Output : InvoiceOutput {
        explicit Output(const TFrmTimbrado& w) : window(w) {}
        // Notes whether the window is visible at the very moment the invoice is handed over;
        // checking after the run would miss a window closed too late.
        void invoiceStored(const StoredInvoice&) override { windowShown = window.isVisible(); }
        const TFrmTimbrado& window;
        std::optional<bool> windowShown;
    } output(window);
    Cfdi33Invoicing run = invoicing();
    run.setExchange(window.stampingExchange());
    run.setSteps(window.stampingSteps());
    run.setOutput(&output);
    ASSERT_TRUE(run.TimbradoFel33(detailed({101}))) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(steps, (QStringList{"Creando Xml...", "Cargando Configuración...", "Enviando XML para timbrado...",
                                  "Timbrado exitoso, guardando factura..."}));
    // The optional starts empty, so this also fails if invoiceStored was never called.
    EXPECT_EQ(output.windowShown, false);
    EXPECT_FALSE(window.isVisible());

    steps.clear();
    // Without lines the run stops after the first step, and the window has to be hidden on that
    // path too.
    EXPECT_FALSE(run.TimbradoFel33(detailed({103})));
    EXPECT_EQ(steps, QStringList{"Creando Xml..."});
    EXPECT_FALSE(window.isVisible());
}

MORVA_ON_BOTH_ENGINES(InvoicingFlow);

}  // namespace
}  // namespace morva::invoicing::test

/*
 * Runs RemoteInvoicing from end to end against a fake invoicing service and a test database.
 * FacElectronica sends the chosen notes, and the tests then compare the request the fake saw, the
 * messages, the mails and the stored rows. Switches on the fake make it refuse, lose its answer or
 * lose the later lookups. The last case matters most: an invoice with an unknown outcome waits
 * under a reference until settlePending finds it, and must never be generated twice.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/remote/RemoteInvoicing.h"
#include "pos/invoicing/tests/FakeFel.h"
#include "pos/invoicing/tests/FakeRemote.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "schema/Database.h"

namespace morva::invoicing::test {
namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

class RemoteInvoicingTest : public InvoicingTest {
protected:
    void SetUpWithDatabase() override {
        InvoicingTest::SetUpWithDatabase();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the set-up would go on over a database that is not ready.
        if (HasFatalFailure()) return;
        // Expected again as LugarExpedicion, both in the request and in the stored row.
        setSetting(9, QStringLiteral("Zapopan, Jalisco"));
        setSetting(71, QStringLiteral("EKU9003173C9"));
        // The blanks around the second address are deliberate: the mail is expected to go to the
        // trimmed address.
        db().exec(
            QStringLiteral("UPDATE tbl_app_clientes SET Correo = 'uno@cliente.mx', Correo2 = ' dos@cliente.mx ' "
                           "WHERE Id = 12"));
        addNote(1, {{10, 2}});
        addNote(2, {{5.5, 1}});
        // A blank unit on note 2 separates what is sent from what is stored: the request must say
        // "Pza.", while the copied line stays blank.
        db().exec(QStringLiteral("UPDATE tbl_app_kardex SET Unidad = '' WHERE Saldo = 2"));
    }
    // Each call makes a new object, so state between two calls can only live in the database or in
    // the fake. The clock is read from the fixture's now, which makes stored times predictable,
    // and the output hook records folios instead of showing anything.
    RemoteInvoicing invoicing() {
        RemoteInvoicing made(db(), remote::ConexionRemotaSoap(fake.settings()), {"EKU9003173C9", "cuenta", "clave"},
                             messages, serverFolder, [this] { return now; });
        made.setOutput([this](const StoredInvoice& invoice) { previewed.push_back(invoice.folio); });
        return made;
    }
    // Takes the first generation request. The closing quote is part of the header value, so it has
    // to be in the suffix. An empty string means that none was sent, and then each search for an
    // expected piece fails.
    std::string generationRequest() {
        for (const morva::test::SeenRequest& r : fake.service.seen())
            if (r.soapAction.ends_with("GenerarCFDIv32\"")) return r.body;
        return "";
    }

    FakeRemote fake;
    // Folios in the order they were handed to the output, so a repeated preview would show up as
    // an extra entry.
    std::vector<qint64> previewed;
    const QDate fechaFac{2026, 12, 15};
};

TEST_P(RemoteInvoicingTest, SendsTheNotesStoresTheAnswerAndMailsBothAddresses) {
    EXPECT_EQ(invoicing().FacElectronica(detailed({1, 2}), fechaFac), RemoteOutcome::Stored);
    const std::string sent = generationRequest();
    // The amounts follow from the two notes: 20 + 5.50 = 25.50, IVA 4.08, total 29.58. Quantities
    // and unit prices are sent with four decimals, line amounts with two.
    for (const char* piece :
         {"<subTotal>25.5</subTotal>", "<totalImpuestosTrasladados>4.08</totalImpuestosTrasladados>",
          "<total>29.58</total>", "<totalImpuestosRetenidos>0.00</totalImpuestosRetenidos>",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece split over two literals
          "<ConceptoR cantidad=\"2.0000\" unidad=\"Pieza\" noIdentificacion=\"5\" descripcion=\"Pan\" "
          "valorUnitario=\"10.0000\" importe=\"20.00\"><DetalleConcepto><TipoCalculo>PARTIDA",
          "cantidad=\"1.0000\" unidad=\"Pza.\"", "<referencia></referencia>",
          "<LugarExpedicion>Zapopan, Jalisco</LugarExpedicion>", "<metodoDePago>01</metodoDePago>",
          "<NombreImpuesto>IVA (IVA 16%)</NombreImpuesto>", "<descuento>0.00</descuento>",
          "<FechaFolioFiscalOrig xsi:nil=\"true\"/>", "<Usuario>EKU9003173C9</Usuario>",
          "<ImporteConLetra>VEINTINUEVE PESOS 58/100 M.N.</ImporteConLetra>"})
        EXPECT_NE(sent.find(piece), std::string::npos) << piece << "\n" << sent;
    // With nothing retained the zero total above is still sent, but the sections themselves must
    // not appear.
    for (const char* absent : {"<Retenciones>", "ComplementoImpuestosLocales", "<TipoCambio>"})
        EXPECT_EQ(sent.find(absent), std::string::npos) << absent;
    EXPECT_EQ(fake.mailedTo, (std::vector<std::string>{"uno@cliente.mx", "dos@cliente.mx"}));
    EXPECT_EQ(messages.texts, (QStringList{text(texts::kRemoteMailSent) + "uno@cliente.mx",
                                           text(texts::kRemoteMailSent) + "dos@cliente.mx"}));

    EXPECT_EQ(factura(1), "500");
    EXPECT_EQ(factura(2), "500");
    // The date is the one chosen for the invoice, and the time of day comes from the clock.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT FechaFactura FROM tbl_app_saldos WHERE Id = 1")).toDateTime(),
              QDateTime(fechaFac, now.time()));
    QSqlQuery cfdi = db().exec(
        QStringLiteral("SELECT Folio, Resultado, UUID, LugarExpedicion, VersionTimbrado, "
                       "CadenaOriginalTimbre, MetodoPago, LeyendaImpresa FROM Tbl_App_CFDIs"));
    ASSERT_TRUE(cfdi.next());
    EXPECT_EQ(cfdi.value(0).toString(), "500");
    EXPECT_EQ(cfdi.value(1).toString(), kStampedResult);
    EXPECT_EQ(cfdi.value(2).toString(), "7B2C3D4E-0000-4000-8000-00000000500");
    EXPECT_EQ(cfdi.value(3).toString(), "Zapopan, Jalisco");
    EXPECT_EQ(cfdi.value(4).toString(), "3.2");
    EXPECT_EQ(cfdi.value(5).toString(),
              "||1.0|7B2C3D4E-0000-4000-8000-00000000500|2026-12-16T10:00:05|c2VsbG9DRkQ=|20001000000100005761||");
    EXPECT_EQ(cfdi.value(6).toString(), "01");
    EXPECT_EQ(cfdi.value(7).toString(), "Pago en una sola exhibición");
    // One stored row for the invoice, although it covers two notes.
    EXPECT_FALSE(cfdi.next());
    // Here there is one row per note, each with the total of the whole invoice and not its own
    // share.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldosCFDI WHERE Folio = 500 AND Total = 29.58"))
                  .toInt(),
              2);
    QSqlQuery lines = db().exec(
        QStringLiteral("SELECT Unidad, Importe FROM tbl_app_kardexCFDI WHERE Folio = 500 ORDER BY Id"));
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toString(), "Pieza");
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toString(), "");  // sent as "Pza.", stored as it is
    EXPECT_EQ(previewed, std::vector<qint64>{500});
    EXPECT_TRUE(std::filesystem::exists(serverFolder / "CBBs" / "7B2C3D4E-0000-4000-8000-00000000500.bmp"));
}

// A refusal is a definite answer, unlike a lost one: the note goes back to being open and no
// reference is left waiting.
TEST_P(RemoteInvoicingTest, ARefusalStoresNothing) {
    fake.refusal = "RFC inválido";
    EXPECT_EQ(invoicing().FacElectronica(detailed({1, 2}), fechaFac), RemoteOutcome::Refused);
    // The message joins the service's reason and its detail, each after its own fixed text.
    EXPECT_EQ(messages.texts.last(),
              text(texts::kRemoteRefused) + "RFC inválido" + text(texts::kRemoteRefusedDetail) + "detalle");
    EXPECT_EQ(factura(1), "0");
    for (const char* table : {"Tbl_App_CFDIs", "tbl_app_saldosCFDI", "tbl_app_kardexCFDI"}) EXPECT_EQ(count(table), 0);
    EXPECT_TRUE(fake.mailedTo.empty());
}

TEST_P(RemoteInvoicingTest, ALostAnswerIsFoundByItsReferenceAndStoredOnce) {
    // The fake still produces the invoice and only the reply goes missing, so the folio has to be
    // fetched by reference.
    fake.answerLost = true;
    EXPECT_EQ(invoicing().FacElectronica(detailed({1}), fechaFac), RemoteOutcome::Stored);
    EXPECT_EQ(factura(1), "500");

    fake.lookupsLost = true;  // now nothing answers at all: the invoice waits under its reference
    EXPECT_EQ(invoicing().FacElectronica(detailed({2}), fechaFac), RemoteOutcome::Failed);
    EXPECT_EQ(messages.texts.last(), text(texts::kStampPending));
    // The reference takes the place of the folio in Factura, so the note no longer counts as open
    // while the outcome is unknown.
    EXPECT_TRUE(factura(2).startsWith("REF-"));
    // The service does hold the invoice, so sending the note again would create a second one.
    EXPECT_EQ(fake.byReference.count(factura(2).toStdString()), 1u);
    // One row for each invoice: the copy of note 2 is already stored while its folio is still
    // unknown.
    EXPECT_EQ(count(QStringLiteral("tbl_app_saldosCFDI")), 2);

    fake.lookupsLost = false;
    // Called twice on purpose: the second call has nothing left to settle and must not add rows or
    // preview again.
    invoicing().settlePending();
    invoicing().settlePending();
    EXPECT_EQ(factura(2), "501");
    EXPECT_EQ(count(QStringLiteral("Tbl_App_CFDIs")), 2);
    // The waiting row was moved to its folio, without a second copy.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldosCFDI WHERE Folio = 501")).toInt(), 1);
    // Two invoices, two generations: settling only looked the second one up.
    EXPECT_EQ(fake.generated, 2);
    EXPECT_EQ(previewed, (std::vector<qint64>{500, 501}));
}

MORVA_ON_BOTH_ENGINES(RemoteInvoicingTest);

}  // namespace
}  // namespace morva::invoicing::test

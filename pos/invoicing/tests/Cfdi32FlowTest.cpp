/*
 * Runs the 3.2 stamping path end to end against a fake provider and a test database: notes are
 * added, invoiced through an object pointed at a program folder, and then the request sent, the
 * rows stored and the files written are compared with one another. The later tests take two
 * failures: the answer is lost after stamping, or a setting is missing before a folio is taken.
 * The counter starts at 40, so the first invoice is A41.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include <fstream>
#include <iterator>

#include "pos/invoicing/tests/InvoicingFixture.h"
#include "pos/invoicing/tests/SatJudge.h"
#include "schema/Database.h"

namespace morva::invoicing::test {
namespace {

// Binary mode keeps the line ends as stored, so the text can be compared byte for byte. A file
// that cannot be opened gives an empty string, which then fails the comparison.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Cfdi32Flow : public InvoicingTest {
protected:
    void SetUpWithDatabase() override {
        InvoicingTest::SetUpWithDatabase();
        if (HasFatalFailure()) return;
        const std::pair<int, QString> company[] = {{3, "Av. Reforma"},        {4, "10"},
                                                   {141, "Centro"},           {145, "Cuauhtémoc"},
                                                   {143, "Ciudad de México"}, {9, "Ciudad de México, CDMX"}};
        for (const auto& [id, value] : company) setSetting(id, value);
        programFolder = serverFolder.parent_path() / "Programa";
    }
    // Makes a new object at each call, so settlePending in the lost-stamp test runs on one that
    // never saw the failed TimbradoFel.
    Cfdi33Invoicing invoicing32() {
        Cfdi33Invoicing made = invoicing();
        made.setProgramFolder(programFolder);
        return made;
    }

    std::filesystem::path programFolder;
};

TEST_P(Cfdi32Flow, StampedAtTheServiceOf32StoredWithItsOwnNamesAndFiled) {
    addNote(101, {{10.00, 2}});
    addNote(102, {{5.50, 1}});
    const std::optional<StoredInvoice> stored = invoicing32().TimbradoFel(detailed({101, 102}));
    // Stops here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(stored) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(stored->version32);

    const auto seen = fel.service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/WSTFD.svc");
    EXPECT_EQ(seen[0].soapAction, "\"" + kFelNamespace + "IWSTFD/TimbrarCFDI\"");
    EXPECT_EQ(requestValue(seen[0].body, "referencia"), "A41");
    EXPECT_EQ(schemaErrors(stored->xml, cfdi32Schema()), "") << stored->xml;
    EXPECT_EQ(fileText(programFolder / "CFDi" / "Morva_Factura_PRUEBAS.txt"), stored->xml);

    QSqlQuery cfdi = db().exec(
        QStringLiteral("SELECT Resultado, VersionTimbrado, CadenaOriginalTimbre, LugarExpedicion, "
                       "MetodoPago, LeyendaImpresa, SelloCFD, UsoCFDI FROM Tbl_App_CFDIs"));
    ASSERT_TRUE(cfdi.next());
    EXPECT_EQ(cfdi.value(0).toString(), kStampedResult);
    EXPECT_EQ(cfdi.value(1).toString(), "1.0");
    EXPECT_TRUE(
        cfdi.value(2).toString().startsWith("||1.0|" + QString::fromStdString(stored->uuid) + "|2026-12-16T10:00:05|"));
    EXPECT_EQ(cfdi.value(3).toString(), "Ciudad de México, CDMX");
    EXPECT_EQ(cfdi.value(4).toString(), "01-Efectivo");
    EXPECT_EQ(cfdi.value(5).toString(), "Pago en una sola exhibición");
    EXPECT_EQ(cfdi.value(6).toString().toStdString(), stored->sello);
    EXPECT_TRUE(cfdi.value(7).toString().isEmpty());
    // Two notes give two rows, each carrying the total of the whole invoice: (2 * 10.00 + 5.50) *
    // 1.16 = 29.58.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldosCFDI WHERE Folio = 41 AND Cliente = 12 "
                                         "AND Total = 29.58"))
                  .toInt(),
              2);
    // 3.2 lines carry no SAT keys.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_kardexCFDI WHERE Folio = 41 AND "
                                         "ClaveSAT IS NULL AND ClaveUnidad IS NULL AND Codigo IS NOT NULL"))
                  .toInt(),
              2);
    EXPECT_EQ(factura(101), "41");
    EXPECT_TRUE(std::filesystem::exists(serverFolder / "XML" / ("A41_" + stored->uuid + ".pdf")));
    EXPECT_TRUE(std::filesystem::exists(serverFolder / "CBBs" / (stored->uuid + ".bmp")));
}

TEST_P(Cfdi32Flow, ALostStampIsAskedForAtTheServiceOf32) {
    addNote(101, {{10.00, 1}});
    fel.drop = FakeFel::Drop::AfterStamp;
    // With the follow-up queries lost too, TimbradoFel cannot learn the result and returns
    // nothing, yet the note keeps folio 41.
    fel.queriesDropped = true;
    EXPECT_FALSE(invoicing32().TimbradoFel(detailed({101})));
    EXPECT_EQ(factura(101), "41");
    fel.queriesDropped = false;
    EXPECT_TRUE(invoicing32().settlePending());
    EXPECT_EQ(fel.service.seen().back().soapAction, "\"" + kFelNamespace + "IWSTFD/ConsultarTimbrePorReferencia\"");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Resultado FROM Tbl_App_CFDIs")).toString(), kStampedResult);
}

TEST_P(Cfdi32Flow, AMissingAddressTakesNoFolio) {
    addNote(101, {{10.00, 1}});
    // Setting 145 is the municipality filled in by the fixture; the refusal must come before the
    // counter moves from 40 and before a request goes out.
    setSetting(145, QString());
    EXPECT_FALSE(invoicing32().TimbradoFel(detailed({101})));
    EXPECT_EQ(messages.texts.last(), "Falta el dato municipio del emisor para generar la factura, gracias!");
    EXPECT_EQ(counter(), 40);
    EXPECT_TRUE(fel.service.seen().empty());
}

MORVA_ON_BOTH_ENGINES(Cfdi32Flow);

}  // namespace
}  // namespace morva::invoicing::test

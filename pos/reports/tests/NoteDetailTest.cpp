/*
 * Fills one day with notes of different kinds and checks in which sections of the note detail
 * report each one appears. Both tests call addNotes before opening the screen, then show() builds
 * the report and rowsOf turns chosen fields of a dataset into text joined by bars. The first test
 * covers the general report, with its sections present and then excluded; the second covers the
 * detailed one, which lists product lines instead of notes.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "pos/reports/RepDetalleNotas.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// The trailing blank lets a time be appended directly. The tests set no dates on the screen, so
// this day has to lie in the range it opens with.
const QString kToday = QStringLiteral("2024-05-17 ");

class NoteDetailTest : public ReportsTest {
protected:
    // Notes 1-3 invoiced together as "A1" (with a customer for the invoice),
    // note 4 without customer nor lines, note 5 of a customer without name
    // and zero total, a cancelled invoice, a cancelled note, a return and a discount.
    void addNotes() {
        addCustomer(1, "Ana", {{"RFC", "AAA010101AAA"}});
        addCustomer(2, "");
        for (int id : {1, 2, 3}) {
            // The times run from 09:01 to 09:03 and only note 2 is on credit, which shows how the
            // invoice row combines the values of its notes.
            addNote(id, kToday + QString("09:0%1:00").arg(id),
                    {{"Total", 100},
                     {"Factura", "A1"},
                     {"FechaFactura", kToday + "12:00:00"},
                     {"ClienteFactura", 1},
                     {"Credito", id == 2}});
            // A line belongs to its note through Saldo, not through its date: all three lines say
            // 09:00. Two units at 43.1 make 86.2, and 13.8 tax brings that to 100.
            addLine(kToday + "09:00:00", {{"Saldo", id},
                                          {"Codigo", 7},
                                          {"Nombre", "Arroz"},
                                          {"Cantidad", 2},
                                          {"PrecioSIVA", 43.1},
                                          {"TotalIVA", 13.8},
                                          {"Subtotal", 100}});
        }
        // A Factura of "0" marks a note as not invoiced. The discount of 5 makes this the one note
        // for the discounts section.
        addNote(4, kToday + "10:00:00", {{"Total", 50}, {"Factura", "0"}, {"Descuento", 5}});
        addNote(5, kToday + "11:00:00", {{"Total", 0}, {"Factura", "0"}, {"Cliente", 2}});
        ctx->cnn().insert("Tbl_App_CFDIs", {{"Folio", "A1"}, {"UUID", "UUID-A1"}});
        // Sold in April and cancelled on the report's day, so it is listed only if the
        // cancellation date is what counts.
        ctx->cnn().insert("tbl_app_saldosfacturascanceladas", {{"Id", 9},
                                                               {"Fecha", "2024-04-01 09:00:00"},
                                                               {"Total", 70},
                                                               {"Factura", "B7"},
                                                               {"FechaCancelacion", kToday + "13:00:00"},
                                                               {"ClienteFactura", 1}});
        ctx->cnn().insert("tbl_app_saldoscanceladas",
                          {{"Id", 8}, {"Fecha", kToday + "08:00:00"}, {"Total", 30}, {"Usuario", 2}});
        ctx->cnn().insert("tbl_app_kardexcanceladas", {{"Id", 1},
                                                       {"Saldo", 8},
                                                       {"Codigo", 7},
                                                       {"Nombre", "Arroz"},
                                                       {"Cantidad", 1},
                                                       {"Subtotal", 30},
                                                       {"Fecha", kToday + "08:00:00"}});
        // A return of note 1, dated by its own FechaDevolucion.
        ctx->cnn().insert("tbl_app_kardexdevoluciones", {{"Id", 1},
                                                         {"Saldo", 1},
                                                         {"Codigo", 7},
                                                         {"Nombre", "Arroz"},
                                                         {"Cantidad", 1},
                                                         {"FechaDevolucion", kToday + "14:00:00"}});
    }
};

TEST_P(NoteDetailTest, GeneralListsEachSectionUnlessExcluded) {
    addNotes();
    auto* screen = open<TFrmRepDetalleNotas>("ActDetalleNotas");
    const report::ReportData& data = show(screen);
    // The tax comes from the lines and the subtotal is 100 - 13.8 = 86.2. Notes 4 and 5 have no
    // lines, so both fields stay blank. A missing customer and one with an empty name both read
    // Publico En General.
    EXPECT_EQ(rowsOf(data, "DsNotasTodas", {"Id", "NomCliente", "TipoPago", "TotIVA", "Subtotal10", "NomUsuario"}),
              (QStringList{"1|Publico En General|Contado|13.8|86.2|Cajero Uno",
                           "2|Publico En General|Crédito|13.8|86.2|Cajero Uno",
                           "3|Publico En General|Contado|13.8|86.2|Cajero Uno",
                           "4|Publico En General|Contado|||Cajero Uno", "5|Publico En General|Contado|||Cajero Uno"}));
    // Three notes give one row: 3 x 100 = 300, 3 x 13.8 = 41.4 and 3 x 86.2 = 258.6. Credito1 is 1
    // although only note 2 was on credit, and Fecha1 is the time of the latest note.
    EXPECT_EQ(rowsOf(data, "DSCFactura",
                     {"Factura", "Total1", "TotIVA1", "SubTotal1", "Credito1", "NomCliente1", "RFCCliente1",
                      "UUIDFactura1", "Fecha1"}),
              QStringList{"A1|300|41.4|258.6|1|Ana|AAA010101AAA|UUID-A1|2024-05-17 09:03:00"});
    EXPECT_EQ(rowsOf(data, "DsFacturasCanceladas", {"Factura", "Total1", "NomCliente1"}), QStringList{"B7|70|Ana"});
    // The notes without an invoice; 1 to 3 are left to the invoice section.
    EXPECT_EQ(rowsOf(data, "DSSFactura", {"Id"}), (QStringList{"4", "5"}));
    EXPECT_EQ(rowsOf(data, "DSDetalleKardex", {"Id"}), (QStringList{"4", "5"}));
    EXPECT_EQ(rowsOf(data, "DSCanceladas", {"Id", "NomCliente", "NomUsuario"}),
              QStringList{"8|Publico En General|Cajero Uno"});
    EXPECT_EQ(rowsOf(data, "DSDevoluciones", {"Saldo", "Codigo"}), QStringList{"1|7"});
    // Here the missing customer stays blank instead of getting the general name.
    EXPECT_EQ(rowsOf(data, "DSDescuentos", {"Id", "NomCliente"}), QStringList{"4|"});

    // Each box leaves out a section, so with all of them checked the datasets below must be empty.
    for (QCheckBox* box : screen->exclusions) box->setChecked(true);
    const report::ReportData& none = show(screen);
    for (const char* dataset : {"DsNotasTodas", "DsFacturasCanceladas", "DSSFactura", "DSCFactura", "DSCanceladas",
                                "DSDevoluciones", "DSDescuentos"})
        EXPECT_EQ(none.dataSet(dataset)->rowCount(), 0) << dataset;
    // A report with every section excluded still gives at least one page.
    EXPECT_FALSE(screen->lastDocument().pages.empty());
}

TEST_P(NoteDetailTest, DetalladoListsTheLinesOfEachKindOfNote) {
    addNotes();
    auto* screen = open<TFrmRepDetalleNotas>("ActDetalleNotas");
    // isVisibleTo() asks whether the group would show if the screen did, so the answer does not
    // depend on the window being on display.
    EXPECT_TRUE(screen->Parametros->isVisibleTo(screen));
    screen->RbDetallado->setChecked(true);
    EXPECT_FALSE(screen->Parametros->isVisibleTo(screen));
    const report::ReportData& data = show(screen);
    EXPECT_TRUE(rowsOf(data, "DSSFacturaDetalle", {"IdSaldos"}).isEmpty());  // notes 4 and 5 have no lines
    // One row per product line, each with the total of its own note, 100, and not the 300 of the
    // invoice.
    EXPECT_EQ(rowsOf(data, "DsCFacturaDetalle", {"IdSaldos", "Factura", "UUIDFactura", "TotalSaldos"}),
              (QStringList{"1|A1|UUID-A1|100", "2|A1|UUID-A1|100", "3|A1|UUID-A1|100"}));
    // The line comes from the table of cancelled lines. The cancelled note was stored without a
    // Credito value and counts as cash.
    EXPECT_EQ(rowsOf(data, "DSCanceladasDetalle", {"IdSaldos", "Subtotal", "TipoPago"}), QStringList{"8|30|Contado"});
}

MORVA_ON_BOTH_ENGINES(NoteDetailTest);

}  // namespace
}  // namespace morva::reports::test

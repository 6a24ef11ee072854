/*
 * Exercises quotations from the line arithmetic up to the dialog that saves, reopens and deletes
 * them and the screen that follows them up. The dialog works on a fake sales screen: saving reads
 * its lines, stores a header with line rows, prints as configured and empties the cart; reopening
 * needs an empty cart and fills it again. A save that fails leaves both the stored quotation and
 * the cart as they were. Tests that look at printed values copy the dialog's last report into the
 * fixture first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/quotes/Cotizaciones.h"
#include "pos/aftersales/quotes/QuotePrint.h"
#include "pos/aftersales/quotes/QuoteTexts.h"
#include "pos/aftersales/quotes/SeguimientoCot.h"
#include "pos/aftersales/tests/FailInserts.h"
#include "pos/aftersales/tests/FakeSalesScreen.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

// The discount comes off the price first, then IEPS and VAT go on top. First case: 100 less 10 %
// is 90, times 1.16 is 104.4, and two pieces make 208.8 with 28.8 of VAT. Third case: 50 × 1.08 =
// 54 and 54 × 1.16 = 62.64, so the VAT of 8.64 is charged on the IEPS as well.
TEST(QuoteLineAmounts, TaxesAndDiscountFoldedIntoThePrice) {
    struct Case {
        const char* name;
        // By position: quantity, price, discount in percent, IEPS, ISH and VAT rates, whether the
        // product is taxable, and the special price. The VAT rate has no effect when taxable is
        // false. The special price gets the taxes but not the discount: 100 becomes 116.
        QuoteLineInput in;
        QuoteLineAmounts out;
    } cases[] = {
        {"taxable with 10 % off", {2, 100, 10, 0, 0, 16, true, 100}, {90, 104.4, 180, 208.8, 28.8, 0, 0, 116}},
        {"not taxable", {3, 10, 0, 0, 0, 16, false, 12}, {10, 10, 30, 30, 0, 0, 0, 12}},
        {"IEPS 8 and VAT", {1, 50, 0, 8, 0, 16, true, 50}, {50, 62.64, 50, 62.64, 8.64, 4, 0, 62.64}},
        {"ISH 3, no VAT", {2, 100, 0, 0, 3, 16, false, 100}, {100, 103, 200, 206, 0, 0, 6, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteLineAmounts a = quoteLineAmounts(c.in);
        EXPECT_NEAR(a.PrecioSIVA, c.out.PrecioSIVA, 1e-9);
        EXPECT_NEAR(a.Precio, c.out.Precio, 1e-9);
        EXPECT_NEAR(a.SubTotalIVA, c.out.SubTotalIVA, 1e-9);
        EXPECT_NEAR(a.Subtotal, c.out.Subtotal, 1e-9);
        EXPECT_NEAR(a.TotalIVA, c.out.TotalIVA, 1e-9);
        EXPECT_NEAR(a.TotalIEPS, c.out.TotalIEPS, 1e-9);
        EXPECT_NEAR(a.TotalISH, c.out.TotalISH, 1e-9);
        EXPECT_NEAR(a.PrecioEspecial, c.out.PrecioEspecial, 1e-9);
    }
}

// Cents are written as two digits over 100, so 208.8 gives 80/100. The caption loses its minus,
// currency sign and thousands comma, which makes the discount a positive number; an empty caption
// means none.
TEST(QuoteAmountInWords, PesosAndCents) {
    EXPECT_EQ(quoteAmountInWords(208.8), "DOSCIENTOS OCHO PESOS 80/100 M.N.");
    EXPECT_EQ(quoteAmountInWords(1234.5), "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.");
    EXPECT_EQ(discountFromCaption("-$1,023.20"), 1023.2);
    EXPECT_EQ(discountFromCaption(""), 0);
}

// The quotation dialog over a fake sales screen holding two lines: product 7
// (taxable, price 100 × 2, 10 % off) and a line typed without product ("00").
class Quotations : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        db::Database& d = ctx->cnn();
        d.insert("tbl_app_clientes", {{"Id", 15}, {"Nombre", "Ana Ruiz"}});
        d.insert("tbl_app_vendedores", {{"Id", 3}, {"Nombre", "Luis Vendedor"}});
        d.insert("tbl_app_productos", {{"Id", 7},
                                       {"Nombre", "Taladro"},
                                       {"CodigoDeBarras", "750123"},
                                       {"Precio1", 100},
                                       {"Costo", 60},
                                       {"Proveedor", 4},
                                       {"Grabable", true},
                                       {"Existencia", 12}});
        // Mode 1 prints, here in two copies; tests that want a preview or no output set mode 2 or
        // 0 before they save.
        ctx->conf().ConfImpCotizacion = 1;
        ctx->conf().ConfHImpCotizacion = 1;
        ctx->conf().ConfCImpCotizacion = 2;
        ctx->session().logIn(2, ctx->session().NombreUsuario());
        // The arguments are quantity, name, price, product code and discount in percent.
        ventas.addLine("2", "Taladro", "100", "7", "10");
        ventas.addLine("1", "Servicio", "50", "00");
    }
    std::unique_ptr<TFrmCotizaciones> dialog() {
        auto d = std::make_unique<TFrmCotizaciones>(*ctx, ventas, &sink);
        d->show();
        return d;
    }
    // BitBtn2 starts the save and refuses an empty cart; BitBtn5 carries the save out under the
    // name typed in between. A name already in use raises a question, so the test has to queue an
    // answer beforehand.
    void saveAs(TFrmCotizaciones& d, const QString& nombre) {
        d.BitBtn2->click();
        d.txtnombre->setText(nombre);
        d.BitBtn5->click();
    }
    int count(const QString& sql) { return ctx->cnn().scalar(sql).toInt(); }
    // Reads last, so the test has to assign the dialog's lastData() to it first. Without the data
    // set it gives an invalid value, which converts to 0 or an empty string.
    QVariant printed(int row, const QString& field) const {
        const report::DataSet* rows = last.dataSet("FDDatosCot");
        return rows ? rows->value(row, rows->fieldIndex(field)) : QVariant();
    }

    FakeSalesScreen ventas;
    devices::test::RecordingSink sink;
    report::ReportData last;
};

// The first save has emptied the cart, so the second dialog sees the Broca line alone. Replacing
// must remove the two old lines along with their header: one quotation and one line remain. The
// four prints are two saves of two copies.
TEST_P(Quotations, SavedTwiceUnderOneNameKeepsOneWithTheNewLines) {
    {
        auto d = dialog();
        saveAs(*d, "Obra 1");
    }
    ventas.addLine("5", "Broca", "20", "7");
    messages.answers = {true};
    auto d = dialog();
    saveAs(*d, "Obra 1");
    last = d->lastData();
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscotizaciones where Nombre = 'Obra 1'"), 1);
    const int id = count("select Id from tbl_app_saldoscotizaciones");
    EXPECT_EQ(count(QString("select count(*) from tbl_app_kardexcotizaciones where Saldo = %1").arg(id)), 1);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones"), 1);
    EXPECT_TRUE(messages.texts.contains("Ya existe la cotización, deseas reemplazarla?"));
    EXPECT_EQ(messages.texts.last(), "La cotización ha sido guardada, gracias");
    EXPECT_EQ(printed(0, "Saldo").toInt(), id);
    EXPECT_EQ(sink.printed.size(), 4u);  // two copies per print, no question between them
    EXPECT_FALSE(messages.texts.contains("Imprimir la siguiente copia"));
    EXPECT_TRUE(ventas.rows.isEmpty());
    EXPECT_TRUE(ventas.calls.contains("ReiniciarVentas"));
}

// The quotation number is on the first row only; the second carries 0. The caption -$23.20 arrives
// as a positive 23.2 in Efectivo. The first row repeats the first arithmetic case: 90 a piece, 180
// before and 208.8 after VAT.
TEST_P(Quotations, PrintRowsCarryTheSavedNumberOnTheFirstRowAndTheTaxes) {
    ctx->conf().ConfHImpCotizacion = 2;
    ventas.discount = "-$23.20";
    auto d = dialog();
    saveAs(*d, "Obra 2");
    last = d->lastData();
    const int id = count("select Id from tbl_app_saldoscotizaciones");
    EXPECT_EQ(printed(0, "Saldo").toInt(), id);
    EXPECT_EQ(printed(1, "Saldo").toInt(), 0);
    EXPECT_NEAR(printed(0, "Subtotal").toDouble(), 208.8, 1e-9);
    EXPECT_NEAR(printed(0, "SubTotalIVA").toDouble(), 180, 1e-9);
    EXPECT_NEAR(printed(0, "PrecioSIVA").toDouble(), 90, 1e-9);
    EXPECT_NEAR(printed(0, "TotalIVA").toDouble(), 28.8, 1e-9);
    EXPECT_EQ(printed(0, "CodBarras").toString(), "750123");
    EXPECT_EQ(printed(1, "Iva").toDouble(), 16);  // "00" lines carry VAT
    EXPECT_EQ(printed(0, "Efectivo").toDouble(), 23.2);
    const report::DataSet* words = last.dataSet("FDConLetraenprincipal");
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->value(0, 0).toString().endsWith("/100 M.N."));
    EXPECT_EQ(sink.previewed.size(), 1u);
}

TEST_P(Quotations, NothingPrintedInModeZeroButStoredAndCleared) {
    ctx->conf().ConfHImpCotizacion = 0;
    auto d = dialog();
    saveAs(*d, "Obra 3");
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscotizaciones"), 1);
    EXPECT_TRUE(sink.printed.empty());
    EXPECT_TRUE(sink.previewed.empty());
    EXPECT_TRUE(ventas.rows.isEmpty());
}

// Broca comes before Falla in the cart, so the new quotation has a valid line as well as the
// failing one, and neither may remain. The old quotation must keep its Taladro and Servicio lines,
// and the cart stays filled so that the user can try again.
TEST_P(Quotations, AFailedLineKeepsTheOldQuotation) {
    {
        auto d = dialog();
        saveAs(*d, "Obra 1");
    }
    failInserts(ctx->cnn(), "tbl_app_kardexcotizaciones", "Falla");
    ventas.addLine("1", "Broca", "10", "00");
    ventas.addLine("1", "Falla", "10", "00");
    messages.answers = {true};
    auto d = dialog();
    saveAs(*d, "Obra 1");
    EXPECT_EQ(messages.texts.last(), "No se pudo guardar la cotización, intentalo de nuevo, gracias");
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscotizaciones where Nombre = 'Obra 1'"), 1);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones where Nombre in ('Taladro', 'Servicio')"), 2);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones"), 2);
    EXPECT_FALSE(ventas.rows.isEmpty());
}

// A line the sales screen let through with figures no column holds keeps
// the old quotation and says so.
TEST_P(Quotations, ALinePastTheLimitKeepsTheOldQuotation) {
    {
        auto d = dialog();
        saveAs(*d, "Obra 1");
    }
    // The first pair has a quantity that is too large by itself. In the second both figures are
    // smaller, but the line amount, 10000000 × 10000000000, is 1e17.
    for (const auto& [cantidad, precio] :
         {std::pair{"99999999999999999999", "10"}, std::pair{"10000000", "10000000000"}}) {
        SCOPED_TRACE(cantidad);
        // A refused save leaves the cart filled, so the line of the round before has to be
        // removed.
        ventas.rows.clear();
        ventas.addLine(cantidad, "Broca", precio, "00");
        messages.answers = {true};
        auto d = dialog();
        saveAs(*d, "Obra 1");
        EXPECT_EQ(messages.texts.last(), quote_text::kFueraDeLimite);
        EXPECT_EQ(count("select count(*) from tbl_app_saldoscotizaciones"), 1);
        EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones"), 2);
        EXPECT_FALSE(ventas.rows.isEmpty());
    }
}

// A line without product is stored with Codigo -1 and has to come back as "00". Reopening also
// rebuilds the cart's columns: 5 joins code and barcode, 6 is the product's stock, 8 the code and
// 10 the discount.
TEST_P(Quotations, ReopenedLineWithoutProductComesBackAsDoubleZero) {
    ventas.cliente = 15;
    ventas.nombre = "Ana Ruiz";
    {
        auto d = dialog();
        saveAs(*d, "Obra 4");
        EXPECT_EQ(d->txtnombre->text(), "Obra 4");
    }
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones where Codigo = -1"), 1);
    auto d = dialog();
    ASSERT_EQ(d->ListBox1->count(), 1);
    EXPECT_TRUE(d->ListBox1->item(0)->text().endsWith("Ana Ruiz"));
    d->ListBox1->setCurrentRow(0);
    QTest::keyClick(d->ListBox1, Qt::Key_Return);
    const int id = count("select Id from tbl_app_saldoscotizaciones");
    EXPECT_EQ(ventas.currCot, id);
    ASSERT_EQ(ventas.rows.size(), 2);
    EXPECT_EQ(ventas.rows[1][8], "00");
    EXPECT_EQ(ventas.rows[1][5], "00/");
    EXPECT_EQ(ventas.rows[0][5], "7/750123");
    EXPECT_EQ(ventas.rows[0][6], "12");
    EXPECT_EQ(ventas.rows[0][10], "10");
    // The earlier save also left calls in the list, so the comparison starts at setCliente.
    EXPECT_EQ(ventas.calls.mid(ventas.calls.indexOf("setCliente 15")),
              QStringList({"setCliente 15", "ActualizaSuma", "focusCodeBox"}));
    // Reopened into a cart that holds goods: refused.
    auto again = dialog();
    again->ListBox1->setCurrentRow(0);
    again->BitBtn6->click();
    EXPECT_EQ(messages.texts.last(),
              "Hay productos pendientes en la pantalla de ventas, por favor retiralos antes de abrir una cotización, "
              "gracias");
    EXPECT_EQ(ventas.rows.size(), 2);
}

// With an empty cart BitBtn1 and BitBtn2 refuse, and BitBtn6 refuses without a selected quotation.
// Deleting removes the header and its lines, but the comments in tbl_app_ComentariosCot stay.
TEST_P(Quotations, RefusalsAndDeletion) {
    ventas.ReiniciarVentas();
    auto d = dialog();
    d->BitBtn1->click();
    d->BitBtn2->click();
    d->BitBtn6->click();
    EXPECT_EQ(messages.texts, QStringList({"No hay productos seleccionados en la pantalla de ventas, gracias",
                                           "No hay productos seleccionados en la pantalla de ventas, gracias",
                                           "Por favor selecciona una cotización de la lista, gracias"}));
    ctx->cnn().insert("tbl_app_saldoscotizaciones", {{"Id", 9}, {"Nombre", "Vieja"}, {"Fecha", "2024-05-10 09:00:00"}});
    ctx->cnn().insert("tbl_app_kardexcotizaciones", {{"Saldo", 9}, {"Codigo", 7}, {"Cantidad", 1}});
    ctx->cnn().insert("tbl_app_ComentariosCot", {{"Cotizacion", 9}, {"Comentario", "Llamar"}});
    // The rows were inserted behind the open dialog, so its list has to be loaded again before one
    // can be selected.
    d->CmbDiasChange();
    d->ListBox1->setCurrentRow(0);
    messages.answers = {true};
    QTest::keyClick(d->ListBox1, Qt::Key_Delete);
    EXPECT_EQ(messages.texts.last(),
              "Estas seguro(a) de querer borrar la cotización: 9 - Vieja - 10/05/2024 09:00:00 ?");
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscotizaciones"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcotizaciones"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_ComentariosCot"), 1);
    EXPECT_EQ(d->ListBox1->count(), 0);
    d->BitBtn2->click();
}

// Quotation 10 is listed first, so row 1 is number 9, and the status box follows the current row.
// Pressing Return stores the comment under the logged-in user's name and empties the box.
TEST_P(Quotations, FollowUpSetsStatesAndKeepsComments) {
    ctx->cnn().insert("tbl_app_saldoscotizaciones", {{"Id", 9}, {"Nombre", "B"}, {"Vendedor", 3}, {"Tipo", "Activa"}});
    ctx->cnn().insert("tbl_app_saldoscotizaciones",
                      {{"Id", 10}, {"Nombre", "A"}, {"Cliente", 15}, {"Tipo", "Aceptada"}});
    grant(2, {94, 96, 97});
    openMainWindow(2);
    auto* screen = new TFrmSeguimientoCot(*ctx);
    main->openWidget(screen);
    ASSERT_EQ(screen->DBGrid1->rowCount(), 2);
    EXPECT_EQ(screen->DBGrid1->item(0, 1)->text(), "A");
    EXPECT_EQ(screen->DBGrid1->item(0, 4)->text(), "Ana Ruiz");
    EXPECT_EQ(screen->CmbStatus->currentText(), "Aceptada");
    EXPECT_EQ(screen->GdComentarios->editTriggers(), QAbstractItemView::NoEditTriggers);  // no module 95
    screen->DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(screen->CmbStatus->currentText(), "Activa");
    screen->CmbStatus->setCurrentIndex(1);
    // Setting the index from code does not emit the combo box's activated signal, so the handler
    // is called by hand to store the new state.
    screen->CmbStatusClick();
    EXPECT_EQ(ctx->cnn().scalar("select Tipo from tbl_app_saldoscotizaciones where Id = 9").toString(), "Postergada");
    screen->TxtComentario->setText("Llamar el lunes");
    QTest::keyClick(screen->TxtComentario, Qt::Key_Return);
    ASSERT_EQ(screen->GdComentarios->rowCount(), 1);
    EXPECT_EQ(screen->GdComentarios->item(0, 2)->text(), "Cajero Uno");
    EXPECT_TRUE(screen->TxtComentario->text().isEmpty());
    screen->GdComentarios->setCurrentCell(0, 0);
    messages.answers = {true};
    screen->BtnBorrarCom->click();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer boirrar el comentario seleccionado?");
    EXPECT_EQ(count("select count(*) from tbl_app_ComentariosCot"), 0);
    closeChildren();
}

TEST_P(Quotations, SalesScreenButtonOpensTheDialogAndFollowUpOpensFromIt) {
    registerAfterSalesModule(modules);
    grant(2, {93});
    openMainWindow(2);
    // openQuotation() blocks in the modal dialog, so the click is queued beforehand and runs
    // inside the dialog's event loop. BitBtn8 has to end the dialog as well as open the follow-up
    // screen, or the call below would not return.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFrmCotizaciones*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->BitBtn8->isEnabled());
        d->BitBtn8->click();
    });
    main->afterSales().openQuotation(ventas);
    EXPECT_NE(main->findScreen("FrmSeguimientoCot"), nullptr);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(Quotations);

}  // namespace
}  // namespace morva::aftersales::test

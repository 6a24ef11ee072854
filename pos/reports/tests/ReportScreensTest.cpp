/*
 * Runs the report screens from menu action to printed page. The main test works through kCases: it
 * opens a screen, ticks its lists and buttons, shows the report, writes it to a PDF and looks for
 * a title and a value in the text read back. The other tests cover the button that edits a
 * template, both its access right and the template it opens, and the independence of two copies of
 * one screen. addSale supplies the rows, and the values expected in kCases come from it, so the
 * two must be changed together.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "pos/reports/CheckList.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "reporting/PdfOutput.h"
#include "reporting/TemplateEditor.h"

namespace morva::reports::test {
namespace {

// One run of the PDF test: which screen to open, what to tick on it and what the page must then
// say.
struct ScreenCase {
    const char* action;
    // Object names, ticked in the order given. Each must exist on the screen, because the lookup
    // result is used without a null check.
    QStringList choices;  // radio buttons and check boxes to tick
    const char* title;
    // Text exactly as printed, so amounts include the currency sign and two decimals.
    const char* value;  // a value of the fixture the report prints
};

// Rows for the same action differ in their choices, so the title or the value should tell the
// views apart wherever possible. The amounts follow from the one sale line in addSale: $232.00 is
// 2 x 116, $200.00 before VAT is 2 x 100, $72.00 is the profit 232 - 2 x 80 and $7.50 is the
// commission.
const ScreenCase kCases[] = {
    {"AcVentasFamilia", {"Rbxfamilia"}, "Ganancias por Familia", "Abarrotes"},
    {"AcVentasFamilia", {"RbAntesIva"}, "Ganancias por Familia", "$200.00"},
    {"AcVentasFamilia", {"RbProveedor"}, "Ganancias por Proveedor", "La Costeña"},
    {"AcVentasFamilia", {"RbVendedor"}, "Ganancias por Vendedor", "Vendedora Ana"},
    {"AcVentasxProveedor", {"RBVentas"}, "Reporte de Ventas por Proveedor", "La Costeña"},
    {"AcVentasxProveedor", {"RbCotizaciones"}, "Reporte de Cotizaciones por Proveedor", "Pastel"},
    {"AcVentasVendedor", {"RbOp1"}, "Reporte de Ventas por Vendedor", "Cliente Mayorista"},
    {"AcVentasVendedor", {"RbOp2", "ChkNuevos"}, "Reporte de Ventas por Vendedor", "Vendedora Ana"},
    {"ActRepComisionesVendedores", {"RbTodas"}, "Reporte de Comisiones por Vendedor", "$7.50"},
    {"ActRepComisionesVendedores", {"RadioButton2"}, "Reporte de Comisiones por Vendedor", "Vendedora Ana"},
    {"AcVentasCliente", {"ChkGeneral"}, "Reporte de Ventas por Cliente", "Cliente Mayorista"},
    {"AcVentasCliente", {"ChkMensual"}, "Ventas por Cliente por Mes", "Cliente Mayorista"},
    {"AcVentasCliente", {"ChkFamilia"}, "Ventas por Cliente por Familia", "Abarrotes"},
    {"AcVentasCliente", {"ChkDetallado"}, "Ventas por Cliente Detallado", "Arroz 1kg"},
    {"AcCorteSimplificado", {"RBCant"}, "Corte de Caja Simplificado", "Arroz 1kg"},
    {"AcCorteSimplificado", {"RBNombre", "ChkUsuarios"}, "Corte de Caja Simplificado", "$232.00"},
    {"AcRepDatosExtras", {}, "Datos Extras", "Placas ABC-123"},
    {"AcRepTopVentas", {}, "Top Ventas", "Arroz 1kg"},
    {"AcRepTopVentas", {"ChkGan"}, "Los de mayor ganancia", "$72.00"},
    {"AcRepCompras", {"RbGeneral"}, "Reporte de Compras", "La Costeña"},
    {"AcRepCompras", {"RbDetallado"}, "Reporte de Compras Detallado", "Abarrotes"},
    {"AcReporteTraspasos", {"RbSucursales"}, "Reporte de Traspasos entre Sucursales", "Centro"},
    {"AcReporteTraspasos", {"RbAlmacenes"}, "Reporte de Traspasos entre Almacenes", "D'Ana"},
    {"AcSaldosClientes", {"ChkVendedor"}, "Reporte de Saldos de Clientes", "Cliente Mayorista"},
    {"ReportePagosCreditos", {}, "Reporte de Pagos a Créditos", "Cliente Mayorista"},
    {"AcRepSeguimientoCred", {"Rbxcreacion"}, "Reporte de Seguimiento a Créditos", "Cliente Mayorista"},
    {"AcRepVentasGananciasCob", {}, "Ventas y ganancias respecto a cobranza", "Vendedora Ana"},
    {"AcVentasDia", {"RbGeneral"}, "Reporte de Ventas", "Abarrotes"},
    {"AcVentasDia", {"RbDesgloseIVA"}, "Desglose de IVA", "$200.00"},
    {"AcVentasDia", {"RbDesgloseIVAProducto"}, "Desglose de IVA por producto", "Arroz 1kg"},
    {"AcRepDiario", {}, "Reporte Diario", "Arroz 1kg"},
};

// The report actions and their screens.
const QStringList kActions{
    "AcVentasFamilia",      "AcVentasxProveedor",      "AcVentasVendedor", "ActRepComisionesVendedores",
    "AcVentasCliente",      "AcCorteSimplificado",     "AcRepDatosExtras", "AcRepTopVentas",
    "AcRepCompras",         "AcReporteTraspasos",      "AcSaldosClientes", "ReportePagosCreditos",
    "AcRepSeguimientoCred", "AcRepVentasGananciasCob", "AcVentasDia",      "AcRepDiario"};

// Returns the text of a PDF as one line. It needs the pdftotext program on the path; the dash
// sends its output to stdout instead of a file. If the program cannot start, the result is empty
// and the caller's contains() checks fail. simplified() turns line breaks and runs of spaces into
// single spaces, so a title that wraps on the page still matches.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished();
    // Compatibility form: the "fi" ligature the PDF font uses reads as two letters.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

// addSale is called by the tests that need data instead of running for all of them, so the tests
// on access rights and on separate copies work without these rows.
class ReportScreensTest : public ReportsTest {
protected:
    // One sale of the fixed clock's day that every report of these screens reads.
    void addSale() {
        addFamily(1, "Abarrotes");
        addSupplier(3, "La Costeña");
        addSeller(5, "Vendedora Ana");
        addCustomer(10, "Cliente Mayorista");
        addProduct(7501, "Arroz 1kg", {{"Familia", 1}, {"Proveedor", 3}, {"Precio1", 116}, {"Costo", 80}});
        // A cash note, paid in full. It has no row in tbl_app_credito, so the commission report
        // has to list it under paid notes too. The customer has no earlier note, so the run with
        // ChkNuevos still finds him.
        addNote(1, "2024-05-17 09:00:00", {{"Cliente", 10}, {"Vendedor", 5}, {"Total", 232}, {"EfectivoPagado", 232}});
        // Saldo 1 ties the line to the note above, and its Subtotal equals the note's total of
        // 232. It repeats the seller, supplier, cost and prices because reports read them from the
        // line as sold.
        addLine("2024-05-17 09:00:00", {{"Codigo", 7501},
                                        {"Nombre", "Arroz 1kg"},
                                        {"Cantidad", 2},
                                        {"Precio", 116},
                                        {"PrecioSIVA", 100},
                                        {"Iva", 16},
                                        {"Costo", 80},
                                        {"Subtotal", 232},
                                        {"Total", 232},
                                        {"Saldo", 1},
                                        {"Vendedor", 5},
                                        {"Proveedor", 3},
                                        {"Comision", 7.5}});
        // Uses the code of the rice but another name: Pastel occurs nowhere else in the data, so
        // finding it on the page proves that the quotations were read.
        ctx->cnn().insert("tbl_app_kardexcotizaciones", {{"Codigo", 7501},
                                                         {"Nombre", "Pastel"},
                                                         {"Cantidad", 1},
                                                         {"Precio", 300},
                                                         {"Subtotal", 300},
                                                         {"Proveedor", 3},
                                                         {"Fecha", "2024-05-17 10:00:00"}});
        // Nota 1 attaches this text to the cash note; the Datos Extras case looks for it.
        ctx->cnn().insert("Tbl_App_SaldosDatosExtras", {{"Nota", 1}, {"Campo1", "Placas ABC-123"}});
        // The credit side hangs on note 2: it is the Documento of both the instalment and the
        // payment below. Of the 100 owed, 40 is paid, which is why saldo is 60 and Pagado is still
        // false. Change one of these amounts and the others must follow.
        addNote(2, "2024-05-17 10:00:00", {{"Cliente", 10}, {"Vendedor", 5}, {"Total", 100}, {"Credito", true}});
        ctx->cnn().insert("tbl_app_credito", {{"cliente", 10},
                                              {"Documento", 2},
                                              {"Cantidad", 100},
                                              {"saldo", 60},
                                              {"Fecha", "2024-05-17 10:00:00"},
                                              {"fechavencimiento", "2024-06-17 00:00:00"},
                                              {"Pagado", false}});
        ctx->cnn().insert("tbl_app_saldoscredito", {{"Id", 1}, {"Fecha", "2024-05-17 12:00:00"}, {"Cliente", 10}});
        // Saldo here is the Id of the payment header inserted just above, while Documento names
        // the note being paid.
        ctx->cnn().insert("tbl_app_kardexcredito", {{"Saldo", 1},
                                                    {"Documento", 2},
                                                    {"Cantidad", 40},
                                                    {"Cliente", 10},
                                                    {"Fecha", "2024-05-17 12:00:00"},
                                                    {"Usuario", 2}});
        // The supplier is stored on the header only, so the general purchases report needs this
        // row to print La Costeña.
        ctx->cnn().insert(
            "tbl_app_saldoscompras",
            {{"Id", 1}, {"Fecha", "2024-05-17 08:00:00"}, {"Tipo", "Compra"}, {"Proveedor", 3}, {"Total", 500}});
        ctx->cnn().insert("tbl_app_kardexcompras", {{"Saldo", 1},
                                                    {"Codigo", 7501},
                                                    {"Nombre", "Arroz 1kg"},
                                                    {"Cantidad", 10},
                                                    {"Precio", 50},
                                                    {"Subtotal", 500},
                                                    {"Fecha", "2024-05-17 08:00:00"}});
        ctx->cnn().insert("tbl_app_sucursales", {{"Id", 4}, {"Sucursal", "Centro"}});
        ctx->cnn().insert("tbl_app_saldostraspasos", {{"Id", 1}, {"Fecha", "2024-05-17 09:30:00"}, {"Cliente", 4}});
        ctx->cnn().insert("tbl_app_kardextraspasos", {{"Saldo", 1},
                                                      {"Codigo", 7501},
                                                      {"Nombre", "Arroz 1kg"},
                                                      {"Cantidad", 1},
                                                      {"Fecha", "2024-05-17 09:30:00"}});
        ctx->cnn().insert("tbl_app_almacenes", {{"Id", 1}, {"Almacen", "D'Ana"}});
        // No header row is inserted for this transfer, and its line sets no Saldo; the warehouse
        // report is still expected to print D'Ana.
        ctx->cnn().insert("tbl_app_KardexTraspasosAlmacenes", {{"AlmacenDestino", "D'Ana"},
                                                               {"Codigo", 7501},
                                                               {"Producto", "Arroz 1kg"},
                                                               {"Cantidad", 1},
                                                               {"Fecha", "2024-05-17 09:45:00"}});
    }
};

TEST_P(ReportScreensTest, EveryReportOfTheScreensPrintsItsTitleAndData) {
    addSale();
    for (const ScreenCase& c : kCases) {
        // Names the action and its choices in each failure of this pass, as the loop runs all
        // cases within one test. The parentheses matter: they build a string first, since two
        // plain character pointers cannot be added.
        SCOPED_TRACE(c.action + (" " + c.choices.join(' ')).toStdString());
        auto* screen = open<ReportScreen>(c.action);
        // A failed ASSERT leaves the whole test, so the cases after it are not run; the EXPECT
        // checks further down let the loop go on.
        ASSERT_NE(screen, nullptr);
        // Some reports refuse to run until something is ticked in their list. Ticking everything
        // up front avoids that message, and a screen with no such list just skips the loop.
        for (CheckList* list : screen->findChildren<CheckList*>()) list->all()->setChecked(true);
        for (const QString& name : c.choices) screen->findChild<QAbstractButton*>(name)->setChecked(true);
        show(screen);
        // A message here means the report declined to run, so there would be no fresh document to
        // print.
        ASSERT_EQ(messages.texts, QStringList{});
        // The same path serves every case: each run overwrites the PDF of the last, and it is read
        // back before the next one starts.
        const QString pdf = home() + "/reporte.pdf";
        report::writePdf(screen->lastDocument(), pdf);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.value)) << text.toStdString();
        // Closing the screen makes the next case open a new one, so ticks left from this case
        // cannot affect it.
        closeChildren();
    }
}

TEST_P(ReportScreensTest, ModificarReporteNeedsTemplateDesign) {
    QList<int> withoutDesign = allModules();
    // Only 90 is taken away, so a disabled button can be blamed on that one module and not on a
    // user who lacks others.
    withoutDesign.removeAll(90);
    for (bool design : {false, true}) {
        // The rights are set before the window is opened, and the window is dropped at the end of
        // the pass, so the second pass starts with a new window under the new rights.
        grant(2, design ? allModules() : withoutDesign);
        openMainWindow(2);
        // kActions repeats the actions of kCases without duplicates. Nothing links the two lists,
        // so a new screen has to be added to both.
        for (const QString& action : kActions) {
            auto* screen = open<ReportScreen>(action);
            ASSERT_NE(screen, nullptr) << action.toStdString();
            EXPECT_EQ(screen->designButton()->isEnabled(), design) << action.toStdString();
            // Without the right the button is greyed out but must still be there with its caption.
            EXPECT_EQ(screen->designButton()->text(), "Modificar Reporte");
        }
        closeChildren();
        main.reset();
    }
}

TEST_P(ReportScreensTest, ModificarReporteEditsTheTemplateOfTheChosenReport) {
    addSale();
    auto* screen = open<ReportScreen>("AcVentasFamilia");
    screen->findChild<QAbstractButton*>("RbProveedor")->setChecked(true);
    QString edited;
    QTimer poll;  // the editor comes up once the report's data is read
    // The cast gives null while no modal window is up or when it is some other dialog, so the
    // timer simply tries again 20 ms later. Once the editor is found, its text is copied before
    // reject() closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* editor = qobject_cast<report::TemplateEditor*>(QApplication::activeModalWidget())) {
            edited = editor->text();
            editor->reject();
        }
    });
    // Polling has to start before the click, because click() does not return while the modal
    // editor is open. The timer fires inside the editor's own event loop, and closing the editor
    // there is what lets the test continue.
    poll.start(20);
    screen->designButton()->click();
    poll.stop();
    // RbProveedor was chosen, so the supplier template must be the one loaded. If the editor never
    // came up, edited is still empty and this fails; left(200) keeps the failure message short.
    EXPECT_TRUE(edited.contains("<report name=\"GananciasXProveedor\"")) << edited.left(200).toStdString();
}

TEST_P(ReportScreensTest, EachActionOpensAnotherIndependentCopy) {
    auto* first = open<ReportScreen>("AcRepTopVentas");
    auto* second = open<ReportScreen>("AcRepTopVentas");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), "Top Ventas");
    // Opening the second copy must neither reuse nor replace the first, so both windows count.
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
    // Only the first copy is run. The second must still have no data set, which would not hold if
    // the copies shared their results.
    show(first);
    EXPECT_NE(first->lastData().dataSet("DSTopVentas"), nullptr);
    EXPECT_EQ(second->lastData().dataSet("DSTopVentas"), nullptr);
}

MORVA_ON_BOTH_ENGINES(ReportScreensTest);

}  // namespace
}  // namespace morva::reports::test

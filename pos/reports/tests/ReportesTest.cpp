/*
 * Drives the Reportes window, its label panels and the chart and diagnosis windows it leads to,
 * with key presses and clicks against a test database. The tests reach the window through
 * reportes(), which opens the main window once and then runs a special action by name. Labels go
 * in through add(), and the tests read back the counter text, the label data sets or the printed
 * PDFs. Questions take their answers from messages.answers, so a yes has to be queued before the
 * step that asks.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "pos/core/SearchCallers.h"
#include "pos/reports/charts/Grafica.h"
#include "pos/reports/charts/VentasVsCobranza.h"
#include "pos/reports/diagnosis/Diagnostico.h"
#include "pos/reports/selection/Reportes.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "reporting/tests/ReportTestSupport.h"

namespace morva::reports::test {
namespace {

class ReportesTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        // Stands in for the product search: it records who asked and hands back product 123 at
        // once, so no search window opens.
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            pickCaller = request.callerCode();
            request.handBack(core::Pick{core::Pick::Kind::Product, {"123"}});
        });
        // Product 123 has a barcode unlike its id, so "7501234" and "123" test two ways of finding
        // it. Product 7 has a 60-character name, longer than the 50 a label keeps.
        addProduct(123, "Queso Oaxaca", {{"Precio1", 85.5}, {"CodigoDeBarras", "7501234"}});
        addProduct(4567, "Crema", {{"Precio1", 30}});
        addProduct(7, QString(60, QLatin1Char('N')), {{"Precio1", 10}});
    }
    void TearDown() override {
        messages.answers = QList<bool>(10, true);  // the window asks before it closes
        ReportsTest::TearDown();
    }

    // The window as the special actions show it.
    TFrmReportes* reportes(int id) {
        // Only the first call grants modules and opens the main window; later calls reuse it with
        // the windows already open in it.
        if (!main) {
            grant(2, allModules() << 27 << 29 << 37);
            openMainWindow(2);
        }
        // Ids other than 2 and 4 go to the diagnosis action. The handler is called directly
        // because the actions stay disabled, and triggering a disabled QAction does nothing. The
        // result is null when no FrmReportes is left open, as after 13.
        const char* action = id == 2 ? "AcEtiquetasCabezeras" : id == 4 ? "AcEtPrecioycodigo" : "AcGraficaDiagnostico";
        (*modules.specialAction(action))(*main, *main->actionTable().find(action));
        return qobject_cast<TFrmReportes*>(main->findScreen("FrmReportes"));
    }
    // Return has to come before the click: it looks the product up, and the button then stores
    // that product with the quantity.
    static void add(LabelPanel* panel, const QString& code, const QString& cantidad) {
        panel->EdtCodigo->setText(code);
        QTest::keyClick(panel->EdtCodigo, Qt::Key_Return);
        panel->EdtCantidad->setText(cantidad);
        panel->BtnAgregar->click();
    }

    int pickCaller = 0;
};

// Each row's values as they are, joined by "|" (the codes keep their zeros).
QStringList textsOf(const report::DataSet& set) {
    QStringList rows;
    for (int r = 0; r < set.rowCount(); ++r) {
        QStringList values;
        // rowsOf() would read "0000000123" as a number and give "123", so the values are taken
        // here as text.
        for (int f = 0; f < set.fields().size(); ++f) values << set.value(r, f).toString();
        rows << values.join('|');
    }
    return rows;
}

TEST(LabelListsTest, CodesAndPages) {
    EXPECT_EQ(tenDigitCode(123), "0000000123");
    // Eleven digits: the leading one is dropped and the last ten stay.
    EXPECT_EQ(tenDigitCode(12345678901), "2345678901");
    // A page counts as 30 labels, so 45 / 30 gives 1.5 and 10 / 30 gives 0.3333.
    EXPECT_EQ(totalPaginas(45), "Total: 45 Páginas: 1.5");
    EXPECT_EQ(totalPaginas(10), "Total: 10 Páginas: 0.3333");
    EXPECT_EQ(totalPaginas(0), "Total: 0 Páginas: 0");
}

TEST_P(ReportesTest, TheWindowIsSingleAndItsActionsStayDisabled) {
    TFrmReportes* first = reportes(2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(main->windowOf("TFrmReportes"));
    EXPECT_EQ(first->windowTitle(), "Reportes");
    EXPECT_EQ(first->Paneles->currentWidget(), first->PnlCabeceras);
    EXPECT_EQ(first->PnlCabeceras->title(), "Etiquetas de Precios para Cabeceras");
    // The second action must reuse the window and only switch its panel, hence the same pointer
    // and a single MDI child.
    EXPECT_EQ(reportes(4), first);
    EXPECT_EQ(first->Paneles->currentWidget(), first->PnlPrecioCodigo);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    for (const char* action : {"AcEtiquetasCabezeras", "AcEtPrecioycodigo", "AcGraficaDiagnostico"})
        EXPECT_FALSE(enabled(action)) << action;

    // No keeps it open; yes closes it.
    main->mdiArea()->closeAllSubWindows();
    // No answer is queued yet, and the question then counts as No.
    EXPECT_EQ(messages.texts, QStringList{kCerrarPantalla});
    EXPECT_TRUE(main->windowOf("TFrmReportes"));
    messages.answers << true;
    closeChildren();
    EXPECT_FALSE(main->windowOf("TFrmReportes"));
}

TEST_P(ReportesTest, IdsOpenTheChartAndDiagnosisWindows) {
    TFrmReportes* window = reportes(2);
    window->Reporte(9);
    // Ids 9 and 14 open windows of their own, 7 switches the panel, and 18 leaves the panel of 7
    // in place.
    window->Reporte(14);
    EXPECT_NE(main->findScreen("FrmGrafica"), nullptr);
    EXPECT_NE(main->findScreen("FrmVentasVsCobranza"), nullptr);
    window->Reporte(7);
    EXPECT_EQ(window->Paneles->currentWidget(), window->panel(7));
    EXPECT_EQ(qobject_cast<QGroupBox*>(window->panel(7))->title(), "Reporte de Ventas");
    window->Reporte(18);
    EXPECT_EQ(window->Paneles->currentWidget(), window->panel(7));

    messages.answers << true;
    reportes(13);  // the diagnosis, and this window closes
    // The closed window is deleted through the event queue, so the pending deletions are delivered
    // before the lookups below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(main->findScreen("FrmDiagnostico"), nullptr);
    EXPECT_EQ(main->findScreen("FrmReportes"), nullptr);
    EXPECT_FALSE(main->windowOf("TFrmReportes"));
}

TEST_P(ReportesTest, BarcodeLabelsCountAndPreviewTheirCodes) {
    TFrmReportes* window = reportes(2);
    window->Reporte(1);
    LabelPanel* panel = window->PnlEtiquetasCB;
    add(panel, "7501234", "2");  // by barcode
    add(panel, "4567", "1");
    EXPECT_EQ(panel->LblTotal->text(), "Total: 3");
    EXPECT_EQ(panel->Grid->rowCount(), 3);  // and the trailing empty row

    // Nothing found (a typed "%" is a code, not a pattern), or no quantity: refused, nothing reused.
    add(panel, "%", "1");
    add(panel, "999", "1");
    panel->EdtCantidad->setText("");
    panel->EdtCodigo->setText("7");
    QTest::keyClick(panel->EdtCodigo, Qt::Key_Return);
    panel->BtnAgregar->click();
    // An unknown code is refused twice, on Return and again by the button, which makes four
    // messages for "%" and "999". Code 7 is found, so its blank quantity adds only the button's
    // message.
    EXPECT_EQ(messages.texts, (QStringList{kNoExisteProducto, kSinProductoEtiqueta, kNoExisteProducto,
                                           kSinProductoEtiqueta, kSinProductoEtiqueta}));
    EXPECT_EQ(panel->lines().size(), 2);

    // Product 7 is still held from the lookup above, so giving the quantity is enough to add it.
    panel->EdtCantidad->setText("1");
    panel->BtnAgregar->click();
    panel->BtnAccion->click();
    // One row per label, not per line: 2 + 1 + 1 labels give four rows, and the long name is cut
    // to 50 characters.
    EXPECT_EQ(textsOf(*window->labelData().dataSet("tbl_App_etiquetas")),
              (QStringList{"0000000123|Queso Oaxaca", "0000000123|Queso Oaxaca", "0000004567|Crema",
                           "0000000007|" + QString(50, QLatin1Char('N'))}));

    // "Borrar Linea" takes the line's labels off the counter.
    panel->Grid->setCurrentCell(0, 1);
    QTest::keyClick(panel->Grid, Qt::Key_Delete);
    // Four labels less the two of the first line leave 2, and 2 / 30 = 0.06666 is cut to four
    // decimals, not rounded to 0.0667.
    EXPECT_EQ(panel->LblTotal->text(), "Total: 2 Páginas: 0.0666");
    EXPECT_EQ(panel->lines().size(), 2);

    panel->BtnLimpiar->click();  // answered No
    EXPECT_EQ(panel->lines().size(), 2);
    messages.answers << true;
    panel->BtnLimpiar->click();
    EXPECT_EQ(window->contador, 0);
    EXPECT_EQ(panel->LblTotal->text(), "Total: 0");
    EXPECT_EQ(panel->Grid->rowCount(), 1);
}

TEST_P(ReportesTest, ShelfHeadersGoThreeToARow) {
    TFrmReportes* window = reportes(2);
    LabelPanel* panel = window->PnlCabeceras;
    // Rows are the quantity divided by three, rounded up: 3 gives 1, 4 gives 2 and 7 gives 3.
    for (const auto& [cantidad, rows] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{7, 3}}) {
        panel->Limpiar();  // without asking
        add(panel, "123", QString::number(cantidad));
        panel->BtnAccion->click();
        EXPECT_EQ(window->labelData().dataSet("tbl_App_etiquetas2")->rowCount(), rows) << cantidad;
    }
    // The last of the 7 labels sits alone in its row, so the second and third places are empty.
    // The field Codigo holds the price here, and ProdCod the product.
    EXPECT_EQ(rowsOf(window->labelData(), "tbl_App_etiquetas2", {"Codigo", "ProdCod", "Codigo2", "Nombre3"}).last(),
              "85.5|123||");
    EXPECT_EQ(messages.texts, QStringList{});

    // A blank code box opens the product search, whose pick lands in this panel.
    panel->EdtCodigo->clear();
    QTest::keyClick(panel->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(pickCaller, core::search_caller::kReports);
    EXPECT_EQ(panel->EdtCodigo->text(), "123");
    EXPECT_TRUE(window->PnlEtiquetasCB->EdtCodigo->text().isEmpty());
}

TEST_P(ReportesTest, PriceAndBarcodeLabelsPrintAJobPerLineWithCode39) {
    TFrmReportes* window = reportes(4);
    LabelPanel* panel = window->PnlPrecioCodigo;
    QTemporaryDir dir;
    QStringList pdfs;
    QList<int> copies;
    // The route is called once per job, after the copies are set, and sends each job to its own
    // PDF.
    window->printer.route = [&](QPrinter& printer, int job) {
        pdfs << dir.filePath(QStringLiteral("etiqueta%1.pdf").arg(job));
        copies << printer.copyCount();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfs.last());
    };
    panel->BtnAccion->click();  // no lines: nothing printed
    EXPECT_TRUE(pdfs.isEmpty());

    add(panel, "123", "40");
    add(panel, "7", "5");
    EXPECT_EQ(panel->LblTotal->text(), "Total: 45 Páginas: 1.5");
    panel->BtnAccion->click();
    // Two lines make two jobs, with the quantity passed as the copy count, not 45 separate labels.
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_EQ(copies, (QList<int>{40, 5}));
    const QString prefix = dir.filePath("pagina");
    report::test::runTool("pdftoppm", {"-r", "300", "-png", pdfs[0], prefix});
    QStringList decoded;
    for (const QString& png : QDir(dir.path()).entryList({"pagina*.png"}))
        decoded << report::test::runTool("zbarimg", {"--quiet", dir.filePath(png)}).split('\n', Qt::SkipEmptyParts);
    // The rendered label must scan as exactly one Code 39 symbol holding the ten-digit code, so a
    // barcode too fine or too crowded to read fails here.
    EXPECT_EQ(decoded, QStringList{"CODE-39:0000000123"});
    const QString text = report::test::runTool("pdftotext", {pdfs[0], "-"});
    EXPECT_TRUE(text.contains("Queso Oaxaca")) << text.toStdString();
    EXPECT_TRUE(text.contains("$85.50")) << text.toStdString();
}

MORVA_ON_BOTH_ENGINES(ReportesTest);

}  // namespace
}  // namespace morva::reports::test

/*
 * Checks product labels from the price calculation to the printed bar code. List rows of product
 * and count become label rows, a template lays them out, and the resulting PDF is turned into
 * images and read by a bar code reader, so a code that looks right but does not scan fails. The
 * screen tests build the list by typing, by family and from a purchase, then print it as a sheet
 * or as one job per row. They depend on the order of their steps, because later row numbers and
 * copy counts come from rows added earlier.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "pos/goods/Productos.h"
#include "pos/goods/labels/EtiquetasRapidas.h"
#include "pos/goods/labels/LabelSheet.h"
#include "pos/goods/labels/RepEtiquetasCB.h"
#include "pos/goods/purchases/history/ReimpresionCompras.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "reporting/tests/ReportTestSupport.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods::test {
namespace {

using report::test::runTool;

// Symbols zbarimg reads on each page of a PDF, sorted.
QStringList decodePdf(const QString& pdf, const QTemporaryDir& dir) {
    // pdftoppm adds the page number and extension to this prefix, which is why the pages are found
    // again by base name.
    const QString prefix = dir.filePath(QFileInfo(pdf).baseName());
    runTool("pdftoppm", {"-r", "300", "-png", pdf, prefix});
    QStringList decoded;
    // The pattern also matches longer names: "hoja*.png" would take in the pages of hoja80.pdf. A
    // PDF whose name begins another's must be decoded before the other one is.
    for (const QString& png : QDir(dir.path()).entryList({QFileInfo(pdf).baseName() + "*.png"}))
        decoded << runTool("zbarimg", {"--quiet", dir.filePath(png)}).split('\n', Qt::SkipEmptyParts);
    // The reader reports symbols in its own order, so callers compare with a sorted list.
    decoded.sort();
    return decoded;
}

TEST(LabelPriceTest, TaxesOnTheLabel) {
    struct Case {
        double ieps, ish;
        bool grabable, withoutTaxes;
        const char* text;
    };
    // IEPS and ISH are percentages of the price and are added before VAT, so VAT is charged on
    // them too: (100 + 3) x 1.16 = 119.48. Without Grabable there is no VAT, 100 + 8 + 3 = 111,
    // and withoutTaxes leaves the bare price.
    const Case cases[] = {
        {8, 0, true, false, "$125.28"},  // 100 + 8 + 17.28
        {8, 0, true, true, "$100.00"},
        {0, 3, true, false, "$119.48"},  // VAT on the price plus ISH
        {8, 3, false, false, "$111.00"},
    };
    for (const Case& c : cases) {
        LabelSource product;
        product.precios = {100, 0, 0, 0, 0};
        product.ieps = c.ieps;
        product.ish = c.ish;
        product.grabable = c.grabable;
        EXPECT_EQ(labelPrice(product, 1, 16, c.withoutTaxes), c.text) << c.ieps << " " << c.ish;
    }
}

class LabelsTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        // Barcode, supplier code and id all differ, so a test can tell which of them a label
        // carries. The three prices differ for the same reason.
        addProduct(201, "Pastel de chocolate",
                   {{"Precio1", 100},
                    {"Precio2", 90},
                    {"Precio3", 80},
                    {"IEPS", 8},
                    {"CodigoDeBarras", "7501"},
                    {"CodigoProveedor", "PV-1"},
                    {"Existencia", 3}});
        addProduct(202, "Galletas", {{"Precio1", 20}, {"Grabable", false}});
        // This name begins with the name of family 1, which exposes a lookup that compares only
        // the start.
        ctx->cnn().insert("Tbl_App_Familias", {{"Id", 2}, {"Nombre", "Abarrotes finos"}});
    }
    // Only the product and the count are filled in, so prices, codes and family names on the
    // labels have to come from the database.
    QList<LabelListRow> rows(std::initializer_list<std::pair<qint64, int>> counts) {
        QList<LabelListRow> list;
        for (auto [id, cantidad] : counts) list.append(LabelListRow{0, id, {}, cantidad, {}, {}, {}, {}});
        return list;
    }
    QVariant field(const report::DataSet& set, int row, const char* name) {
        return set.value(row, set.fieldIndex(name));
    }
};

TEST_P(LabelsTest, LabelRowsFollowTheListAndTheChoices) {
    LabelChoice choice;
    choice.code = LabelCode::Barcode;
    // Three labels in all: three for 201, none for a count of 0, and none for 999, which does not
    // exist and is skipped without an error.
    const LabelRows labels = labelRowsOf(ctx->cnn(), rows({{201, 3}, {202, 0}, {999, 2}}), choice, 16);
    const report::DataSet& set = labels.dataSet();
    ASSERT_EQ(set.rowCount(), 3);
    EXPECT_EQ(field(set, 0, "Codigo").toString(), "201");
    EXPECT_EQ(field(set, 0, "CodigoB").toString(), "7501");
    EXPECT_EQ(field(set, 0, "Precio").toString(), "$125.28");
    EXPECT_EQ(field(set, 0, "Precio2").toString(), "$112.75");       // 90 + 7.2 + 15.552
    EXPECT_EQ(field(set, 0, "FamiliaNom").toString(), "Abarrotes");  // family 1, not "Abarrotes finos"

    choice.code = LabelCode::SupplierCode;
    choice.priceLevel = 0;  // "NINGUNO"
    const LabelRows none = labelRowsOf(ctx->cnn(), rows({{201, 1}}), choice, 16);
    EXPECT_EQ(field(none.dataSet(), 0, "Precio").toString(), "");
    EXPECT_EQ(field(none.dataSet(), 0, "CodigoB").toString(), "PV-1");
    // Level 0 blanks only Precio; the other price fields stay filled for templates that print
    // them.
    for (const char* level : {"Precio2", "Precio3", "Precio4", "Precio5"})
        EXPECT_FALSE(field(none.dataSet(), 0, level).toString().isEmpty()) << level;
}

TEST_P(LabelsTest, ThirtyLabelSheetDecodesEveryCode) {
    // 29 products plus 201 make 30 labels, exactly one full sheet, so a single label too many
    // would start a second page.
    for (int id = 301; id < 330; ++id) addProduct(id, QStringLiteral("Producto %1").arg(id));
    QList<LabelListRow> list = rows({{201, 1}});
    for (int id = 301; id < 330; ++id) list.append(LabelListRow{0, id, {}, 1, {}, {}, {}, {}});
    // The default choice prints the product id as the code, hence the plain ids expected below.
    const LabelRows labels = labelRowsOf(ctx->cnn(), list, LabelChoice{}, 16);
    const report::TemplateLocator locator(ctx->session().RutaSistema(), report::shippedTemplatesFolder());
    const report::Document pages = report::layoutReport(locator.load("EtiquetasCB"), labels.reportData(),
                                                        locator.companyFolder());
    ASSERT_EQ(pages.pages.size(), 1u);
    QTemporaryDir dir;
    report::writePdf(pages, dir.filePath("hoja.pdf"));
    QStringList expected{"CODE-128:201"};
    for (int id = 301; id < 330; ++id) expected << QStringLiteral("CODE-128:%1").arg(id);
    expected.sort();
    EXPECT_EQ(decodePdf(dir.filePath("hoja.pdf"), dir), expected);

    // The same 30 rows must fit one page of this template too and still scan.
    const report::Document sheet80 = report::layoutReport(locator.load("EtiquetasCB80"), labels.reportData(),
                                                          locator.companyFolder());
    ASSERT_EQ(sheet80.pages.size(), 1u);
    report::writePdf(sheet80, dir.filePath("hoja80.pdf"));
    EXPECT_EQ(decodePdf(dir.filePath("hoja80.pdf"), dir), expected);
}

TEST_P(LabelsTest, ListByCodeFamilyAndPurchaseThenTextPrinterJobs) {
    grant(2, {67, 68, 90});
    openMainWindow(2);
    auto* screen = open<TFrmRepEtiquetasCB>("AcEtCodigosBarras");
    ASSERT_NE(screen, nullptr);
    // Emptied so that the row counts below start from zero.
    ctx->cnn().exec("delete from tbl_tmp_etiquetas");
    QTest::keyClicks(screen->Edit1, "555");
    QTest::keyClick(screen->Edit1, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), "No existe el producto");
    // 7501 is the barcode and not an id, so this also shows that the box finds products by
    // barcode.
    screen->Edit1->setText("7501");
    QTest::keyClick(screen->Edit1, Qt::Key_Return);
    EXPECT_EQ(screen->LblNombre->text(), "Pastel de chocolate");
    QTest::keyClicks(screen->Edit2, "3");
    QTest::keyClick(screen->Edit2, Qt::Key_Return);
    ASSERT_EQ(screen->DBGrid1->rowCount(), 1);
    EXPECT_EQ(screen->DBGrid1->item(0, 2)->text(), "3");
    EXPECT_EQ(screen->DBGrid1->item(0, 3)->text(), "Abarrotes");
    EXPECT_EQ(screen->DBGrid1->item(0, 4)->text(), "Proveedor Uno");

    // The list position of a family is looked up through IndiceFamilias, because it need not match
    // the family id.
    const int abarrotes = screen->IndiceFamilias.indexOf(1);
    screen->LstFamilias->setCurrentRow(abarrotes);
    // Selecting a row in code does not emit itemClicked, so the signal is sent by hand.
    emit screen->LstFamilias->itemClicked(screen->LstFamilias->item(abarrotes));
    // Product 201 is now listed twice: a family adds its own rows and does not merge them with
    // those already there.
    EXPECT_EQ(screen->DBGrid1->rowCount(), 3);  // both products, one label each

    // "&Importar de Compras": the purchase history's "&Cargar" appends the lines, halves to even.
    ctx->cnn().insert("tbl_app_saldoscompras",
                      {{"Id", 7}, {"Total", 40}, {"Fecha", db::sqlDateTime(ctx->clock().now())}});
    // The two quantities together pin the rounding: halves to even gives 2 and 4, while rounding
    // up would give 3 and 4 and cutting off 2 and 3.
    for (const auto& [codigo, cantidad] : {std::pair{202, 2.5}, std::pair{201, 3.5}})
        ctx->cnn().insert(
            "tbl_app_kardexcompras",
            {{"Codigo", codigo}, {"Nombre", "Linea"}, {"Cantidad", cantidad}, {"Saldo", 7}, {"Precio", 10}});
    TFrmReimpresionCompras& history = ctx->dialogs().get<TFrmReimpresionCompras>();
    // Queued before the click below, because that click returns only once the history window has
    // closed. The timer fires while the window is open, picks the purchase and loads it.
    QTimer::singleShot(0, &history, [&history] {
        history.DBGrid1->selectRow(0);
        history.BitBtn1->click();
    });
    screen->BitBtn5->click();
    EXPECT_FALSE(history.isVisible());
    ASSERT_EQ(screen->DBGrid1->rowCount(), 5);
    EXPECT_EQ(screen->DBGrid1->item(3, 2)->text(), "2");
    EXPECT_EQ(screen->DBGrid1->item(4, 2)->text(), "4");
    EXPECT_EQ(screen->DBGrid1->item(3, 3)->text(), "Abarrotes");
    // 6 is the 2 and 4 just imported; all five rows together would make 11.
    EXPECT_EQ(screen->LblTotal->text(), "Total: 6");
    EXPECT_TRUE(screen->Edit1->text().isEmpty());

    // Header labels exist only on the sheet of 30 and carry no price, so the other choices are
    // locked until products are chosen again.
    screen->RBCabezera->click();
    EXPECT_TRUE(screen->R30->isChecked());
    EXPECT_FALSE(screen->R80->isEnabled());
    EXPECT_FALSE(screen->ChkPrecio->isEnabled());
    EXPECT_EQ(screen->templateName(), "EtiquetasCabezeras");
    EXPECT_TRUE(screen->BitBtn6->isEnabled());
    screen->RBProductos->click();
    screen->R80->click();
    EXPECT_EQ(screen->templateName(), "EtiquetasCB80");
    messages.texts.clear();
    screen->BitBtn2->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
    auto* preview = qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget());
    EXPECT_NE(preview, nullptr);

    // Label printer: one job per row with labels, its copies the row's Cantidad.
    screen->RbSoloTexto->click();
    EXPECT_FALSE(screen->GrpHoja->isVisibleTo(screen));
    QTemporaryDir dir;
    QList<int> copies;
    // Called once per job before it prints. It notes the copies and sends the job to a numbered
    // PDF, so no real printer is needed.
    screen->textPrinter.route = [&](QPrinter& printer, int job) {
        copies << printer.copyCount();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(job)));
    };
    screen->BitBtn2->click();
    // In list order: 3 typed, 1 and 1 from the family, 2 and 4 from the purchase.
    EXPECT_EQ(copies, QList<int>({3, 1, 1, 2, 4}));
    // One symbol although three copies were asked for: the copies are left to the printer and not
    // drawn as repeated labels.
    EXPECT_EQ(decodePdf(dir.filePath("trabajo0.pdf"), dir), QStringList{"CODE-39:201"});
    EXPECT_EQ(decodePdf(dir.filePath("trabajo1.pdf"), dir), QStringList{"CODE-39:201"});
    EXPECT_EQ(decodePdf(dir.filePath("trabajo3.pdf"), dir), QStringList{"CODE-39:202"});
    EXPECT_TRUE(report::test::pdfText(dir.filePath("trabajo0.pdf")).contains("$125.28"));

    messages.answers = {true};
    screen->BitBtn4->click();
    EXPECT_EQ(screen->DBGrid1->rowCount(), 0);
}

TEST_P(LabelsTest, ProductMasterQuickLabelsPrintsTheStockAsCopies) {
    // Stock can be zero or negative, yet at least one label is printed.
    EXPECT_EQ(TFrmEtiquetasRapidas::copiesFor(-2), 1);
    EXPECT_EQ(TFrmEtiquetasRapidas::copiesFor(0), 1);
    grant(2, {45, 46, 47, 48, 157});
    openMainWindow(2);
    auto* productos = open<TFrmProductos>("AcProductos");
    ASSERT_NE(productos, nullptr);
    productos->showProduct(201);
    QTemporaryDir dir;
    // Filled in by the timer and checked after the click, so a dialog that never opened fails as
    // 0.
    qint64 producto = 0;
    int cantidad = 0;
    // The dialog is modal and blocks the click below, so it is reached from a timer set
    // beforehand. Printing goes to a file without the print dialog, which would otherwise wait for
    // an answer.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmEtiquetasRapidas*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        producto = dialog->Producto;
        cantidad = dialog->Cantidad;
        dialog->printing.showDialog = false;
        dialog->printing.outputFile = dir.filePath("rapidas.pdf");
        dialog->BtnImprimir->click();
    });
    productos->BtnEtiquetas->click();
    EXPECT_EQ(producto, 201);
    EXPECT_EQ(cantidad, 3);
    EXPECT_EQ(decodePdf(dir.filePath("rapidas.pdf"), dir), QStringList{"CODE-128:201"});
}

MORVA_ON_BOTH_ENGINES(LabelsTest);

}  // namespace
}  // namespace morva::goods::test

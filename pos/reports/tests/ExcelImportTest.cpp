/*
 * Tests the import of spreadsheets, from reading the workbook to the products written. Most tests
 * follow the window's own order: open a workbook, which fills the column lists, choose the
 * columns, start the import and answer its two questions. Some read the workbook on disk, others a
 * sheet built in memory, so that odd cells and rows can be placed exactly. The outcome is read
 * from the messages, the tables, the product counter and the progress bar. Several tests hold a
 * row or a table from a second connection and check that the import stops, keeps the old data and
 * tells what happened.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>

#include "TestPaths.h"
#include "pos/reports/imports/ImportTexts.h"
#include "pos/reports/imports/Importar.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "tests/support/HeldRow.h"

namespace morva::reports::test {
namespace {

const QString kWorkbook = QStringLiteral(MORVA_TEST_DATA_DIR "/sheets.xls");

// Needs no database, so it is a plain TEST and runs once instead of once for each engine. The
// heading row gives the columns and is not among the rows, numbers arrive as doubles, and an empty
// cell is a null value. A file of another kind raises WorkbookError.
TEST(XlsWorkbook, ReadsSheetsColumnsAndCellsOfEachKind) {
    const std::unique_ptr<SheetReader> book = openXlsWorkbook(kWorkbook);
    EXPECT_EQ(book->sheetNames(), (QStringList{"Productos", "Clientes"}));
    const Sheet productos = book->read("Productos");
    EXPECT_EQ(productos.columns.first(), "Nombre");
    ASSERT_EQ(productos.rows.size(), 3);
    EXPECT_EQ(productos.rows[0][0], QVariant(QString("Jabón de tocador")));
    EXPECT_EQ(productos.rows[0][1], QVariant(12.5));
    EXPECT_TRUE(productos.rows[1][2].isNull());
    EXPECT_TRUE(book->read("Clientes").rows.isEmpty());
    EXPECT_THROW(openXlsWorkbook(MORVA_TEST_DATA_DIR "/make_sheets.py"), WorkbookError);
}

class ExcelImportTest : public ReportsTest {
protected:
    // This name hides the base class's template, hence the qualified call inside. The file chooser
    // is replaced, so pressing the open button brings up no dialog.
    TFrmImportar* open() {
        TFrmImportar* form = ReportsTest::open<TFrmImportar>("AcImportarDatosExcel", {71});
        form->chooseWorkbook = [] { return kWorkbook; };
        return form;
    }
    // The window over an in-memory sheet "Hoja1".
    TFrmImportar* openSheet(const Sheet& sheet) {
        // The chooser still returns the path on disk, but the replaced openWorkbook ignores it.
        // The sheet is captured by copy because the lambda runs after this call has returned, and
        // each opening gets a fresh book.
        TFrmImportar* form = open();
        form->openWorkbook = [sheet](const QString&) {
            auto book = std::make_unique<MemoryWorkbook>();
            book->add("Hoja1", sheet);
            return book;
        };
        return form;
    }
    // Picks a column in each list, found by its object name. The lists are filled from the sheet,
    // so the workbook has to be open first. findChild returns null for a name it does not find, so
    // the keys must match the form exactly.
    static void choose(QWidget* form, const QHash<QString, QString>& lists) {
        for (auto it = lists.begin(); it != lists.end(); ++it)
            form->findChild<QComboBox*>(it.key())->setCurrentText(it.value());
    }
    // Starts a product import with fresh messages and details. The default answers say yes to both
    // questions; a test that wants the user to back out passes its own.
    void importProducts(TFrmImportar* form, QList<bool> answers = {true, true}) {
        messages.texts.clear();
        messages.details.clear();
        messages.answers = std::move(answers);
        form->BitBtn2->click();
    }
    QVariant product(int id, const QString& column) {
        return ctx->cnn().scalar(QString("select %1 from tbl_app_productos where Id = :id").arg(column), {{"id", id}});
    }
    int count(const QString& table) { return ctx->cnn().scalar("select count(*) from " + table).toInt(); }
    // Reads a counter of the company. For products, the first new one gets the counter plus one,
    // and a finished import leaves the counter one past the highest id.
    int counter(const QString& column) {
        return ctx->cnn().scalar("select " + column + " from tbl_app_consecutivos").toInt();
    }
};

Sheet namesAndPrices(const QList<QVariantList>& rows) { return Sheet{{"Nombre", "Precio"}, rows}; }

// The turns the window's thread takes while `work` runs: none while it waits itself.
int windowTurnsDuring(const std::function<void()>& work) {
    // The timer fires through this thread's event loop. If work() blocks, no timeout is delivered
    // and the count stays 0; it rises only when work() lets events through while it waits.
    QTimer timer;
    int turns = 0;
    QObject::connect(&timer, &QTimer::timeout, [&turns] { ++turns; });
    timer.start(5);
    work();
    return turns;
}

TEST_P(ExcelImportTest, AddAllNumbersFromTheCounterAndSecondNoChangesNothing) {
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 120");
    // The second row has no name and is skipped, and the price written as the text "3.5" is read
    // as a number. That gives 3 products out of 4 rows, with ids 121 to 123.
    TFrmImportar* form = openSheet(namesAndPrices({{"Uno", 1.0}, {QVariant(), 9.0}, {"Dos", 2.0}, {"Tres", "3.5"}}));
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}});
    form->RbAgregarNuevos->setChecked(true);
    // The second answer is no: neither the products nor the counter may have moved.
    importProducts(form, {true, false});
    EXPECT_EQ(count("tbl_app_productos"), 0);
    EXPECT_EQ(counter("Productos"), 120);

    importProducts(form);
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado Exitósamente! Se agregaron 3 Registros.");
    EXPECT_EQ(product(121, "Nombre").toString(), "Uno");
    EXPECT_EQ(product(123, "Precio1").toDouble(), 3.5);
    // The sheet has no columns for these two, so new products get default limits, which add up to
    // 15.
    EXPECT_EQ(product(122, "Minimo").toInt() + product(122, "Maximo").toInt(), 15);
    EXPECT_EQ(counter("Productos"), 124);
    // The progress bar counts rows, so the skipped one is included.
    EXPECT_EQ(form->pb->value(), 4);
}

TEST_P(ExcelImportTest, ABadCellUndoesTheWholeImportAndNamesItsRow) {
    addProduct(7, "Anterior");
    addFamily(3, "Abarrotes");
    TFrmImportar* form = openSheet(namesAndPrices({{"A", 1.0}, {"B", 2.0}, {"C", 3.0}, {"D", 4.0}, {"E", "doce"}}));
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}});
    // This option removes the existing products before adding the sheet's. When the fifth row
    // fails, that removal must be undone together with the four good rows.
    form->rborrar->setChecked(true);
    importProducts(form);
    EXPECT_EQ(messages.texts.last(), "Proceso interrumpido por error provocado en linea: 6");
    EXPECT_EQ(count("tbl_app_productos"), 1);
    EXPECT_EQ(product(7, "Nombre").toString(), "Anterior");
    EXPECT_EQ(count("tbl_app_familias"), 1);
    // The counter ends one past the surviving product 7.
    EXPECT_EQ(counter("Productos"), 8);
}

// Another register in the middle of a sale holds the counters: the import
// ends with the engine's text behind the message and the window stays as it was.
TEST_P(ExcelImportTest, HeldCountersEndTheImportWithTheErrorAndTheWindowGoesOn) {
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 120");
    TFrmImportar* form = openSheet(namesAndPrices({{"Uno", 1.0}, {"Dos", 2.0}}));
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}});
    form->RbAgregarNuevos->setChecked(true);
    form->pb->setMaximum(9);
    // The bar is left at 9 of 9 to show whether a failed import touches it: the check below
    // expects 9 * 100 + 9 = 909.
    form->pb->setValue(9);  // an earlier import
    ctx->cnn().setLockWait(std::chrono::milliseconds(50));
    // The condition "1 = 1" matches any row, so the whole counter table is held whatever its
    // contents.
    morva::test::HeldRow held(ctx->cnn().settings(), "tbl_app_consecutivos", "1 = 1");
    importProducts(form);
    held.release();
    EXPECT_EQ(messages.texts.last(), kNoSeImporto);
    ASSERT_EQ(messages.details.size(), 1);
    // Each engine words its lock error in its own way, so the test looks for "lock" in either
    // case.
    EXPECT_TRUE(messages.details.last().contains("lock", Qt::CaseInsensitive)) << messages.details.last().toStdString();
    EXPECT_EQ(count("tbl_app_productos"), 0);
    EXPECT_EQ(counter("Productos"), 120);
    EXPECT_EQ(form->pb->maximum() * 100 + form->pb->value(), 909);

    // With the lock gone, the same window imports without being reopened.
    importProducts(form);
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado Exitósamente! Se agregaron 2 Registros.");
}

// A busy product row stops the import at its record once every try waited.
TEST_P(ExcelImportTest, AHeldProductStopsTheImportAtItsRow) {
    if (engine() == db::Engine::SQLite) GTEST_SKIP() << "SQLite holds the whole file, not a row";
    addProduct(1, "Jabón", {{"CodigoDeBarras", "7501"}, {"Precio1", 1}});
    addProduct(2, "Cloro", {{"CodigoDeBarras", "7502"}, {"Precio1", 1}});
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 50");
    TFrmImportar* form = openSheet(
        Sheet{{"Nombre", "Precio", "Codigo"}, {{"Jabón", 5.0, "7501"}, {"Cloro", 6.0, "7502"}}});
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}, {"txtcodigobarras", "Codigo"}});
    ctx->cnn().setLockWait(std::chrono::milliseconds(50));
    // Product 1 comes first in the sheet and is free, so its price has been changed by the time
    // the import meets the held row. Going back to 1 shows that the earlier record was undone as
    // well.
    morva::test::HeldRow held(ctx->cnn().settings(), "tbl_app_productos", "Id = 2");
    importProducts(form);
    held.release();
    EXPECT_EQ(messages.texts.last(), "Proceso interrumpido por error provocado en linea: 3");
    EXPECT_EQ(product(1, "Precio1").toDouble(), 1);
    // Although the import stopped, the counter was still brought from 50 to one past the highest
    // id, 2 + 1 = 3.
    EXPECT_EQ(counter("Productos"), 3);
    EXPECT_EQ(form->pb->value(), 0);
}

// Another workstation locks the table an import writes. The window answers
// while the import waits; what the user reads is the row where it stopped,
// with the counter that could not follow it told apart, or the failure before
// the records, in Spanish with the engine's text behind it. SQLite's writer
// holds the whole file, so there the column choices cannot be saved.
TEST_P(ExcelImportTest, ALockedTableKeepsTheWindowAnsweringAndTellsWhatStoppedInSpanish) {
    const QString stoppedAtRow2 = "Proceso interrumpido por error provocado en linea: 2";
    const QString counterHeld =
        "No fue posible actualizar el consecutivo de productos porque otro equipo tiene ocupada la tabla de productos";
    // In PostgreSQL, EXCLUSIVE still lets others read the table, so the highest product id can be
    // found and the counter goes to 2 + 1 = 3. ACCESS EXCLUSIVE blocks reading too, so the counter
    // stays at 50 and a second message says so. The customer import leaves the product counter
    // alone.
    const struct {
        const char* table;
        const char* mode;
        QStringList onServer;  // after the two questions
        int counterOnServer;
    } cases[] = {
        {"tbl_app_productos", "EXCLUSIVE", {stoppedAtRow2}, 3},
        {"tbl_app_productos", "ACCESS EXCLUSIVE", {stoppedAtRow2, counterHeld}, 50},
        {"tbl_app_clientes", "EXCLUSIVE", {stoppedAtRow2}, 50},
    };
    addProduct(1, "Jabón", {{"CodigoDeBarras", "7501"}, {"Precio1", 1}});
    addProduct(2, "Cloro", {{"CodigoDeBarras", "7502"}, {"Precio1", 1}});
    TFrmImportar* form = openSheet(
        Sheet{{"Nombre", "Precio", "Codigo"}, {{"Jabón", 5.0, "7501"}, {"Cloro", 6.0, "7502"}}});
    form->BitBtn1->click();
    form->BitBtn50->click();
    choose(
        form,
        {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}, {"txtcodigobarras", "Codigo"}, {"TxtCNombre", "Nombre"}});
    form->RBCNuevos->setChecked(true);
    ctx->cnn().setLockWait(std::chrono::milliseconds(50));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.mode);
        // The counter is set again for each case, because the one before may have moved it to 3.
        ctx->cnn().exec("update tbl_app_consecutivos set Productos = 50");
        const bool products = QString(c.table) == "tbl_app_productos";
        messages.texts.clear();
        messages.details.clear();
        messages.answers = {true, true};
        const int turns = windowTurnsDuring([&] {
            // The lock lives inside the lambda, so it is gone before the checks below read the
            // tables.
            const morva::test::HeldTable held(ctx->cnn().settings(), c.table, c.mode);
            (products ? form->BitBtn2 : form->BitBtn26)->click();
        });
        EXPECT_GT(turns, 0);
        // On SQLite the import fails while saving the column choices, before either question is
        // asked, so a single message is expected and no questions are skipped. On the server the
        // two questions come first.
        const QStringList told = engine() == db::Engine::SQLite ? QStringList{kNoSeImporto} : c.onServer;
        const qsizetype questions = engine() == db::Engine::SQLite ? 0 : 2;
        EXPECT_EQ(messages.texts.mid(questions).join('\n').toStdString(), told.join('\n').toStdString());
        // Joined text alone would not tell two messages from one containing a line break, so the
        // number is compared too.
        EXPECT_EQ(messages.texts.size(), questions + told.size());
        EXPECT_EQ(messages.details.size(), told.size());
        for (const QString& detail : messages.details)
            EXPECT_TRUE(detail.contains("lock", Qt::CaseInsensitive)) << detail.toStdString();
        EXPECT_EQ(product(1, "Precio1").toDouble(), 1);
        EXPECT_EQ(count("tbl_app_clientes"), 0);
        EXPECT_EQ(counter("Productos"), engine() == db::Engine::SQLite ? 50 : c.counterOnServer);
    }
}

TEST_P(ExcelImportTest, UpdateByBarcodeChangesOnlyWhatTheSheetHas) {
    addProduct(1, "Jabón viejo",
               {{"CodigoDeBarras", "750100"},
                {"Costo", 3},
                {"Minimo", 2},
                {"Maximo", 7},
                {"UnidadSAT", "XBX"},
                {"Existencia", 4},
                {"Grabable", true},
                {"TipoProducto", 2}});
    // The code "12%" must be taken literally. As a search pattern it would also match "12x", and
    // product 3 would lose its price of 1.
    addProduct(2, "Doce por ciento", {{"CodigoDeBarras", "12%"}});
    addProduct(3, "Doce equis", {{"CodigoDeBarras", "12x"}, {"Precio1", 1}});
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 10");
    TFrmImportar* form = open();
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}, {"txtcodigobarras", "Codigo"}});
    importProducts(form);
    // The message counts additions, so an import that only updates reports 0.
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado Exitósamente! Se agregaron 0 Registros.");
    EXPECT_EQ(product(1, "Precio1").toDouble(), 12.5);
    // The name column is chosen, since it is required, yet a product found by its barcode keeps
    // its own name and takes the price.
    EXPECT_EQ(product(1, "Nombre").toString(), "Jabón viejo");
    EXPECT_EQ(product(1, "Costo").toDouble(), 3);
    // Both limits are checked at once: 2 * 100 + 7 = 207.
    EXPECT_EQ(product(1, "Minimo").toInt() * 100 + product(1, "Maximo").toInt(), 207);
    EXPECT_EQ(product(1, "UnidadSAT").toString(), "XBX");
    EXPECT_EQ(product(2, "Precio1").toDouble(), 20);
    EXPECT_EQ(product(3, "Precio1").toDouble(), 1);
    EXPECT_EQ(counter("Productos"), 4);
}

// A sheet's barcode finds its product as a typed code does, accented
// capitals included, on both engines.
TEST_P(ExcelImportTest, UpdateByBarcodeFindsTheCodeInOtherCapitals) {
    addProduct(1, "Piña", {{"CodigoDeBarras", "PIÑA-1"}});
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 10");
    // SQLite's built-in case folding covers only ASCII letters, so the pair Ñ and ñ would not
    // match through it. A failed match would show up as a second product.
    TFrmImportar* form = openSheet(Sheet{{"Nombre", "Precio", "Codigo"}, {{"Piña miel", 14.5, "piña-1"}}});
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"txtprecio", "Precio"}, {"txtcodigobarras", "Codigo"}});
    importProducts(form);
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado Exitósamente! Se agregaron 0 Registros.");
    EXPECT_EQ(product(1, "Precio1").toDouble(), 14.5);
    EXPECT_EQ(count("tbl_app_productos"), 1);
}

TEST_P(ExcelImportTest, NewProductsTakeKindTaxSupplierFamilyAndUnitFromTheirCells) {
    // The unit cell is turned into a key through this catalogue, so KGM has to be in it before the
    // import.
    ctx->cnn().insert("Tbl_SAT_Unidades", {{"Id", 1}, {"ClaveUnidad", "KGM"}, {"Nombre", "Kilogramo"}});
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 10");
    TFrmImportar* form = open();
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"},
                  {"txtprecio", "Precio"},
                  {"TxtTipo", "Tipo"},
                  {"TxtGravable", "Gravable"},
                  {"txtproveedor", "Proveedor"},
                  {"txtfamilia", "Familia"},
                  {"TxtUnidad", "Unidad"}});
    form->RbAgregarNuevos->setChecked(true);
    importProducts(form);
    EXPECT_EQ(messages.texts.last(), "Proceso Terminado Exitósamente! Se agregaron 2 Registros.");
    EXPECT_EQ(product(11, "TipoProducto").toInt(), 2);
    EXPECT_TRUE(product(11, "Grabable").toBool());
    EXPECT_EQ(product(11, "UnidadSAT").toString(), "KGM");
    EXPECT_EQ(product(12, "TipoProducto").toInt(), 1);  // "u"
    EXPECT_FALSE(product(12, "Grabable").toBool());     // "SI"
    EXPECT_EQ(product(12, "UnidadSAT").toString(), "H87");
    EXPECT_TRUE(product(12, "Familia").isNull());
    EXPECT_EQ(count("tbl_app_proveedores"), 1);
    // Both products name the same supplier, which is created once and shared.
    EXPECT_EQ(product(11, "Proveedor"), product(12, "Proveedor"));
    // The family's id is given out during the import, so the check goes back from the product's
    // family to its name.
    EXPECT_EQ(ctx->cnn()
                  .scalar("select Nombre from tbl_app_familias where Id = :id", {{"id", product(11, "Familia")}})
                  .toString(),
              "Higiene");
}

TEST_P(ExcelImportTest, ChoicesAreSavedEvenWhenRefusedAndComeBackWithTheSheet) {
    TFrmImportar* form = open();
    form->BitBtn1->click();
    choose(form, {{"TxtProducto", "Nombre"}, {"TxtCosto", "Costo"}});
    // The price column was left out, so the import is refused, yet the two choices made are stored
    // before that.
    importProducts(form);
    EXPECT_EQ(messages.texts, QStringList{"Por favor captura los nombres de las columnas obligatorias"});
    // This button empties the lists. Loading the sheet again must bring back the stored choices,
    // leaving the price list unselected because nothing was stored for it.
    form->BitBtn4->click();
    EXPECT_EQ(form->TxtProducto->currentIndex(), -1);
    form->LstHojasChange();
    EXPECT_EQ(form->TxtProducto->currentText(), "Nombre");
    EXPECT_EQ(form->TxtCosto->currentText(), "Costo");
    EXPECT_EQ(form->txtprecio->currentIndex(), -1);
    EXPECT_EQ(form->TxtCosto->count(), 9);
    EXPECT_EQ(count("Tbl_Hist_ImportacionExcel"), 1);
}

// The remembered columns only preselect the lists: a failure to read them is
// told in Spanish and the sheet is shown to choose by hand.
TEST_P(ExcelImportTest, UnreadableRememberedColumnsLeaveTheListsToChoose) {
    // Dropping the table makes the reading of the remembered columns fail, while the workbook
    // itself can still be read.
    ctx->cnn().exec("drop table Tbl_Hist_ImportacionExcel");
    TFrmImportar* form = open();
    form->BitBtn1->click();
    ASSERT_EQ(messages.texts,
              QStringList{"No fue posible leer las columnas elegidas la última vez, elígelas por favor"});
    EXPECT_TRUE(messages.details.last().contains("Tbl_Hist_ImportacionExcel", Qt::CaseInsensitive))
        << messages.details.last().toStdString();
    EXPECT_EQ(form->TxtProducto->currentIndex(), -1);
    // The lists still offer the sheet's columns, the same 9 entries as when the choices can be
    // read.
    EXPECT_EQ(form->TxtCosto->count(), 9);
}

TEST_P(ExcelImportTest, AWorkbookThatIsNoSpreadsheetIsRefused) {
    TFrmImportar* form = open();
    // The reader is not replaced here, so the real one has to refuse the text file. The message
    // names the file without its folder.
    form->chooseWorkbook = [] { return QStringLiteral(MORVA_TEST_DATA_DIR "/PolizaExterna.txt"); };
    form->BitBtn1->click();
    EXPECT_EQ(
        messages.texts.last(),
        "No se puede abrir el archivo PolizaExterna.txt por favor revisa que este en el formato correcto. Gracias!");
}

MORVA_ON_BOTH_ENGINES(ExcelImportTest);

}  // namespace
}  // namespace morva::reports::test

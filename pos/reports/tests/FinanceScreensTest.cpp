/*
 * Drives the finance screens through their buttons, grids and text boxes, then checks the tables,
 * the messages shown and the exported file. The screen tests open a window with openFinance; those
 * with an editable grid enter text through typeCell, and column reads the result back from the
 * database. They run once for each parameter the fixture is instantiated with. The JournalLines
 * tests at the end need neither window nor database: they hand groups built by group() to
 * journalLines and check its fixed-width lines by position.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "TestPaths.h"
#include "pos/reports/finance/CategoriasFinanzas.h"
#include "pos/reports/finance/CuentasBancos.h"
#include "pos/reports/finance/ExportaVentas.h"
#include "pos/reports/finance/JournalExport.h"
#include "pos/reports/finance/Plazos.h"
#include "pos/reports/finance/TableEditor.h"
#include "pos/reports/finance/TipoDeCambio.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

QList<int> financeModules() { return {14, 51, 52, 53, 54, 55, 56, 57, 58, 85, 90, 105, 138, 353}; }

class FinanceScreensTest : public ReportsTest {
protected:
    // Passes the same module list for each finance screen, so the tests name only the window type
    // and its action.
    template <class Screen>
    Screen* openFinance(const QString& action) {
        return open<Screen>(action, financeModules());
    }
    // Types `text` into the text cell (row, column) of a grid and presses Enter.
    static void typeCell(QTableView* grid, int row, int column, const QString& text) {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->edit(grid->currentIndex());
        // The view makes its editor a child of the viewport, so it is looked up there. A failed
        // assertion leaves only this helper; the calling test goes on.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        // The typed keys replace what the cell held instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the delegate stores the cell on a queued call
        // processEvents() does not carry out these deferred deletes, so they are sent by hand.
        // Otherwise the old editor could still sit under the viewport, and the next typeCell might
        // find it instead of the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // and lets its editor go
    }
    // Gives the first field of each row as text, a NULL as an empty string. A query that can
    // return several rows needs an ORDER BY, or the comparison depends on the engine's row order.
    QStringList column(const QString& sql) {
        QStringList out;
        QSqlQuery rows = ctx->cnn().exec(sql);
        while (rows.next()) out << rows.value(0).toString();
        return out;
    }
};

TEST_P(FinanceScreensTest, CategoriesTypedInTheGridAndDeleted) {
    auto* screen = openFinance<TFrmCategoriasFinanzas>("AcCategoriasfinanzas");
    ASSERT_TRUE(screen);
    screen->BtnAgregar->click();
    typeCell(screen->DBGrid1, 0, screen->QCategorias->fieldIndex("Categoria"), "Renta");
    // The second category goes below the stored first one, hence row 1 in the next call.
    screen->BtnAgregar->click();
    typeCell(screen->DBGrid1, 1, screen->QCategorias->fieldIndex("Categoria"), "Luz");
    EXPECT_EQ(column("SELECT Categoria FROM tbl_app_categoriasfinanzas ORDER BY Id"), (QStringList{"Renta", "Luz"}));

    messages.answers = {true};
    // The deletion takes the current row. Row 0 is Renta, so Luz is what remains after the
    // confirmation is answered with true.
    screen->DBGrid1->setCurrentIndex(screen->QCategorias->index(0, 1));
    screen->BtnBorrar->click();
    EXPECT_EQ(messages.texts.last(), "¿Estas seguro de querer borrar la categoría?");
    EXPECT_EQ(column("SELECT Categoria FROM tbl_app_categoriasfinanzas"), (QStringList{"Luz"}));
}

TEST_P(FinanceScreensTest, AccountsShowTheirTotalAndKeepTheBalanceOutOfReach) {
    ctx->cnn().insert("tbl_app_cuentasbancos", {{"Cuenta", "01"}, {"Banco", "Norte"}, {"saldo", 1000.5}});
    auto* screen = openFinance<TFrmCuentasBancos>("AcCuentas");
    ASSERT_TRUE(screen);
    screen->BtnAnadir->click();
    typeCell(screen->DBGrid3, 1, screen->QCuentas->fieldIndex("Banco"), "Sur");
    EXPECT_EQ(column("SELECT Banco FROM tbl_app_cuentasbancos ORDER BY Id"), (QStringList{"Norte", "Sur"}));
    // Only Norte has a balance, so 1000.5 is the whole total, shown with a thousands separator and
    // two decimals; the new account adds nothing to it.
    EXPECT_EQ(screen->LblTotal->text(), "$1,000.50");
    const QModelIndex saldo = screen->QCuentas->index(0, screen->QCuentas->fieldIndex("saldo"));
    EXPECT_FALSE(screen->QCuentas->flags(saldo) & Qt::ItemIsEditable);
}

TEST_P(FinanceScreensTest, CreditTermsTypedInTheGrid) {
    auto* screen = openFinance<TFrmPlazos>("Plazos");
    ASSERT_TRUE(screen);
    screen->BtnAgregar->click();
    typeCell(screen->DBGrid1, 0, screen->Qplazos->fieldIndex("Nombre"), "Seis meses");
    EXPECT_EQ(column("SELECT Nombre FROM tbl_app_plazos"), (QStringList{"Seis meses"}));
}

TEST_P(FinanceScreensTest, ExchangeRateOnlyAPositiveNumber) {
    // Stored before the screen opens, because the box is expected to show it from the start.
    setSetting(ctx->cnn(), 111, "17.5");
    auto* screen = openFinance<TFrmTipoDeCambio>("AcTipoDeCambio");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->TxtTipoCambio->text(), "17.5");
    // No number at all, a number that is not above zero, and a decimal point without digits.
    for (const char* wrong : {"abc", "0", "."}) {
        screen->TxtTipoCambio->setText(wrong);
        screen->BtnActualizar->click();
        EXPECT_EQ(messages.texts.last(), "El tipo de cambio debe ser un número mayor que cero, gracias!") << wrong;
    }
    EXPECT_EQ(column("SELECT Valor FROM tbl_app_configuracion WHERE Id = 111"), (QStringList{"17.5"}));
    screen->TxtTipoCambio->setText("17.85");
    screen->BtnActualizar->click();
    EXPECT_EQ(messages.texts.last(), "Tipo de Cambio Actualizado");
    EXPECT_EQ(column("SELECT Valor FROM tbl_app_configuracion WHERE Id = 111"), (QStringList{"17.85"}));
    // The configuration already loaded in memory has to change along with the table row.
    EXPECT_DOUBLE_EQ(ctx->conf().ConfTipoCambio, 17.85);
}

// The exported day has a credit note of 232 (200 plus 32 tax) for a customer with accounting codes
// and a cash note of 116 (100 plus 16) for customer 0, so both kinds of sale reach the file.
TEST_P(FinanceScreensTest, JournalOfADayByteForByte) {
    ctx->conf().ConfNombreEmpresa = "ACME";
    addCustomer(5, "Ana", {{"CodigoContable", "1105-001"}, {"IdNomina", "N123"}, {"CodigoSegmentoNegocio", "S1"}});
    addNote(1, "2024-01-05 10:00:00",
            {{"Cliente", 5}, {"Credito", true}, {"Total", 232}, {"SubTotal", 200}, {"TotalIVA", 32}});
    addLine("2024-01-05 10:00:00", {{"Saldo", 1}, {"Codigo", 1}, {"Cantidad", 1}, {"Costo", 100}});
    addNote(2, "2024-01-05 11:00:00", {{"Cliente", 0}, {"Total", 116}, {"SubTotal", 100}, {"TotalIVA", 16}});
    addLine("2024-01-05 11:00:00", {{"Saldo", 2}, {"Codigo", 1}, {"Cantidad", 1}, {"Costo", 50}});
    addNote(3, "2024-01-06 09:00:00", {{"Total", 10}});  // outside the range

    auto* screen = openFinance<TFrmExportaVentas>("AcExportarVentas");
    ASSERT_TRUE(screen);
    screen->fecha1->setSelectedDate(QDate(2024, 1, 5));
    // A range that starts and ends on the same day still takes in that day's notes of 10:00 and
    // 11:00.
    screen->fecha2->setSelectedDate(QDate(2024, 1, 5));
    screen->BitBtn1->click();
    EXPECT_FALSE(screen->Pb->isVisible());

    const QString path = testDb().folder() + "/Poliza";
    screen->BitBtn2->click();
    EXPECT_EQ(screen->Guardarxml->selectedFiles().value(0).section('/', -1), "PolizaExterna");
    screen->Guardarxml->selectFile(path);
    // QFileDialog declares accept() protected and QDialog public, hence the cast. The call is
    // virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(screen->Guardarxml)->accept();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Both files are opened without the Text flag, so line endings count in the comparison too.
    QFile golden(QStringLiteral(MORVA_TEST_DATA_DIR) + "/PolizaExterna.txt");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden.readAll());

    screen->fecha1->setSelectedDate(QDate(2023, 1, 1));  // no sales: an empty memo saves an empty file
    screen->fecha2->setSelectedDate(QDate(2023, 1, 1));
    screen->BitBtn1->click();
    EXPECT_TRUE(screen->Memo1->toPlainText().isEmpty());
    ASSERT_TRUE(QFile::remove(path));  // an existing file would be confirmed in a modal box
    screen->BitBtn2->click();
    screen->Guardarxml->selectFile(path);
    static_cast<QDialog*>(screen->Guardarxml)->accept();
    EXPECT_EQ(QFile(path).size(), 0);
}

MORVA_ON_BOTH_ENGINES(FinanceScreensTest);

// Sets the date, the payment kind and the amounts; all other fields of the group, such as its
// codes, keep their defaults.
JournalGroup group(const QDate& day, bool credito, double total, double costo, double iva, double ieps, double base) {
    JournalGroup g;
    g.FechaVen = day.startOfDay();
    g.Credito = credito;
    g.TotalConImpuestos = total;
    g.Costo = costo;
    g.IVA = iva;
    g.IEPS = ieps;
    g.TotalSinImpuestos = base;
    return g;
}

TEST(JournalLines, NumberingAndEmptyCodes) {
    QList<JournalGroup> days;
    // Enough days to carry the journal number past four digits.
    for (int i = 0; i < 10000; ++i) days << group(QDate(2000, 1, 1).addDays(i), false, 0, 0, 0, 0, 0);
    days << group(QDate(2000, 1, 1).addDays(10000), true, 0, 0, 0, 0, 0);
    const QStringList lines = journalLines(days, "X");
    // One heading line for each of the 10001 days, plus the customer line of the last.
    EXPECT_EQ(lines.size(), 10002);  // zero cash totals give no summary lines; a zero credit group its customer line
    // The number is right-aligned in four characters from index 22. Above 9999 only the last four
    // digits stay, so 10000 reads 0000.
    EXPECT_EQ(lines[0].mid(22, 4), "   1");
    EXPECT_EQ(lines[9999].mid(22, 4), "0000");  // journal 10000
    const QString& customer = lines.last();
    // Empty codes still take up their full width in blanks, which keeps the later fields in their
    // positions.
    EXPECT_EQ(customer.mid(3, 29), QString(29, ' '));
    EXPECT_EQ(customer.mid(35, 10), QString(10, ' '));
    EXPECT_TRUE(customer.endsWith("0.0" + QString(18, ' ') + QString(98, ' ')));
}

TEST(JournalLines, BelowCostAndBothTaxes) {
    const QDate day(2024, 3, 1);
    const QStringList lines = journalLines({group(day, false, 50, 50, 8, 0, 42),  // total = cost: below cost
                                            group(day, false, 300, 100, 16, 10, 200)},
                                           "X");
    QStringList summary;
    // Leaves out the heading, then joins the account (eight characters from index 3) and the
    // amount (twenty from index 47).
    for (const QString& line : lines.mid(1)) summary << line.mid(3, 8).trimmed() + ":" + line.mid(47, 20).trimmed();
    // The first amount adds both totals, 50 + 300 = 350. The second group brings its base 200, its
    // taxes 16 and 10 and its cost 100. The group sold at cost shows only as 50: its base 42 and
    // its tax 8 appear nowhere.
    EXPECT_EQ(summary, (QStringList{"11020200:350.00", "41010101:200.00", "21050100:16.00", "XXXXXXXX:200.00",
                                    "XXXXXXX:10.00", "51050100:100.00", "XXXXXXX:100.00", "51050100:50.00",
                                    "11030100:100.00", "XXXXXXXX:100.00", "11030100:50.00"}));
    // This is the 10.00 line. The search starts at index 10, after the seven letters at 3 to 9,
    // and index 45 is column 46; a missing pad blank would move the flag to 44.
    EXPECT_EQ(lines[5].indexOf('1', 10), 45);  // the seven-letter account keeps the flag in column 46
}

}  // namespace
}  // namespace morva::reports::test

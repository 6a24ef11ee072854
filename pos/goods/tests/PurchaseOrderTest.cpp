/*
 * Drives the purchase order screen through its widgets and checks what reaches the database, the
 * printed PDF and the screens an order is loaded into. Captured lines are kept on the second
 * connection, `cnn2()`, and stored orders on `cnn()`, so a test opens an OrderCapture of its own
 * to read what the screen wrote or to put lines in. Messages are recorded in `messages.texts`, and
 * `messages.answers` has to be filled before a click that asks for confirmation. The stocks and
 * limits of products 201 to 207 decide the quantities the import test expects, so changing one
 * changes those lists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

#include "pos/core/SearchCallers.h"
#include "pos/core/WallpaperArea.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/orders/HistorialOrdenesCompra.h"
#include "pos/goods/purchases/orders/OrdenDeCompra.h"
#include "pos/goods/purchases/orders/OrderTexts.h"
#include "pos/goods/tests/PurchaseFixture.h"
#include "reporting/PdfOutput.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace texts = order_texts;
namespace col = purchase_col;

class PurchaseOrderTest : public PurchaseTest {
protected:
    void SetUpWithDatabase() override {
        PurchaseTest::SetUpWithDatabase();
        // Supplier 3's products for the reorder imports.
        const QVariantMap norte{{"Proveedor", 3}, {"Minimo", 5}, {"Maximo", 20}, {"Costo", 4}};
        // Fills in the keys `more` lacks; a key it already has keeps its value, so {"Maximo", 0}
        // wins over the default 20. `more` is taken by value, which leaves `norte` untouched for
        // the next product.
        const auto with = [&](QVariantMap more) {
            for (auto it = norte.begin(); it != norte.end(); ++it)
                if (!more.contains(it.key())) more.insert(it.key(), it.value());
            return more;
        };
        // Stock 3 is under the minimum of 5, so the import orders up to the maximum: 20 - 3 = 17.
        addProduct(201, "Bajo minimo", with({{"Existencia", 3}}));
        // A maximum of 0 leaves nothing to order up to: the import by minimum skips it, while the
        // import of every product captures 0 - 3 = -3.
        addProduct(202, "Sin maximo", with({{"Existencia", 3}, {"Maximo", 0}}));
        addProduct(203, "Inactivo", with({{"Existencia", 3}, {"Inactivo", true}}));
        addProduct(204, "Kit", with({{"Existencia", 3}, {"TipoProducto", 3}}));
        addProduct(205, "Servicio", with({{"Existencia", 3}, {"TipoProducto", 5}}));
        // Stock equal to the minimum already counts as low: 8 - 5 = 3 are ordered.
        addProduct(206, "En minimo", with({{"Existencia", 5}, {"Maximo", 8}}));
        addProduct(207, "Sobrado", with({{"Existencia", 30}}));
        // Answers the product search at once with code 7501, so no dialog waits for a user, and
        // notes which caller opened it.
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            pickCaller = request.callerCode();
            request.handBack(core::Pick{core::Pick::Kind::Product, {"7501"}});
        });
        grant(2, {41, 108, 90});
        openMainWindow(2);
    }
    TFrmOrdenDeCompra* openScreen() {
        auto* screen = open<TFrmOrdenDeCompra>("ActOrdenCompra");
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Reduces the lines to product and quantity in capture order, so a comparison also fails when
    // the order of the lines changes.
    static QList<QPair<qint64, double>> captured(const QList<OrderLine>& lines) {
        QList<QPair<qint64, double>> result;
        for (const OrderLine& line : lines) result << qMakePair(line.codigoInterno, line.cantidad);
        return result;
    }
    // Caller code of the last product search; it stays 0 until a search is opened.
    int pickCaller = 0;
};

TEST_P(PurchaseOrderTest, ImportsAddLinesAndCaptureTyped) {
    TFrmOrdenDeCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Without a supplier the import just asks for one; the exact list checked after the second
    // click shows that this first click added nothing.
    screen->BitBtn5->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kSeleccionaProveedorImportar});
    screen->CmbProveedor->setCurrentText("Distribuidora Norte");
    screen->BitBtn5->click();
    OrderCapture orderCapture(ctx->cnn2());
    using Lines = QList<QPair<qint64, double>>;
    // The inactive 203, the kit 204 and the service 205 are left out although their stock is low,
    // and 207 because its 30 are above the minimum.
    EXPECT_EQ(captured(orderCapture.lines()), Lines({{201, 17}, {206, 3}}));
    EXPECT_EQ(screen->grid->rowCount(), 2);
    // 17 + 3 = 20 units, at a cost of 4 each $80.00.
    EXPECT_EQ(screen->Label12->text(), "20");
    EXPECT_EQ(screen->Label14->text(), "$80.00");
    orderCapture.clear();
    screen->BitBtn7->click();  // every product of the supplier but kits and services
    // This import neither looks at the minimum nor cuts off at zero: 207 holds 30 against a
    // maximum of 20 and is captured as -10. The inactive 203 comes along too.
    EXPECT_EQ(captured(orderCapture.lines()), Lines({{201, 17}, {202, -3}, {203, 17}, {206, 3}, {207, -10}}));
    orderCapture.clear();

    // Typed codes: a kit is refused, packages count units, the search is caller 10.
    messages.texts.clear();
    screen->Edit3->setText("204");
    QTest::keyClick(screen->Edit3, Qt::Key_Return);
    EXPECT_EQ(messages.texts, QStringList{texts::kCompuesto});
    // This code stands for a package of product 7501, so entering it switches the screen to
    // packages; the 3 typed below become 3 x 12 = 36 units.
    screen->Edit3->setText("750100");
    QTest::keyClick(screen->Edit3, Qt::Key_Return);
    EXPECT_TRUE(screen->RbPaquetes->isChecked());
    EXPECT_EQ(screen->Edit5->text(), "8");
    screen->Edit6->setText("3");
    QTest::keyClick(screen->Edit6, Qt::Key_Return);
    QTest::keyClick(screen->Edit5, Qt::Key_Return);
    // Return on an empty code box opens the search, whose stubbed answer puts 7501 in place for
    // the zero quantity tried next.
    screen->Edit3->clear();
    QTest::keyClick(screen->Edit3, Qt::Key_Return);
    EXPECT_EQ(pickCaller, core::search_caller::kPurchaseOrderProducts);
    screen->Edit6->setText("0");
    QTest::keyClick(screen->Edit5, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), texts::kCantidadCero);
    EXPECT_EQ(captured(orderCapture.lines()), Lines({{7501, 36}}));

    // The grid edits a line in place.
    screen->grid->item(0, 0)->setText("40");
    // The grid cell takes units, not packages: 40 is stored as typed.
    EXPECT_EQ(captured(orderCapture.lines()), Lines({{7501, 40}}));

    // Kept by this workstation only, also after closing the screen.
    closeChildren();
    screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->grid->rowCount(), 1);
    // A database file of its own plays the second workstation; its capture starts out empty
    // because the lines live in the first one's file.
    db::ConnectionSettings elsewhere;
    elsewhere.path = QDir(home()).filePath("otra-estacion.db");
    db::Database otherMachine(elsewhere);
    EXPECT_TRUE(OrderCapture(otherMachine).lines().isEmpty());
}

// Quantities and costs as a user may type them: a line whose amount, or an
// order whose total, no column holds is refused and nothing is stored.
TEST_P(PurchaseOrderTest, LinesAndTotalsPastTheLimitAreRefused) {
    TFrmOrdenDeCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    OrderCapture orderCapture(ctx->cnn2());
    // The amount of a line is limited as well as its factors: 10000000 x 10000000000 is refused
    // with the quantity message. The last two lines come to 899,991,000,000,000 each and are
    // accepted one by one, but add up to about 1.8e15.
    const struct {
        const char* cantidad;
        const char* costo;
        QString refusal;  // empty: the line is added
    } cases[] = {
        {"99999999999999999999", "1", texts::kCantidadCero},
        {"1234567890123456", "1", texts::kCantidadCero},
        {"10000000", "10000000000", texts::kCantidadCero},  // 1e17
        {"2", "100000000000000000000", texts::kCostoInvalido},
        {"9000000000", "99999", QString()},
        {"9000000000", "99999", QString()},  // each line fits, their total does not
    };
    int lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cantidad);
        messages.texts.clear();
        screen->Edit3->setText("101");
        QTest::keyClick(screen->Edit3, Qt::Key_Return);
        screen->Edit6->setText(c.cantidad);
        screen->Edit5->setText(c.costo);
        QTest::keyClick(screen->Edit5, Qt::Key_Return);
        EXPECT_EQ(messages.texts, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        // `lines` is a running count that grows by one for an accepted case, so a refusal must
        // also leave the earlier lines alone. It ends at 2.
        EXPECT_EQ(orderCapture.lines().size(), lines += c.refusal.isEmpty() ? 1 : 0);
    }
    screen->CmbProveedor->setCurrentText("Distribuidora Norte");
    messages.texts.clear();
    messages.answers = {true};
    screen->Aceptar->click();
    // The total is checked after the user has confirmed, hence both messages. The captured lines
    // stay, so the user can still correct them.
    EXPECT_EQ(messages.texts, QStringList({texts::kProcesarOrden, texts::kTotalNoValido}));
    EXPECT_EQ(count("select count(*) from Tbl_App_Saldos_OrdenesDeCompra"), 0);
    EXPECT_EQ(orderCapture.lines().size(), 2);
}

TEST_P(PurchaseOrderTest, StoringPrintsTheOrderAndTheHistoryLoadsIt) {
    TFrmOrdenDeCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    OrderCapture orderCapture(ctx->cnn2());
    // 2 x 116 makes the whole total of 232. The second line has quantity 0 on purpose: it is
    // stored with the order but must be left out when a purchase is loaded from it.
    orderCapture.append({PurchaseOrders::lineOf({101, "Arroz 1kg", "", "A-1", 10, 5, 10, 0, 1}, 2, 116),
                         PurchaseOrders::lineOf({7501, "Leche caja", "750100", "", 8, 24, 10, 12, 1}, 0, 8)});
    screen->Aceptar->click();
    // The missing supplier is reported before the confirmation question, so no answer is needed
    // yet.
    EXPECT_EQ(messages.texts, QStringList{texts::kSeleccionaProveedor});
    screen->CmbProveedor->setCurrentText("Distribuidora Norte");
    screen->txtterminospago->setText("30 días");
    messages.answers = {true};
    screen->Aceptar->click();
    QSqlQuery h = ctx->cnn().exec(
        "select Id, Total, Cliente, Tipo, TerminosPago, CostosExtras from "
        "Tbl_App_Saldos_OrdenesDeCompra");
    ASSERT_TRUE(h.next());
    const qint64 orden = h.value(0).toLongLong();
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 232);
    // `Cliente` holds the supplier's id here and `Tipo` the supplier's name.
    EXPECT_EQ(h.value(2).toInt(), 3);
    EXPECT_EQ(h.value(3).toString(), "Distribuidora Norte");
    EXPECT_EQ(h.value(4).toString(), QString::fromUtf8("30 días"));
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 0);
    EXPECT_EQ(count("select count(*) from Tbl_App_Kardex_OrdenesDeCompra where Saldo = :o", {{"o", orden}}), 2);
    EXPECT_TRUE(orderCapture.lines().isEmpty());
    EXPECT_EQ(screen->grid->rowCount(), 0);
    EXPECT_NE(qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    const QString pdf = QDir(home()).filePath("orden.pdf");
    report::writePdf(PurchaseOrders(*ctx).document(orden), pdf);
    // Needs the `pdftotext` program on the machine. The final "-" sends the text to standard
    // output, and if the program cannot start, waitForFinished returns false and the test stops
    // here.
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Orden de Compra", "Distribuidora Norte", "Arroz 1kg", "$116.00", "$232.00", "30 días",
                                 "Esta orden de compra es inválida sin la"})  // "firma" comes out as a ligature
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;

    // Back into the capture (caller 1), replacing what it holds.
    orderCapture.append(PurchaseOrders::lineOf({206, "En minimo", "", "", 4, 5, 8, 0, 1}, 1, 4));
    // With the supplier cleared and a line of product 206 in the capture, anything the load fails
    // to replace shows up in the checks below.
    screen->CmbProveedor->setCurrentIndex(-1);
    TFrmHistorialOrdenesCompra& history = ctx->dialogs().get<TFrmHistorialOrdenesCompra>();
    history.prepare(1, screen, nullptr);
    // The dialog is prepared but not shown, so isVisible() would be false for any of its buttons;
    // isVisibleTo() tells whether the button would appear along with it.
    EXPECT_TRUE(history.BitBtn3->isVisibleTo(&history));
    messages.texts.clear();
    messages.answers = {true};
    history.BitBtn2->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kReemplazarCaptura});
    EXPECT_EQ(captured(orderCapture.lines()), (QList<QPair<qint64, double>>{{101, 2}, {7501, 0}}));
    EXPECT_EQ(screen->CmbProveedor->currentText(), "Distribuidora Norte");
    EXPECT_EQ(screen->txtterminospago->text(), QString::fromUtf8("30 días"));

    // Into the purchase screen (caller 2), at net cost, lines of no quantity left out.
    auto* compras = open<TFrmCompras>("AcCompras");
    ASSERT_NE(compras, nullptr);
    history.prepare(2, nullptr, compras);
    EXPECT_FALSE(history.BitBtn3->isVisibleTo(&history));
    messages.texts.clear();
    messages.answers = {true};
    history.BitBtn2->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kCargarEnCompra});
    ASSERT_EQ(compras->capture().lines.size(), 1);
    const QStringList& line = compras->capture().lines.first();
    EXPECT_EQ(line[col::kCodigo], "101");
    EXPECT_EQ(line[col::kCantidad], "2");
    // The order's 116 arrives as 100, since 100 plus 16 % tax is 116.
    EXPECT_EQ(line[col::kCostoFactura], "$100.00");
    EXPECT_EQ(line[col::kTotalFactura], "$200.00");
    EXPECT_EQ(compras->Label12->text(), "1");

    // Deleting the order.
    history.prepare(1, screen, nullptr);
    messages.texts.clear();
    messages.answers = {true};
    history.BitBtn3->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kEliminarOrden.arg(orden), texts::kOrdenBorrada}));
    // The order's lines must go with it; the empty grid shows that the list was read again after
    // the deletion.
    EXPECT_EQ(count("select count(*) from Tbl_App_Kardex_OrdenesDeCompra"), 0);
    EXPECT_EQ(history.DBGrid1->rowCount(), 0);
}

MORVA_ON_BOTH_ENGINES(PurchaseOrderTest);

}  // namespace
}  // namespace morva::goods::test

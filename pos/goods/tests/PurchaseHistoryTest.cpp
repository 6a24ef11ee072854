/*
 * Tests the dialog that lists stored purchases, for reprinting or for loading labels, and the one
 * that cancels a purchase. Purchases are saved first; a test then prepares or reloads the dialog,
 * selects a row by purchase id and presses a button. Filter results are read from the grids, while
 * the effects of a cancellation are read from the stock, cost, account and log tables. A
 * cancellation asks first, so its answer is set before the click.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>

#include "pos/core/WallpaperArea.h"
#include "pos/goods/purchases/StoredPurchaseTexts.h"
#include "pos/goods/purchases/history/CancelCompras2.h"
#include "pos/goods/purchases/history/ReimpresionCompras.h"
#include "pos/goods/tests/StoredPurchaseFixture.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace texts = stored_purchase_texts;

// Keeps the label rows in the order received. Passing it to prepare, instead of a null pointer,
// turns the dialog from reprinting to label loading and swaps its two buttons.
class LabelsFake : public PurchaseLabelTarget {
public:
    void addLabel(const LabelRow& row) override { rows << row; }
    QList<LabelRow> rows;
};

class PurchaseHistoryTest : public StoredPurchaseTest {
protected:
    void SetUpWithDatabase() override {
        StoredPurchaseTest::SetUpWithDatabase();
        grant(2, {41, 42, 43});
        openMainWindow(2);
    }
    static QStringList column(QTableWidget* grid, int c) {
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, c)->text();
        return cells;
    }
    // Finds the row by the id text in column 0. An id that is not listed selects nothing new, so
    // an earlier selection would stay.
    static void select(QTableWidget* grid, qint64 id) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QString::number(id)) grid->selectRow(r);
    }
};

TEST_P(PurchaseHistoryTest, FiltersByAgeDocumentAndSupplier) {
    const qint64 p1 = saveP1();
    const qint64 p2 = saveP2();
    ctx->cnn().insert("tbl_app_proveedores", {{"Id", 4}, {"Nombre", "Abastos Sur"}});
    // P1 now has a supplier of its own, so the document alone matches two rows and the supplier
    // tells them apart.
    ctx->cnn().exec("update tbl_app_saldoscompras set Documento = '4567', Proveedor = 4 where Id = :id", {{"id", p1}});
    TFrmReimpresionCompras& dialog = ctx->dialogs().get<TFrmReimpresionCompras>();
    dialog.prepare(nullptr);
    // isVisibleTo answers whether the button would show along with its dialog, so the dialog
    // itself need not be on screen.
    EXPECT_TRUE(dialog.BitBtn3->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.BitBtn1->isVisibleTo(&dialog));
    // The last month at first: P1 only, with its lines.
    EXPECT_EQ(column(dialog.DBGrid1, 0), QStringList{QString::number(p1)});
    EXPECT_EQ(column(dialog.DBGrid2, 1), QStringList{"Arroz 1kg"});
    EXPECT_EQ(column(dialog.DBGrid2, 3), QStringList{"$12.66"});

    dialog.CmbDias->setCurrentText("Todo");
    // P2 was saved later and comes first, although its date lies further back than the last month.
    EXPECT_EQ(column(dialog.DBGrid1, 0), QStringList({QString::number(p2), QString::number(p1)}));
    EXPECT_EQ(column(dialog.DBGrid1, 4), QStringList({"Distribuidora Norte", "Abastos Sur"}));

    // A document for every supplier, then for the chosen one.
    dialog.Edit1->setText("4567");
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    EXPECT_EQ(dialog.DBGrid1->rowCount(), 2);
    dialog.CmbProveedor->setCurrentText("Abastos Sur");
    EXPECT_EQ(column(dialog.DBGrid1, 0), QStringList{QString::number(p1)});
    dialog.Edit1->clear();  // the supplier alone
    EXPECT_EQ(column(dialog.DBGrid1, 0), QStringList{QString::number(p1)});
    // A new age drops document and supplier; the boxes keep them.
    dialog.Edit1->setText("nada");
    dialog.CmbDias->setCurrentText("Últimos 4 Años");
    EXPECT_EQ(dialog.DBGrid1->rowCount(), 2);
    EXPECT_EQ(dialog.CmbProveedor->currentText(), "Abastos Sur");

    // Shown again, the last list comes back.
    dialog.prepare(nullptr);
    EXPECT_EQ(dialog.DBGrid1->rowCount(), 2);
}

TEST_P(PurchaseHistoryTest, ReprintsTheVoucherAndLoadsLabels) {
    // Fractional quantities become whole label counts, and a half goes to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    const qint64 compra = savePurchase("77", {{"101", "2.5", "10"}, {"7501", "3.5", "8"}});
    TFrmReimpresionCompras& dialog = ctx->dialogs().get<TFrmReimpresionCompras>();
    dialog.prepare(nullptr);
    select(dialog.DBGrid1, compra);
    dialog.BitBtn3->click();
    QMdiSubWindow* window = main->mdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    auto* preview = qobject_cast<report::PreviewWindow*>(window->widget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 1);

    LabelsFake labels;
    dialog.prepare(&labels);
    EXPECT_FALSE(dialog.BitBtn3->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.BitBtn1->isVisibleTo(&dialog));
    select(dialog.DBGrid1, compra);
    dialog.BitBtn1->click();
    ASSERT_EQ(labels.rows.size(), 2);
    EXPECT_EQ(labels.rows[0].Id, 101);
    EXPECT_EQ(labels.rows[0].Cantidad, 2);
    EXPECT_EQ(labels.rows[0].Familia, "Abarrotes");
    EXPECT_EQ(labels.rows[0].Proveedor, "Proveedor Uno");
    EXPECT_EQ(labels.rows[1].Cantidad, 4);
    EXPECT_EQ(labels.rows[1].CodigoBarras, "750100");
}

TEST_P(PurchaseHistoryTest, CancellingACreditPurchaseFromItsWarehouse) {
    saveP1();
    const qint64 p2 = saveP2();
    ASSERT_NE(modules.screens.modal("TFrmCancelCompras2"), nullptr);
    ASSERT_NE(modules.screens.modal("TFrmReimpresionCompras"), nullptr);
    TFrmCancelCompras2& dialog = ctx->dialogs().get<TFrmCancelCompras2>();
    dialog.reload();
    select(dialog.DBGrid1, p2);
    messages.answers = {false};
    dialog.BitBtn1->click();
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 2);

    // With a payment made, refused and nothing changes.
    const qint64 cuenta = scalar("select Id from tblctrl_cuentasxpagar").toLongLong();
    ctx->cnn().insert("tblCtrl_Kardexcuentasxpagar", {{"Cuenta", cuenta}, {"Cantidad", 10}, {"Proveedor", 3}});
    messages.texts.clear();
    messages.answers = {true};
    dialog.BitBtn1->click();
    // The question comes first and the payment check after it, so both texts are expected in this
    // order even though the purchase cannot be cancelled.
    EXPECT_EQ(messages.texts, QStringList({texts::kCancelarCompra + QString::number(p2), texts::kCompraConPagos}));
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 2);
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv"), 0);
    // With the payment gone the same purchase can be cancelled.
    ctx->cnn().exec("delete from tblCtrl_Kardexcuentasxpagar");

    select(dialog.DBGrid1, p2);
    messages.answers = {true};
    dialog.BitBtn1->click();
    // The 24 units leave warehouse 2, where they had arrived. The product's own Existencia, which
    // is the stock of the main store, stays at 24.
    EXPECT_EQ(
        count("select count(*) from tbl_app_existencias where Producto = 7501 and Almacen = 2 and Existencia = 0"), 1);
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 7501").toDouble(), 24);
    QSqlQuery log = ctx->cnn().exec(
        "select Codigo, Nombre, Cantidad, Tipo, ExAct, Saldo, Usuario from "
        "Tbl_app_KArdexComprascanceladasInv");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toInt(), 7501);
    EXPECT_EQ(log.value(1).toString(), "Leche caja");
    EXPECT_DOUBLE_EQ(log.value(2).toDouble(), 24);
    EXPECT_EQ(log.value(3).toString(), QString::fromUtf8("Cancelación"));
    EXPECT_DOUBLE_EQ(log.value(4).toDouble(), 24);
    EXPECT_EQ(log.value(5).toLongLong(), p2);
    EXPECT_EQ(log.value(6).toInt(), 2);
    EXPECT_FALSE(log.next());
    // The purchase line moves to the cancelled table: it is found there with its quantity and
    // price, and the live line, the purchase header and the payable account are gone.
    EXPECT_EQ(count("select count(*) from tbl_app_kardexComprasCanceladas where Saldo = :s and Codigo = 7501 and "
                    "Cantidad = 24 and Precio = 9",
                    {{"s", p2}}),
              1);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcompras where Saldo = :s", {{"s", p2}}), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras where Id = :s", {{"s", p2}}), 0);
    EXPECT_EQ(count("select count(*) from tblctrl_cuentasxpagar"), 0);
    // The cost stays at the purchase's 9; cancelling does not bring back the 8 the product had in
    // the fixture.
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 7501").toDouble(), 9);
    EXPECT_EQ(dialog.DBGrid1->rowCount(), 1);

    // The cash purchase leaves the main store.
    messages.answers = {true};
    // The test selects no row here: the dialog acts on the one purchase left. Its units come off
    // the product's Existencia, which returns to the 5 of the fixture.
    dialog.BitBtn1->click();
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 5);
    EXPECT_EQ(dialog.DBGrid1->rowCount(), 0);
}

MORVA_ON_BOTH_ENGINES(PurchaseHistoryTest);

}  // namespace
}  // namespace morva::goods::test

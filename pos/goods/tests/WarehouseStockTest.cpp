/*
 * Drives the stock-per-warehouse window and the picture window through their widgets, then checks
 * the rows written and the sizes and texts shown. The fixture splits the stock of product 5 into 3
 * on the product, 4 in Bodega and 2 in Patio. Stock tests go through setStock, which types into
 * the grid as a cashier would, and read the result back from the tables, since the grid text alone
 * proves nothing about what was stored.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "pos/core/CatalogueGrid.h"
#include "pos/core/WallpaperArea.h"
#include "pos/goods/ExistenciasAlmacenes.h"
#include "pos/goods/Fotografia.h"
#include "pos/goods/GoodsModule.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

class WarehouseStockTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        addProduct(5, "Aceite 1L", {{"Existencia", 3}});
        ctx->cnn().insert("tbl_app_almacenes", {{"Id", 1}, {"Almacen", "Bodega"}});
        ctx->cnn().insert("tbl_app_almacenes", {{"Id", 2}, {"Almacen", "Patio"}});
        ctx->cnn().insert("tbl_app_existencias", {{"Producto", 5}, {"Almacen", 1}, {"Existencia", 4}});
        ctx->cnn().insert("tbl_app_existencias", {{"Producto", 5}, {"Almacen", 2}, {"Existencia", 2}});
    }
    // The cell has to be current before Return is sent, because the key goes to the grid and not
    // to an item. In a read-only window the text still changes here, so callers must check the
    // database.
    static void setStock(TFrmExistenciasAlmacenes& window, int row, const QString& text) {
        window.grid->setCurrentCell(row, 2);
        window.grid->item(row, 2)->setText(text);
        QTest::keyClick(window.grid, Qt::Key_Return);
    }
};

TEST_P(WarehouseStockTest, ChangeIsOneAdjustmentWithTheTotalStock) {
    TFrmExistenciasAlmacenes window(*ctx, 5, false);
    ASSERT_EQ(window.grid->rowCount(), 2);
    EXPECT_EQ(window.grid->item(0, 0)->text(), "Bodega");
    setStock(window, 0, "9");
    EXPECT_EQ(scalar("select Existencia from tbl_app_existencias where Almacen = 1").toDouble(), 9);
    ASSERT_EQ(count("select count(*) from tbl_app_kardexajustes"), 1);
    // Cantidad is the difference and not the new figure: 9 - 4 = 5. ExAct is the product's stock
    // everywhere after the change, 14.
    EXPECT_EQ(scalar("select Cantidad from tbl_app_kardexajustes").toDouble(), 5);
    EXPECT_EQ(scalar("select ExAct from tbl_app_kardexajustes").toDouble(), 9 + 2 + 3);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexajustes where Tipo = :t and Codigo = 5 and Usuario = 2 "
                    "and Nombre = 'Aceite 1L'",
                    {{"t", texts::kModuloAjustes}}),
              1);
    window.BtnGuardar->click();  // stored again unchanged: nothing more
    // Patio already holds 2, so the difference is zero and no second adjustment is written.
    setStock(window, 1, "2");
    EXPECT_EQ(count("select count(*) from tbl_app_kardexajustes"), 1);
    // Rows stand for warehouses, so the grid refuses to grow by hand.
    window.grid->appendRow();
    EXPECT_EQ(window.grid->rowCount(), 2);
}

TEST_P(WarehouseStockTest, FromTheProductMasterNothingIsEdited) {
    TFrmExistenciasAlmacenes window(*ctx, 5, true);
    setStock(window, 0, "9");
    EXPECT_EQ(scalar("select Existencia from tbl_app_existencias where Almacen = 1").toDouble(), 4);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexajustes"), 0);
    EXPECT_FALSE(window.BtnGuardar->isEnabled());
    // Product 6 was not added: the window opens with an empty grid instead of failing.
    TFrmExistenciasAlmacenes none(*ctx, 6, true);
    EXPECT_EQ(none.grid->rowCount(), 0);
}

TEST_P(WarehouseStockTest, PictureWindowShowsTheFileOrSaysThereIsNone) {
    openMainWindow(2);
    GoodsCatalogue catalogue(*ctx);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = QDir(home()).filePath("5.jpg");
    ASSERT_TRUE(picture.save(file));
    catalogue.showProductPicture(file);
    catalogue.showProductPicture(QDir(home()).filePath("no-existe.jpg"));
    // Qt lists subwindows in creation order by default, so index 0 is the picture that exists.
    const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    auto* found = qobject_cast<TFrmFotografia*>(windows[0]->widget());
    auto* missing = qobject_cast<TFrmFotografia*>(windows[1]->widget());
    ASSERT_TRUE(found && missing);
    EXPECT_EQ(found->size(), QSize(120, 80));
    // isHidden reads the label's own state, whether or not its window is on screen.
    EXPECT_TRUE(found->LblSinImagen->isHidden());
    EXPECT_EQ(missing->size(), QSize(500, 500));
    EXPECT_FALSE(missing->LblSinImagen->isHidden());
    EXPECT_EQ(missing->LblSinImagen->text(), texts::kSinImagen);
}

MORVA_ON_BOTH_ENGINES(WarehouseStockTest);

}  // namespace
}  // namespace morva::goods::test

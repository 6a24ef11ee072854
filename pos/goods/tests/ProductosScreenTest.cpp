/*
 * Drives the product screen as a user would, with keys, typed text and clicks, and checks its
 * widgets, the messages and the database rows. Setup stores three products and the permissions,
 * opens the main window and then the screen, which comes up on product 100. The screen moves
 * between browsing, new and modify modes, which its title shows; function keys navigate and switch
 * modes, and a successful save of a new product returns it to browsing. Questions are answered
 * from a prepared list, so an answer has to be set before the click or key that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "pos/core/PendingScreen.h"
#include "pos/core/WallpaperArea.h"
#include "pos/goods/Fotografia.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/Productos.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::goods::test {
namespace {

class ProductosScreenTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        addProduct(100, "Arroz", {{"Precio3", 30}, {"Costo", 20}});
        addProduct(200, "Frijol", {{"CodigoDeBarras", "7500000000200"}});
        addProduct(300, "Azúcar", {{"Inactivo", true}});
        ctx->cnn().exec("update tbl_app_consecutivos set Productos = 1500");
        grant(2, {45, 46, 47, 48, 157});
        openMainWindow(2);
        // Typing needs an active window: the setFocus in retype gives no keyboard focus in an
        // inactive one.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        productos = open<TFrmProductos>("AcProductos");
        ASSERT_NE(productos, nullptr) << messages.texts.join('|').toStdString();
    }
    // The name box is disabled while browsing, yet function keys sent to it still reach the
    // screen.
    void key(Qt::Key k) { QTest::keyClick(productos->txtnombre, k); }
    // Clears first and then types character by character, so change handlers run for each
    // intermediate text. With an empty text just the clear happens, which QLineEdit reports
    // through textChanged but not through textEdited.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    // The list is in creation order by default, so its last entry is the window opened most
    // recently. At least one window must be open.
    QMdiSubWindow* lastWindow() const { return main->mdiArea()->subWindowList().last(); }

    TFrmProductos* productos = nullptr;
};

// F8 steps forward, F9 jumps to the last code and F6 to the first. At the ends nothing moves: F8
// on 300 and F7 on 100 stay where they are. Inactive products are part of the walk and show their
// label.
TEST_P(ProductosScreenTest, FunctionKeysMoveByCode) {
    EXPECT_EQ(productos->currentId(), 100);
    EXPECT_EQ(productos->txtnombre->text(), "Arroz");
    EXPECT_EQ(productos->CmbFamilias->currentText(), "Abarrotes");
    key(Qt::Key_F8);
    EXPECT_EQ(productos->currentId(), 200);
    key(Qt::Key_F9);
    EXPECT_EQ(productos->currentId(), 300);
    EXPECT_FALSE(productos->LblInactivo->isHidden());
    key(Qt::Key_F8);
    EXPECT_EQ(productos->currentId(), 300);
    key(Qt::Key_F6);
    EXPECT_EQ(productos->currentId(), 100);
    key(Qt::Key_F7);
    EXPECT_EQ(productos->currentId(), 100);
    EXPECT_TRUE(productos->LblInactivo->isHidden());
    EXPECT_FALSE(productos->txtnombre->isEnabled());
}

TEST_P(ProductosScreenTest, PriceBoxesFollowEachOther) {
    key(Qt::Key_F3);
    ASSERT_EQ(productos->Titulo->text(), texts::kTituloModificar);
    productos->ChkGrabable->setChecked(true);
    // The two taxes multiply: 100 x 1.08 for IEPS x 1.16 for IVA = 125.28. Typing 125.28 in the
    // other box divides by the same factors and gives 100 back. The product is made taxable first
    // so that the IVA counts.
    retype(productos->TxtIEPS, "8");
    retype(productos->txtprecio[0], "100");
    EXPECT_EQ(productos->TxtPreciociva[0]->text(), "125.2800");
    retype(productos->TxtPreciociva[0], "125.28");
    EXPECT_EQ(productos->txtprecio[0]->text(), "100.0000");
    // An emptied box puts a plain 0 in its partner, not 0.0000, in both directions.
    retype(productos->TxtPreciociva[0], "");
    EXPECT_EQ(productos->txtprecio[0]->text(), "0");
    retype(productos->txtprecio[1], "");
    EXPECT_EQ(productos->TxtPreciociva[1]->text(), "0");
}

TEST_P(ProductosScreenTest, NewProductIsSavedWithTheCounterAndAFailureStaysInEdit) {
    key(Qt::Key_F5);
    ASSERT_EQ(productos->Titulo->text(), texts::kTituloNuevo);
    EXPECT_FALSE(productos->BtnSimilar->isHidden());
    EXPECT_TRUE(productos->TxtExistencia->isEnabled());
    retype(productos->txtnombre, "Lentejas");
    retype(productos->txtprecio[0], "25");
    retype(productos->txtcosto, "18");
    retype(productos->txtminimo, "1");
    retype(productos->txtmaximo, "20");
    retype(productos->TxtExistencia, "6");
    // The supplier is the one choice left out, so accepting reports missing data and the screen
    // stays in new mode.
    productos->CmbFamilias->setCurrentIndex(0);
    productos->Aceptar->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kFaltanDatos});
    EXPECT_EQ(productos->Titulo->text(), texts::kTituloNuevo);

    productos->cmbproveedores->setCurrentIndex(0);
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 200");  // a taken code: the store fails
    ctx->conf().ConfPermRep = 1;
    productos->Aceptar->click();
    EXPECT_EQ(messages.texts.last(), texts::kErrorAlta);
    EXPECT_EQ(productos->Titulo->text(), texts::kTituloNuevo);
    EXPECT_EQ(productos->txtnombre->text(), "Lentejas");

    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 1500");
    // Return in the maximum box accepts like the button. With a free code in the counter the entry
    // still on screen is stored, which shows that the failed attempt lost nothing that was typed.
    QTest::keyClick(productos->txtmaximo, Qt::Key_Return);
    EXPECT_EQ(productos->Titulo->text(), texts::kTituloConsulta);
    EXPECT_EQ(productos->currentId(), 1500);
    EXPECT_EQ(scalar("select Existencia from tbl_app_productos where Id = 1500").toDouble(), 6);
    EXPECT_FALSE(productos->TxtExistencia->isEnabled());
    EXPECT_TRUE(productos->BtnSimilar->isHidden());
}

TEST_P(ProductosScreenTest, ModifyWritesHistoryAndDeleteAsksFirst) {
    key(Qt::Key_F3);
    // The boxes count from 0, so this is price 3; it goes from 30 to 31 and is the one figure that
    // changes.
    retype(productos->txtprecio[2], "31");
    productos->Aceptar->click();
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos where Producto = 100 and Tipo = 'Precio 3'"), 1);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 1);
    // The prepared yes confirms the deletion. Afterwards the screen moves on to the next product,
    // 200, and one row is left in tbl_hist_mercancias.
    messages.answers = {true};
    key(Qt::Key_F2);
    EXPECT_EQ(messages.texts.last(), texts::kBorrarProducto);
    EXPECT_EQ(count("select count(*) from tbl_app_productos where Id = 100"), 0);
    EXPECT_EQ(productos->currentId(), 200);
    EXPECT_EQ(count("select count(*) from tbl_hist_mercancias"), 1);
}

TEST_P(ProductosScreenTest, KitComponentsAreTypedByCodeAndRollUpTheCost) {
    addProduct(400, "Despensa", {{"TipoProducto", 3}, {"Costo", 0}});
    addProduct(401, "Componente A", {{"Costo", 2.5}, {"CodigoDeBarras", "AAA"}});
    addProduct(402, "Componente B", {{"Costo", 1.25}});
    productos->showProduct(400);
    ASSERT_FALSE(productos->BtnComponentes->isHidden());
    productos->BtnComponentes->click();
    const auto addComponent = [&](const QString& code, const QString& qty) {
        retype(productos->txtcodigocomp, code);
        QTest::keyClick(productos->txtcodigocomp, Qt::Key_Return);
        QTest::keyClicks(productos->txtcantcomp, qty);
        QTest::keyClick(productos->txtcantcomp, Qt::Key_Return);
    };
    // Typed in lower case, the code still finds barcode AAA. The kit's cost is the sum of cost
    // times quantity: 2.5 x 0.6 + 1.25 x 3 = 5.25. Removing B further down leaves 1.5.
    addComponent("aaa", "0.6");
    addComponent("402", "3");
    EXPECT_EQ(productos->DBGrid1->rowCount(), 2);
    EXPECT_EQ(productos->txtcosto->text(), "5.25");
    retype(productos->txtcodigocomp, "999");
    QTest::keyClick(productos->txtcodigocomp, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), texts::kNoExisteProductoEnter);
    messages.answers = {true};
    productos->DBGrid1->setCurrentCell(0, 0);  // B, the newest
    productos->BtnBorrarComp->click();
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 400").toDouble(), 1.5);
    key(Qt::Key_F3);
    // Choosing another type hides the components button at once, before anything is accepted.
    productos->RBTipo[0]->click();
    EXPECT_TRUE(productos->BtnComponentes->isHidden());
}

// Maximised on a 1366 x 768 desktop, the screen shows every control and
// caption whole, with either kit panel open too.
TEST_P(ProductosScreenTest, FitsTheSmallestDesktopWithEitherKitPanel) {
    ctx->conf().ConfVenGraAct = 1;
    ctx->conf().ConfVenGraSubProds = 1;
    addProduct(400, "Despensa", {{"TipoProducto", 3}});
    productos->showProduct(400);
    main->resize(morva::test::kSmallestMainWindow);
    QMdiSubWindow* window = lastWindow();
    window->showMaximized();
    for (QPushButton* panel : {productos->BtnComponentes, productos->BtnSubProductos}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        ASSERT_TRUE(panel->isVisible());
        panel->click();
        // Qt posts layout requests instead of handling them at once, so they have to be delivered
        // before sizes are measured. A minimum hint larger than the actual size then means that
        // the layout is squeezed.
        QCoreApplication::sendPostedEvents();
        const QSize needs = productos->minimumSizeHint();
        EXPECT_LE(needs.width(), productos->width());
        EXPECT_LE(needs.height(), productos->height());
        EXPECT_EQ(morva::test::clippedTexts(*window), QStringList());
    }
}

// Opened on the smallest desktop, the screen keeps its captions whole and
// its contents unsqueezed, inside the area, at the size it opens at and in
// every mode it has.
TEST_P(ProductosScreenTest, EveryModeFitsTheSizeItOpensAt) {
    ctx->conf().ConfVenGraAct = 1;
    ctx->conf().ConfVenGraSubProds = 1;
    addProduct(400, "Despensa", {{"TipoProducto", 3}});
    addProduct(401, "Aceite de oliva extra virgen 500 ml", {{"Costo", 2.5}});
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 400}, {"Componente", 401}, {"Cantidad", 2}});
    // Setup opened the screen before the settings and the window size were changed, so it is
    // closed and opened anew. The old pointer must not be used between this line and the
    // reopening.
    closeChildren();
    main->resize(morva::test::kSmallestMainWindow);
    QCoreApplication::sendPostedEvents();
    productos = open<TFrmProductos>("AcProductos");
    ASSERT_NE(productos, nullptr);
    QMdiSubWindow* window = lastWindow();
    // A subwindow's geometry is relative to the viewport of the area, so the two rectangles can be
    // compared directly.
    const QRect area = main->mdiArea()->viewport()->rect();
    const auto fits = [&](const QString& mode) {
        SCOPED_TRACE(mode.toStdString());
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(area.contains(window->geometry()));
        const QSize needs = productos->minimumSizeHint();
        EXPECT_LE(needs.width(), productos->width());
        EXPECT_LE(needs.height(), productos->height());
        EXPECT_EQ(morva::test::clippedTexts(*window), QStringList());
        // A panel's grid shows all its columns at once.
        for (const QTableWidget* grid : {productos->DBGrid1, productos->DBGrid2}) {
            if (!grid->isVisible()) continue;
            const QHeaderView* header = grid->horizontalHeader();
            const int last = header->count() - 1;
            // The right edge of the last column must lie within the header: a column that starts
            // at 300 and is 80 wide needs a viewport of at least 380, or the grid would have to
            // scroll.
            EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), header->viewport()->width())
                << grid->objectName().toStdString();
        }
        morva::test::keepShot(*main, QStringLiteral("productos-") + mode);
    };
    fits("consulta");
    key(Qt::Key_F5);
    fits("nuevo");
    key(Qt::Key_Escape);
    productos->showProduct(400);
    key(Qt::Key_F3);
    fits("modificar");
    productos->BtnComponentes->click();
    ASSERT_TRUE(productos->PanelComponentes->isVisible());
    fits("modificar-componentes");
    productos->BtnSubProductos->click();
    ASSERT_TRUE(productos->PanelSubProductos->isVisible());
    fits("modificar-subproductos");
}

TEST_P(ProductosScreenTest, PhotoIsTheFileNamedAfterTheCodeAndSearchIsStillPending) {
    ctx->conf().ConfImagenesCodBarras = "0";
    // The root is joined without a separator, so it has to end in one already.
    QDir().mkpath(ctx->session().RutaServerMultiEmpresa() + "Imagenes");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(ctx->session().RutaServerMultiEmpresa() + "Imagenes/100.jpg"));
    productos->BitBtn15->click();
    auto* photo = qobject_cast<TFrmFotografia*>(lastWindow()->widget());
    ASSERT_NE(photo, nullptr);
    // The window takes the size of the picture, which shows that 100.jpg was loaded; when there is
    // no file it is 500 x 500, as for product 200 below.
    EXPECT_EQ(photo->size(), QSize(64, 48));
    key(Qt::Key_F8);
    ctx->conf().ConfImagenesCodBarras = "1";  // by barcode: 7500000000200.jpg is not there
    productos->BitBtn15->click();
    EXPECT_EQ(qobject_cast<TFrmFotografia*>(lastWindow()->widget())->size(), QSize(500, 500));
    productos->BtnBuscar->click();
    auto* pending = qobject_cast<core::PendingScreen*>(lastWindow()->widget());
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->screen(), "TFrmBuscaProductos");
}

MORVA_ON_BOTH_ENGINES(ProductosScreenTest);

}  // namespace
}  // namespace morva::goods::test

/*
 * Opens the shared product and customer searches from screens of other modules and checks that the
 * picked row lands in the boxes of the screen that asked. The fixture stores two products that
 * differ in family, supplier and type, so a pick that changes nothing or copies the wrong row
 * shows up. Each test opens a screen, presses its search button, picks a row and then reads that
 * screen's own boxes. The search windows come from the context's dialogs, so the tests reach the
 * same window the screen has opened.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "pos/app/AllModules.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/goods/Productos.h"
#include "pos/goods/stock/TraspasoProductos.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/search/BuscaProductos.h"
#include "schema/Database.h"

namespace morva::core::test {
namespace {

// The screens of other modules that open the product and customer searches
// get the pick back in their own boxes.
class SearchCallersTest : public MainWindowFixture {
protected:
    // The modules are registered before the main window opens, and the rows are stored before any
    // screen reads them. Suppliers and families come first because the products refer to them by
    // Id.
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        app::registerAllModules(modules);
        db::Database& db = ctx->cnn();
        db.insert("tbl_app_proveedores", {{"Id", 1}, {"Nombre", "Proveedor Uno"}});
        db.insert("tbl_app_proveedores", {{"Id", 2}, {"Nombre", "Proveedor Dos"}});
        db.insert("tbl_app_familias", {{"Id", 1}, {"Nombre", "Abarrotes"}});
        db.insert("tbl_app_familias", {{"Id", 2}, {"Nombre", "Lácteos"}});
        // The barcode is "75" followed by the Id, so product 20 gets 7520. The two prices differ
        // (12.5 and 11), which lets a test tell the price boxes apart.
        const auto product = [&](int id, const QString& nombre, int familia, int proveedor, int tipo) {
            db.insert("tbl_app_productos", {{"Id", id},
                                            {"Nombre", nombre},
                                            {"Descripcion", "extra " + nombre},
                                            {"Familia", familia},
                                            {"Proveedor", proveedor},
                                            {"TipoProducto", tipo},
                                            {"Precio1", 12.5},
                                            {"Precio3", 11},
                                            {"Costo", 8},
                                            {"CodigoDeBarras", "75" + QString::number(id)},
                                            {"Minimo", 2},
                                            {"Maximo", 20},
                                            {"Grabable", true},
                                            {"Inactivo", false}});
        };
        product(10, "Arroz", 1, 1, 1);
        product(20, "Queso Fresco", 2, 2, 2);
        openMainWindow(1);
    }

    sales::TFrmBuscaProductos& products() { return ctx->dialogs().get<sales::TFrmBuscaProductos>(); }
    // Types `name` in the open product search and picks the first row.
    void pickProduct(const QString& name) {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(products().isVisible());
        products().Edit1->clear();
        // The spy is connected before typing starts, so it cannot miss the signal that announces
        // the results.
        QSignalSpy shown(&products(), &sales::TFrmBuscaProductos::resultsShown);
        QTest::keyClicks(products().Edit1, name);
        ASSERT_TRUE(shown.wait(10000));  // the search runs after a pause in typing
        // Return goes to the grid, not to the text box, and picks the row; the search must then
        // have closed itself.
        QTest::keyClick(products().DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(products().isVisible());
    }
    goods::TFrmProductos* openProducts() {
        return qobject_cast<goods::TFrmProductos*>(main->openScreen("TFrmProductos", "Productos"));
    }
};

// The screen opens on product 10, so ending on 20 proves that the pick moved it. Type 2 shows as
// the second radio button, RBTipo[1].
TEST_P(SearchCallersTest, TheProductScreenMovesToTheProductFound) {
    goods::TFrmProductos* p = openProducts();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->currentId(), 10);
    p->BtnBuscar->click();
    pickProduct("queso");
    EXPECT_EQ(p->currentId(), 20);
    EXPECT_EQ(p->txtnombre->text(), "Queso Fresco");
    EXPECT_EQ(p->CmbFamilias->currentText(), "Lácteos");
    EXPECT_TRUE(p->RBTipo[1]->isChecked());
    closeChildren();
}

// The search is opened while a new product is being entered, so the pick fills the boxes but must
// not move the screen to record 20. Prices map by position: Precio1 goes to txtprecio[0] and
// Precio3 to txtprecio[2], giving 12.5 and 11.
TEST_P(SearchCallersTest, SimilarCopiesTheProductIntoTheNewOne) {
    goods::TFrmProductos* p = openProducts();
    ASSERT_TRUE(p);
    p->BitBtn1->click();  // "&Nuevo"
    p->BtnSimilar->click();
    pickProduct("queso");
    EXPECT_EQ(p->txtnombre->text(), "Queso Fresco");
    EXPECT_EQ(p->DBEdit3->text(), "extra Queso Fresco");
    EXPECT_EQ(p->txtprecio[0]->text(), "12.5");
    EXPECT_EQ(p->txtprecio[2]->text(), "11");
    EXPECT_EQ(p->txtcosto->text(), "8");
    EXPECT_EQ(p->TxtCodigoBarras->text(), "7520");
    EXPECT_EQ(p->txtmaximo->text(), "20");
    EXPECT_EQ(p->CmbFamilias->currentText(), "Lácteos");
    EXPECT_EQ(p->cmbproveedores->currentText(), "Proveedor Dos");
    EXPECT_TRUE(p->RBTipo[1]->isChecked());
    EXPECT_TRUE(p->ChkGrabable->isChecked());
    EXPECT_FALSE(p->currentId() == 20);  // still a new product
    closeChildren();
}

TEST_P(SearchCallersTest, TheComponentSearchFillsTheComponentCode) {
    goods::TFrmProductos* p = openProducts();
    ASSERT_TRUE(p);
    // This button is looked up by its object name, so renaming the object makes findChild return
    // null here.
    p->findChild<QPushButton*>("BtnBuscarComp")->click();
    pickProduct("arroz");
    EXPECT_EQ(p->txtcodigocomp->text(), "10");
    closeChildren();
}

TEST_P(SearchCallersTest, TheProductTransferTakesThePickOnTheSideThatSearched) {
    auto* t = qobject_cast<goods::TFrmTraspasoProductos*>(
        main->openScreen("TFrmTraspasoProductos", "Traspaso entre Productos"));
    ASSERT_TRUE(t);
    t->BitBtn1->click();  // the destination's search
    pickProduct("queso");
    EXPECT_EQ(t->Edit2->text(), "20");
    EXPECT_EQ(t->LblDestino->text(), "Queso Fresco");
    // The other side's box must stay empty, which shows that the pick went only to the side whose
    // button was pressed.
    EXPECT_TRUE(t->Edit7->text().isEmpty());
    closeChildren();
}

TEST_P(SearchCallersTest, TheInvoiceScreenTakesThePickedCustomer) {
    // The apostrophe in the name checks that the search text reaches the query intact, and the
    // number parts check how the address line is put together.
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 7},
                                           {"Nombre", "Patrick O'Brien"},
                                           {"Direccion", "Roble"},
                                           {"Numeroext", "5"},
                                           {"Numeroint", "B"},
                                           {"Colonia", "Centro"}});
    auto* f = qobject_cast<invoicing::TFrmFacturacion*>(main->openScreen("TFrmFacturacion", "Facturación"));
    ASSERT_TRUE(f);
    f->BitBtn3->click();
    auto& search = ctx->dialogs().get<sales::TFrmBuscaClientes>();
    ASSERT_TRUE(search.isVisible());
    search.TxtNombre->setText("o'brien");
    // Calling search() directly runs the query at once, so there is no typing pause to wait for as
    // in pickProduct. The lower-case text must still find "O'Brien".
    search.search();
    QTest::keyClick(search.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(f->txtnocliente->text(), "7");
    EXPECT_EQ(f->lblnombre->text(), "Patrick O'Brien");
    // The address joins street, outer number, inner number and district: Roble, 5, B and Centro
    // become "Roble #5-B Col. Centro".
    EXPECT_EQ(f->lbldireccion->text(), "Roble #5-B Col. Centro");
    EXPECT_EQ(f->customer(), 7);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(SearchCallersTest);

}  // namespace
}  // namespace morva::core::test

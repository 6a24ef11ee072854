/*
 * Drives the catalogue screens through their widgets and checks both the messages shown and the
 * rows left in the database. Each test opens a screen by its menu action, edits or deletes through
 * the grid, and compares messages.texts with the exact list expected. Answers to questions are
 * queued in messages.answers beforehand, so an exact list of texts also shows which questions were
 * not asked. The helpers type and rowOf stand for a user typing in a cell and finding a row by its
 * text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "pos/core/testing/FakeNeighbours.h"
#include "pos/goods/Productos.h"

#include "pos/core/CoreTexts.h"
#include "pos/goods/CatalogueScreens.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

class CatalogueScreensTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        grant(2, {45, 49, 50, 69, 76, 165});
        core::test::RecordingTutorials::registerIn(modules, tutorials);
        openMainWindow(2);
    }
    // Return is what commits the row; setting the text alone leaves it as an edit in progress. The
    // cell must already exist, since item is used unchecked.
    static void type(core::CatalogueGrid* grid, int row, int column, const QString& text) {
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
        QTest::keyClick(grid, Qt::Key_Return);
    }
    // Gives -1 when no row has the text. Rows are looked up by text so that the tests do not
    // depend on the order in which the grid lists them.
    static int rowOf(core::CatalogueGrid* grid, const QString& column, const QString& text) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->value(row, column).toString() == text) return row;
        return -1;
    }

    core::test::RecordingTutorials* tutorials = nullptr;
};

TEST_P(CatalogueScreensTest, FamilyWithProductsIsKeptUntilItsProductsMove) {
    ctx->cnn().insert("Tbl_App_Familias", {{"Id", 2}, {"Nombre", "Bebidas"}});
    addProduct(5, "Refresco");
    auto* familias = open<TFrmFamilias>("AcFamiliasyCategorias");
    ASSERT_NE(familias, nullptr);
    familias->grid->setCurrentCell(rowOf(familias->grid, "Nombre", "Abarrotes"), 0);
    // This yes is not used by the first delete, which is refused with a message and no question.
    // The second delete below, once the products have moved, is the one that asks.
    messages.answers = {true};
    familias->deleteButton->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kFamiliaConProductos});
    EXPECT_EQ(count("select count(*) from Tbl_App_Familias where Id = 1"), 1);

    ctx->cnn().exec("update tbl_app_productos set Familia = 2");
    familias->remove();  // as from the pop-up menu
    EXPECT_EQ(messages.texts.last(), texts::kBorrarFamilia);
    EXPECT_EQ(count("select count(*) from Tbl_App_Familias where Id = 1"), 0);

    familias->add();
    // The new row is the last one, hence rowCount() - 1.
    type(familias->grid, familias->grid->rowCount() - 1, 0, "Limpieza");
    EXPECT_EQ(count("select count(*) from Tbl_App_Familias where Nombre = 'Limpieza'"), 1);
    // A current id other than 0 shows that the grid took over the id of the inserted row, so later
    // edits reach that same row.
    EXPECT_NE(familias->grid->currentId(), 0);
}

// Beside the main window, without waiting.
TEST_P(CatalogueScreensTest, TutorialPagesShowTheirConfiguredAddress) {
    auto* familias = open<TFrmFamilias>("AcFamiliasyCategorias");
    ASSERT_NE(familias, nullptr);
    familias->findChild<QToolButton*>("Image3")->click();
    EXPECT_EQ(messages.texts, QStringList{"No hay una página de tutorial configurada para esta pantalla."});
    EXPECT_TRUE(tutorials->shown.isEmpty());

    // The address is written while the families screen is already open, and the next click finds
    // it: the setting is read at the click, not when the screen is built.
    IniFile settings(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    settings.writeString("Tutoriales", "Familias", "https://ayuda.ejemplo.mx/familias");
    settings.writeString("Tutoriales", "Productos", "https://ayuda.ejemplo.mx/productos");
    familias->findChild<QToolButton*>("Image3")->click();
    auto* productos = open<TFrmProductos>("AcProductos");
    ASSERT_NE(productos, nullptr);
    productos->findChild<QToolButton*>("Image3")->click();
    // Must stop the test on failure, because the loop reads both entries by index.
    ASSERT_EQ(tutorials->shown.size(), 2);
    for (const auto& [shown, page] : {std::pair{tutorials->shown[0], "https://ayuda.ejemplo.mx/familias"},
                                      std::pair{tutorials->shown[1], "https://ayuda.ejemplo.mx/productos"}}) {
        EXPECT_EQ(shown.page, QUrl(page));
        EXPECT_FALSE(shown.modal);
        EXPECT_EQ(shown.mainWindow, main->frameGeometry());
    }
}

TEST_P(CatalogueScreensTest, WarehouseWithPositiveStockCannotBeDeleted) {
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 1}, {"Almacen", "Bodega"}});
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 2}, {"Almacen", "Patio"}});
    // Half a unit is enough to keep Bodega, while the -2 of Patio does not hold it back: what
    // counts is stock above zero, not the presence of a stock row.
    ctx->cnn().insert("tbl_app_existencias", {{"Producto", 5}, {"Almacen", 1}, {"Existencia", 0.5}});
    ctx->cnn().insert("tbl_app_existencias", {{"Producto", 5}, {"Almacen", 2}, {"Existencia", -2}});
    auto* almacenes = open<TFrmAlmacenes>("AcAlmacenes");
    ASSERT_NE(almacenes, nullptr);
    messages.answers = {true, true};
    almacenes->grid->setCurrentCell(rowOf(almacenes->grid, "Almacen", "Bodega"), 0);
    almacenes->deleteButton->click();
    almacenes->grid->setCurrentCell(rowOf(almacenes->grid, "Almacen", "Patio"), 0);
    almacenes->deleteButton->click();
    // Bodega gives a refusal and no question; Patio gives the question and is deleted. That leaves
    // one warehouse in the count below.
    EXPECT_EQ(messages.texts, (QStringList{texts::kAlmacenConProductos, texts::kBorrarAlmacen.arg("Patio")}));
    EXPECT_EQ(count("select count(*) from tbl_app_almacenes"), 1);
    // Deleting the warehouse leaves its stock row in place.
    EXPECT_EQ(count("select count(*) from tbl_app_existencias where Almacen = 2"), 1);

    almacenes->add();
    almacenes->deleteButton->click();  // a new row without a name: nothing happens
    EXPECT_EQ(messages.texts.size(), 2);
}

TEST_P(CatalogueScreensTest, SupplierFilterIsABoundContainsAndTheScreenIsSingle) {
    ctx->cnn().insert("tbl_app_proveedores", {{"Nombre", "Distribuidora 50% Norte"}, {"Dias_Credito", 15}});
    auto* proveedores = open<TFrmProveedores>("AcProveedores");
    ASSERT_NE(proveedores, nullptr);
    // Opening the screen again must give back the same widget, not a second one.
    EXPECT_EQ(open<TFrmProveedores>("AcProveedores"), proveedores);
    // Two rows: the supplier inserted above and the one the fixture brings.
    EXPECT_EQ(proveedores->grid->rowCount(), 2);
    proveedores->TxtNombre->setText("50%");
    QTest::keyClick(proveedores->TxtNombre, Qt::Key_Return);
    ASSERT_EQ(proveedores->grid->rowCount(), 1);
    EXPECT_EQ(proveedores->grid->value(0, "Dias_Credito").toString(), "15");
    // Pasted into the SQL text, this would make the condition true for every supplier. As a bound
    // value it is just a name that nobody has, so no rows are listed.
    proveedores->TxtNombre->setText("' or 1=1 --");
    proveedores->BtnBuscar->click();
    EXPECT_EQ(proveedores->grid->rowCount(), 0);
    // An empty filter lists all suppliers again.
    proveedores->TxtNombre->clear();
    proveedores->BtnBuscar->click();
    EXPECT_EQ(proveedores->grid->rowCount(), 2);
}

TEST_P(CatalogueScreensTest, RowTheDatabaseRefusesIsReportedAndStaysEdited) {
    auto* proveedores = open<TFrmProveedores>("AcProveedores");
    ASSERT_NE(proveedores, nullptr);
    const int row = rowOf(proveedores->grid, "Nombre", "Proveedor Uno");
    proveedores->grid->setCurrentCell(row, 2);
    // Neither a word nor a number the column cannot hold (a whole-number column holds 32 bits).
    for (const char* typed : {"treinta", "99999999999999999999", "3000000000"}) {
        // Cleared on each round, so that each rejected value has to produce its own single
        // message.
        messages.texts.clear();
        proveedores->grid->item(row, 2)->setText(typed);
        QTest::keyClick(proveedores->grid, Qt::Key_Return);
        EXPECT_EQ(messages.texts, QStringList{core::texts::kRenglonNoGuardado}) << typed;
        // The rejected text stays in the cell for the user to correct. The largest 32-bit whole
        // number is 2147483647, so 3000000000 is refused although it is a well-formed number.
        EXPECT_EQ(proveedores->grid->item(row, 2)->text(), typed);
    }
    proveedores->grid->item(row, 2)->setText("30");
    QTest::keyClick(proveedores->grid, Qt::Key_Return);
    EXPECT_EQ(count("select Dias_Credito from tbl_app_proveedores where Id = 1"), 30);
    // The one message left is from the last rejected value; saving 30 adds none.
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_P(CatalogueScreensTest, BranchesAndReasonsAskBeforeDeleting) {
    auto* sucursales = open<TFrmSucursales>("AcSucursales");
    ASSERT_NE(sucursales, nullptr);
    sucursales->add();
    // The list starts empty, so the new row is row 0.
    type(sucursales->grid, 0, 0, "Centro");
    // Answered No, the branch stays; the reason below is answered Yes and goes. Both questions
    // appear in the final list, in that order.
    messages.answers = {false};
    sucursales->remove();
    EXPECT_EQ(count("select count(*) from tbl_app_sucursales"), 1);
    auto* motivos = open<TFrmMotivosMermas>("AcCatMermas");
    ASSERT_NE(motivos, nullptr);
    motivos->add();
    type(motivos->grid, 0, 0, "Caducado");
    messages.answers = {true};
    motivos->remove();
    EXPECT_EQ(count("select count(*) from Tbl_App_MotivosAjustes"), 0);
    EXPECT_EQ(messages.texts, (QStringList{texts::kBorrarSucursal, texts::kBorrarMotivo}));
}

MORVA_ON_BOTH_ENGINES(CatalogueScreensTest);

}  // namespace
}  // namespace morva::goods::test

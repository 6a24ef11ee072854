/*
 * Follows production from the materials and what a product is made of to the orders that add
 * finished goods to stock. Tests work through the windows or directly on the classes behind them,
 * and check the tables after either. An order takes its number when it is started, gets its
 * product lines, is saved, and can then be printed and released; release is the step that raises
 * stock. The set-up data is chosen for this: the order counter stands at 15 and two products share
 * a material.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "pos/core/CatalogueGrid.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/production/AsignacionMateriales.h"
#include "pos/goods/production/BillOfMaterials.h"
#include "pos/goods/production/BuscaMateriales.h"
#include "pos/goods/production/BuscaOrdenesProd.h"
#include "pos/goods/production/CatMateriales.h"
#include "pos/goods/production/CategMateriales.h"
#include "pos/goods/production/OrdenProduccion.h"
#include "pos/goods/production/ProductoTerminado.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "tests/support/HostileNumbers.h"
#include "tests/support/Race.h"

namespace morva::goods::test {
namespace {

class ProductionTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        // The next order takes 15, the number the tests below expect.
        ctx->cnn().exec("update tbl_app_consecutivos set OrdenesProduccion = 15");
        ctx->cnn().insert("Tbl_App_CategoriasMateriales", {{"Categoria", "Telas"}});
        // The barcode contains 12, which is also the id of Sal, so a search for 12 has to find
        // both.
        ctx->cnn().insert("Tbl_App_Materiales", {{"Id", 1}, {"Nombre", "Harina"}, {"CodigoDeBarras", "A12B"}});
        ctx->cnn().insert("Tbl_App_Materiales", {{"Id", 2}, {"Nombre", "Azucar"}, {"CodigoInterno", "X7"}});
        ctx->cnn().insert("Tbl_App_Materiales", {{"Id", 12}, {"Nombre", "Sal"}});
        // Rows inserted with their own ids do not move the PostgreSQL sequence. Without this a new
        // material could be given an id already in use.
        if (ctx->cnn().engine() == db::Engine::PostgreSQL)
            ctx->cnn().exec("select setval(pg_get_serial_sequence('Tbl_App_Materiales', 'id'), 100)");
        addProduct(201, "Pastel", {{"Existencia", 10}, {"Costo", 40}});
        addProduct(202, "Galletas", {{"Existencia", 0}, {"Costo", 15}});
        // One Pastel takes 2 of material 1 and 0.5 of material 2; one Galletas takes 2 of material
        // 1. The shared material lets the printout show whether needs are added up.
        for (auto [producto, material, cantidad] : {std::tuple{201, 1, 2.0}, {201, 2, 0.5}, {202, 1, 2.0}})
            ctx->cnn().insert(
                "tbl_app_materialesproductos",
                {{"Producto", producto}, {"Material", material}, {"Cantidad", cantidad}, {"NomMaterial", "x"}});
        grant(2, {110, 111, 112, 113, 114});
        openMainWindow(2);
    }
    double stock(qint64 id) {
        return scalar(QStringLiteral("select Existencia from tbl_app_productos where Id = %1").arg(id)).toDouble();
    }
    // Writes the ordered and delivered quantities straight to the table, past the grid. It selects
    // by product alone, so it suits tests where a product is on one order only.
    void setLine(qint64 producto, double cantidad, double entregados) {
        ctx->cnn().exec(
            "update tbl_app_kardexordenesdeproduccion set Cantidad = :c, Entregados = :e where Producto = :p",
            {{"c", cantidad}, {"e", entregados}, {"p", producto}});
    }
};

TEST_P(ProductionTest, OrderIsNumberedAtNewPrintsItsMaterialsAndIsReleasedOnce) {
    auto* screen = open<TFrmOrdenProduccion>("AcOrdenProduccion");
    ASSERT_NE(screen, nullptr);
    // The number is taken now and not on saving, because the lines are stored under it before the
    // order itself is saved.
    screen->BtnNueva->click();
    EXPECT_EQ(screen->TxtId->text(), "15");
    EXPECT_FALSE(screen->BtnNueva->isEnabled());
    // Stands in for the product search, which can hand over several products at once.
    screen->takePick(core::Pick{core::Pick::Kind::Product, {"201", "202"}});
    EXPECT_EQ(screen->grid->rowCount(), 2);
    // Ordered and delivered differ on purpose: materials are planned from the 5 ordered, stock
    // grows by the 4 delivered.
    setLine(201, 5, 4);
    setLine(202, 3, 3);
    QTest::keyClicks(screen->TxtLote, "L-7");
    // Printing waits until the order has been saved, even though its lines are already in the
    // table.
    screen->BtnImprimir->click();
    EXPECT_EQ(messages.texts.last(), "Por favor primero guarda la orden, gracias!");
    screen->BtnGuardar->click();
    EXPECT_EQ(scalar("select Lote from Tbl_App_SaldosOrdenesDeProduccion where Id = 15").toString(), "L-7");
    EXPECT_TRUE(screen->BtnNueva->isEnabled());

    const report::ReportData data = ProductionOrders(ctx->cnn()).printData(15);
    const report::DataSet* materials = data.dataSet("DSMateriales");
    ASSERT_EQ(materials->rowCount(), 2);
    const int total = materials->fieldIndex("totalnecesitado");
    EXPECT_EQ(materials->value(0, materials->fieldIndex("Material")).toInt(), 1);
    // Material 1 is summed over both products, 2 x 5 + 2 x 3 = 16, in a single row. Counting
    // delivered units would give 14.
    EXPECT_DOUBLE_EQ(materials->value(0, total).toDouble(), 16);
    EXPECT_EQ(materials->value(1, materials->fieldIndex("Material")).toInt(), 2);
    // Only Pastel uses material 2: 0.5 x 5 = 2.5.
    EXPECT_DOUBLE_EQ(materials->value(1, total).toDouble(), 2.5);
    messages.texts.clear();
    screen->BtnImprimir->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
    EXPECT_NE(qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    messages.answers = {true};
    screen->BtnLiberar->click();
    EXPECT_EQ(messages.texts, QStringList({"Estas seguro de querer liberar los productos fabricados?",
                                           "La orden de producción ha sido liberada, y los productos se encuentran "
                                           "ya en existencia!"}));
    // 10 in stock plus 4 delivered; the fifth unit ordered is not counted.
    EXPECT_DOUBLE_EQ(stock(201), 14);
    EXPECT_DOUBLE_EQ(stock(202), 3);
    EXPECT_TRUE(scalar("select Liberado from Tbl_App_SaldosOrdenesDeProduccion where Id = 15").toBool());
    // Release touches only the product's own stock: its cost stays, and neither an adjustment nor
    // a warehouse row is written.
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 201").toDouble(), 40);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexajustes"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_existencias"), 0);
    EXPECT_FALSE(screen->BtnLiberar->isEnabled());
    EXPECT_FALSE(ProductionOrders(ctx->cnn()).release(15));  // a retried release adds nothing
    EXPECT_DOUBLE_EQ(stock(201), 14);

    screen->BtnNueva->click();
    EXPECT_EQ(screen->TxtId->text(), "16");
    screen->BtnCancelar->click();

    // Deleting a released order removes its lines but does not take the finished goods out of
    // stock again.
    ProductionOrders(ctx->cnn()).remove(15);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexordenesdeproduccion"), 0);
    EXPECT_DOUBLE_EQ(stock(201), 14);
}

TEST_P(ProductionTest, FinishedGoodsWindowOpensFromItsAction) {
    auto* screen = open<TFrmProductoTerminado>("AcProductoTerminado");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Producto Terminado");
    EXPECT_EQ(screen->BtnBuscar->text(), "Buscar");
}

TEST_P(ProductionTest, ZeroDeliveredAsksAndNoChangesNothing) {
    auto* screen = open<TFrmOrdenProduccion>("AcOrdenProduccion");
    ASSERT_NE(screen, nullptr);
    screen->BtnNueva->click();
    screen->takePick(core::Pick{core::Pick::Kind::Product, {"201", "202"}});
    // Pastel is left with nothing delivered, which is what brings up the question.
    setLine(202, 3, 3);
    screen->BtnGuardar->click();
    messages.answers = {false};
    screen->BtnLiberar->click();
    EXPECT_EQ(messages.texts, QStringList{"El producto: Pastel cuenta con 0 productos entregados, deseas continuar?"});
    // Galletas had 3 delivered, yet a no stops the whole order: it is released completely or not
    // at all.
    EXPECT_DOUBLE_EQ(stock(202), 0);
    EXPECT_FALSE(scalar("select Liberado from Tbl_App_SaldosOrdenesDeProduccion where Id = 15").toBool());
    EXPECT_TRUE(screen->BtnLiberar->isEnabled());
}

TEST_P(ProductionTest, AbandonedNewOrderGivesItsLinesBackAndKeepsItsNumberTaken) {
    auto* screen = open<TFrmOrdenProduccion>("AcOrdenProduccion");
    ASSERT_NE(screen, nullptr);
    screen->BtnNueva->click();
    screen->takePick(core::Pick{core::Pick::Kind::Product, {"201"}});
    // Cancelling deletes the lines already stored but does not turn the counter back, so the next
    // order is 16 and number 15 stays unused.
    screen->BtnCancelar->click();
    EXPECT_EQ(count("select count(*) from tbl_app_kardexordenesdeproduccion"), 0);
    EXPECT_TRUE(screen->BtnNueva->isEnabled());
    screen->BtnNueva->click();
    EXPECT_EQ(screen->TxtId->text(), "16");
    screen->takePick(core::Pick{core::Pick::Kind::Product, {"202"}});
    closeChildren();  // closed while new: the same
    EXPECT_EQ(count("select count(*) from tbl_app_kardexordenesdeproduccion"), 0);
}

TEST_P(ProductionTest, SearchDialogOpensAndDeletesOrders) {
    ProductionOrders orders(ctx->cnn());
    for (qint64 id : {15, 16}) {
        ProductionOrder order;
        // The counter starts at 15, so the numbers taken match the ids of the loop, which name the
        // lots.
        order.id = orders.takeNumber();
        order.lote = QStringLiteral("L%1").arg(id);
        orders.save(order, true);
        orders.addLine(order.id, 201);
    }
    orders.release(15);
    auto* screen = open<TFrmOrdenProduccion>("AcOrdenProduccion");
    ASSERT_NE(screen, nullptr);
    TFrmBuscaOrdenesProd search(*ctx, *screen);
    ASSERT_EQ(search.GridOrdenes->rowCount(), 2);
    EXPECT_EQ(search.GridOrdenes->item(0, 0)->text(), "16");  // newest first
    // The newest order is on top, so row 1 is order 15, the released one.
    search.GridOrdenes->selectRow(1);
    EXPECT_EQ(search.GridProductos->rowCount(), 1);
    search.abrir();
    EXPECT_EQ(screen->order(), 15);
    EXPECT_EQ(screen->TxtLote->text(), "L15");
    EXPECT_FALSE(screen->BtnLiberar->isEnabled());  // released already
    // Release locks the release button only; the lot can still be corrected.
    EXPECT_TRUE(screen->TxtLote->isEnabled());

    search.GridOrdenes->selectRow(0);
    messages.answers = {true};
    search.borrarOrden();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer eliminar la orden seleccionada?");
    EXPECT_EQ(search.GridOrdenes->rowCount(), 1);
    // The lines go together with the order and are not left behind without one.
    EXPECT_EQ(count("select count(*) from tbl_app_kardexordenesdeproduccion where Saldo = 16"), 0);
}

TEST_P(ProductionTest, SealedBillOfMaterialsRefusesChangesAlsoAfterReopening) {
    auto* screen = open<TFrmAsignacionMateriales>("AcAsignacionMateriales");
    ASSERT_NE(screen, nullptr);
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), "Por favor primero selecciona un producto, gracias!");
    screen->takePick(core::Pick{core::Pick::Kind::Product, {"202"}});
    EXPECT_EQ(screen->LblNombre->text(), "Galletas");
    EXPECT_EQ(screen->LblFamilia->text(), "Abarrotes");
    EXPECT_EQ(screen->grid->rowCount(), 1);
    // A material is added with quantity 0, to be filled in later, and its present name is copied
    // into the line.
    screen->agregarMaterial(2);
    ASSERT_EQ(screen->grid->rowCount(), 2);
    EXPECT_DOUBLE_EQ(
        scalar("select Cantidad from tbl_app_materialesproductos where Producto = 202 and Material = 2").toDouble(), 0);
    EXPECT_EQ(
        scalar("select NomMaterial from tbl_app_materialesproductos where Producto = 202 and Material = 2").toString(),
        "Azucar");
    ctx->cnn().exec("update Tbl_App_Materiales set Nombre = 'Azúcar morena' where Id = 2");
    // Read again after the material was renamed: the line still shows the name it was given when
    // added.
    screen->loadProduct(202);
    EXPECT_EQ(screen->grid->item(1, 0)->text(), "Azucar");

    // Seals the product. The mark is stored on the product itself, which is why it still holds in
    // a window opened later.
    screen->BitBtn4->click();
    EXPECT_TRUE(scalar("select Sellado from tbl_app_productos where Id = 202").toBool());
    for (QWidget* w : std::initializer_list<QWidget*>{screen->BitBtn2, screen->BitBtn3, screen->BitBtn4, screen->grid})
        EXPECT_FALSE(w->isEnabled());
    closeChildren();

    auto* again = open<TFrmAsignacionMateriales>("AcAsignacionMateriales");
    again->loadProduct(202);
    EXPECT_FALSE(again->BitBtn2->isEnabled());
    EXPECT_EQ(again->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Called directly, past the disabled button, so the refusal has to come from below the screen.
    // The count of 2 at the end covers this call and the removal.
    again->agregarMaterial(12);
    EXPECT_FALSE(BillOfMaterials(ctx->cnn()).removeLine(202, again->grid->currentId()));
    EXPECT_EQ(count("select count(*) from tbl_app_materialesproductos where Producto = 202"), 2);
}

// A material added at one station while another seals the product is refused.
TEST_P(ProductionTest, NoMaterialIsAddedOnceAnotherStationSeals) {
    // Starts as true, so the test cannot pass if the second connection never gets to its call.
    bool added = true;
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("UPDATE"))
        .run([](std::unique_ptr<db::Database> connection) { BillOfMaterials(*connection).seal(202); },
             [&](std::unique_ptr<db::Database> connection) {
                 added = BillOfMaterials(*connection).addMaterial(202, 12);
             });
    EXPECT_FALSE(added);
    // Just the line from the set-up; the refused material left nothing behind.
    EXPECT_EQ(count("select count(*) from tbl_app_materialesproductos where Producto = 202"), 1);
}

TEST_P(ProductionTest, MaterialSearchByNameCategoryAndCode) {
    auto* catalogue = open<TFrmCatMateriales>("AcMateriales");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->DBEdit2->text(), "Harina");
    // The search window does not know the catalogue's fields: it passes the chosen id to this
    // function, which shows the material.
    TFrmBuscaMateriales search(*ctx, catalogue, [catalogue](qint64 id) { catalogue->showMaterial(id); });
    EXPECT_EQ(search.DBGrid1->rowCount(), 0);  // empty until the first search
    // All three names contain an "a", and the result is sorted by name, so Azucar comes before
    // Harina and Sal.
    QTest::keyClicks(search.Edit1, "a");
    EXPECT_EQ(search.DBGrid1->rowCount(), 3);
    EXPECT_EQ(search.DBGrid1->item(0, 1)->text(), "Azucar");
    search.LstFamilias->setCurrentIndex(1);  // "Telas": nobody
    // Changing the category in code is followed by an explicit search. The materials of the set-up
    // have no category, so the filter leaves none.
    search.buscarPorNombre();
    EXPECT_EQ(search.DBGrid1->rowCount(), 0);

    search.Edit2->setText("12");
    QTest::keyClick(search.Edit2, Qt::Key_Return);
    ASSERT_EQ(search.DBGrid1->rowCount(), 2);  // Id 12 and the barcode holding "12"
    // Harina is row 0, found by its barcode, and Sal is row 1, found by its id.
    search.DBGrid1->selectRow(1);
    search.elegir();
    EXPECT_EQ(catalogue->DBEdit1->text(), "12");
    EXPECT_EQ(catalogue->DBEdit2->text(), "Sal");

    catalogue->BitBtn3->click();  // "&Modificar"
    EXPECT_TRUE(catalogue->DBEdit2->isEnabled());
    catalogue->DBEdit2->setText("Sal fina");
    catalogue->Aceptar->click();
    EXPECT_FALSE(catalogue->DBEdit2->isEnabled());
    EXPECT_EQ(scalar("select Nombre from Tbl_App_Materiales where Id = 12").toString(), "Sal fina");
    // Three materials become four. The new one stays current, so the deletion below removes it and
    // not Sal.
    catalogue->BitBtn1->click();  // "&Nuevo": may be saved empty
    catalogue->Aceptar->click();
    EXPECT_EQ(count("select count(*) from Tbl_App_Materiales"), 4);
    messages.answers = {true};
    catalogue->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer eliminar este material?");
    EXPECT_EQ(count("select count(*) from Tbl_App_Materiales"), 3);

    auto* categorias = open<TFrmCategMateriales>("AcCatCategoriasMateriales");
    ASSERT_NE(categorias, nullptr);
    categorias->add();
    // A new category starts as an empty last row and reaches the table when Return is pressed.
    const int row = categorias->grid->rowCount() - 1;
    categorias->grid->setCurrentCell(row, 0);
    categorias->grid->item(row, 0)->setText("Empaques");
    QTest::keyClick(categorias->grid, Qt::Key_Return);
    EXPECT_EQ(count("select count(*) from Tbl_App_CategoriasMateriales where Categoria = 'Empaques'"), 1);
    messages.answers = {true};
    categorias->remove();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer borrar la categoría???");
    EXPECT_EQ(count("select count(*) from Tbl_App_CategoriasMateriales where Categoria = 'Empaques'"), 0);
}

// A cost no cost column holds, or below zero, is refused before anything is
// written, for a new material and for one modified; what it holds is stored.
TEST_P(ProductionTest, AMaterialCostPastTheLimitIsRefusedAndNothingOfItStored) {
    MaterialCatalogue catalogue(ctx->cnn());
    const auto costOf = [this](qint64 id) {
        return scalar(QStringLiteral("select Costo from Tbl_App_Materiales where Id = %1").arg(id));
    };
    for (const morva::test::HostileNumber& number : morva::test::kHostileAmounts) {
        SCOPED_TRACE(number.name);
        // Counted anew for every number, because an accepted one leaves its new material in the
        // table.
        const int before = count("select count(*) from Tbl_App_Materiales");
        // Without an id, save inserts a material; with one it changes that material. Both ways in
        // must apply the same limit.
        const Material added{.nombre = "Nuevo", .costo = number.value};
        const Material modified{.id = 2, .nombre = "Azucar refinada", .costo = number.value};
        if (number.holds) {
            EXPECT_DOUBLE_EQ(costOf(catalogue.save(added)).toDouble(), number.value);
            EXPECT_DOUBLE_EQ(costOf(catalogue.save(modified)).toDouble(), number.value);
            // Put back so that a later refusal can be recognised by the name Azucar still being
            // there.
            ctx->cnn().exec("update Tbl_App_Materiales set Nombre = 'Azucar', Costo = NULL where Id = 2");
            continue;
        }
        EXPECT_THROW(catalogue.save(added), db::OutOfRange);
        EXPECT_THROW(catalogue.save(modified), db::OutOfRange);
        EXPECT_EQ(count("select count(*) from Tbl_App_Materiales"), before);
        // The name is valid on its own, so finding it unchanged shows that the refusal covers the
        // whole material and not just its cost.
        EXPECT_EQ(scalar("select Nombre from Tbl_App_Materiales where Id = 2").toString(), "Azucar");
    }
    // Small enough to store, but a cost may not be negative.
    EXPECT_THROW(catalogue.save({.nombre = "Negativo", .costo = -0.5}), db::OutOfRange);
}

TEST_P(ProductionTest, TheCatalogueShowsACostPastTheLimitAndStaysInEdit) {
    auto* catalogue = open<TFrmCatMateriales>("AcMateriales");
    ASSERT_NE(catalogue, nullptr);
    catalogue->BitBtn1->click();  // "&Nuevo"
    catalogue->DBEdit2->setText("Tela");
    QTest::keyClicks(catalogue->DBEdit3, "99999999999999999999");
    catalogue->Aceptar->click();
    EXPECT_EQ(messages.texts.last(), texts::kCostoMaterialNoValido);
    // The box stays open for typing, which shows that the window is still in edit and the cost can
    // be corrected on the spot.
    EXPECT_TRUE(catalogue->DBEdit3->isEnabled());
    EXPECT_EQ(count("select count(*) from Tbl_App_Materiales"), 3);

    // The highest cost accepted. Only the cost is typed again: the name kept from the refused
    // attempt is saved with it.
    catalogue->DBEdit3->setText("999999999999999");
    catalogue->Aceptar->click();
    EXPECT_FALSE(catalogue->DBEdit3->isEnabled());
    EXPECT_EQ(scalar("select Costo from Tbl_App_Materiales where Nombre = 'Tela'").toDouble(), 999999999999999);
}

MORVA_ON_BOTH_ENGINES(ProductionTest);

}  // namespace
}  // namespace morva::goods::test

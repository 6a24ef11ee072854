/*
 * Enters codes into a cart through enter() and checks either the line added or the refusal message
 * and the unchanged grid. Each test first sets up its products and settings, then works on one
 * cart, so the steps build on each other: lines, units taken from stock and totals carry over to
 * the next case. Grid rows count from 1. Expected totals add the fixture's 16% IVA unless a
 * product is not Grabable or the test sets ConfIVA to 0.
 */
#include "pos/sales/tests/CartFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

using AddLineTest = CartTest;

TEST_P(AddLineTest, StockFractionsAndMinimumsRefuseWithTheirMessages) {
    // Product 1 is sold whole with 5 in stock, 2 has TipoProducto 2 and takes fractions, 3 carries
    // its minimum purchase of 6 in TiempoResurtido, and 4 has TipoProducto 5 with no stock.
    addProduct({1, "1", 10, {{"Existencia", 5}}});
    addProduct({2, "2", 10, {{"TipoProducto", 2}, {"Existencia", 5}}});
    addProduct({3, "3", 10, {{"TiempoResurtido", 6}}});
    addProduct({4, "4", 10, {{"TipoProducto", 5}, {"Existencia", 0}}});

    const struct {
        const char* code;
        const char* message;  // empty: the line is added
    } cases[] = {
        {"5*1", ""},
        {"1", "No hay suficientes productos en existencia, gracias!"},  // 6 over 5 in the sale
        {"1.5*2", ""},
        {"1.5*1", "Este producto no se puede vender en fracciones, gracias"},
        {"4*3", "Este producto cuenta con mínimo de compra, por favor introducir mínimo: 6"},
        {"6*3", ""},
        {"9*4", ""},  // services have no stock
        {"0*3", "La cantidad debe ser un número mayor que cero, gracias!"},
        {"-2*3", "La cantidad debe ser un número mayor que cero, gracias!"},
        {"x*3", "La cantidad debe ser un número mayor que cero, gracias!"},
    };
    // The cases share the cart, so this counts the lines accepted so far; a refusal must leave it
    // as it was.
    int lines = 0;
    for (const auto& c : cases) {
        // Without this, a message left by an earlier case could pass for the answer to this code.
        messages.texts.clear();
        const CartResult r = enter(c.code);
        if (*c.message == 0) {
            EXPECT_TRUE(r.lineAdded) << c.code << " " << lastMessage().toStdString();
            EXPECT_EQ(cart().grid.lineCount(), ++lines) << c.code;
        } else {
            EXPECT_FALSE(r.lineAdded) << c.code;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.code;
            EXPECT_EQ(cart().grid.lineCount(), lines) << c.code;
        }
    }

    // With ConfInventarios at 1 the stock is not tested: 100 more units go in although the 5 in
    // stock are already in the sale.
    settings.ConfInventarios = 1;
    EXPECT_TRUE(enter("100*1").lineAdded);
}

// Quantities a user may type or scan into the box: a line and the sale stay
// within what a column holds, or the line is refused with the quantity's
// message and the cart keeps what it had.
TEST_P(AddLineTest, HostileQuantitiesKeepTheSaleWithinTheLimit) {
    settings.ConfInventarios = 1;  // no stock check in the way
    // Without IVA each expected total is plainly quantity times price.
    settings.ConfIVA = 0;
    resetCart();
    for (const auto& [id, precio] : {std::pair{1, 10.0}, std::pair{5, 99999999999999.99}, std::pair{6, 1e10}})
        addProduct({id, QString::number(id), precio, {{"Grabable", false}, {"TipoProducto", 2}}});  // in fractions
    const struct {
        const char* code;
        bool added;
        double total;  // the sale's total afterwards
    } cases[] = {
        {"99999999999999999999*1", false, 0},
        {"1234567890123456*1", false, 0},   // a barcode scanned into the quantity box
        {"99999999999999.99*5", false, 0},  // 1e28
        {"10000000*6", false, 0},           // 1e17
        {"nan*1", false, 0},
        {"inf*1", false, 0},
        {"1,000.5*1", false, 0},
        {"1e3*1", false, 0},
        {"-0*1", false, 0},
        {"999999999999*1", true, 9999999999990},
        {"98999*6", true, 999989999999990},
        {"1000000000*1", true, 999999999999990},
        {"1*1", false, 999999999999990},  // the sale would reach 1e15
        {"0.5*1", true, 999999999999995},
    };
    // The accepted cases climb to the limit: 999999999999 x 10 gives 9999999999990, 98999 x 1e10
    // raises it to 999989999999990, and 1e9 x 10 to 999999999999990. One more unit at 10 would
    // make exactly 1e15 and is refused, while half a unit adds 5 and fits.
    int lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        messages.texts.clear();
        const CartResult r = enter(c.code);
        EXPECT_EQ(r.lineAdded, c.added);
        EXPECT_EQ(cart().grid.lineCount(), lines += c.added ? 1 : 0);
        EXPECT_EQ(lastMessage(), c.added ? QString() : kBadQuantity);
        EXPECT_DOUBLE_EQ(cart().Total, c.total);
    }
    // One more of a line, and a line merged into the last one, are held to the same limit.
    EXPECT_EQ(cart().addOne(2).focus, Focus::Line);
    EXPECT_EQ(lastMessage(), kBadQuantity);
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "98999");
    settings.ConfSumarProductos = "1";
    // addOne left the same text behind, so it is cleared to prove that the next refusal gives its
    // own message.
    messages.texts.clear();
    EXPECT_FALSE(enter("1*6").lineAdded);
    EXPECT_EQ(lastMessage(), kBadQuantity);
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "98999");
    EXPECT_DOUBLE_EQ(cart().Total, 999999999999995);
}

TEST_P(AddLineTest, WarehouseStockAndComponents) {
    addProduct({1, "1", 10, {{"Existencia", 100}}});
    addProduct({2, "2", 10, {{"Existencia", 3}}});
    addProduct({3, "3", 30, {{"TipoProducto", 3}, {"Existencia", 0}}});
    // Product 1 has 100 units in general but only 2 in warehouse 7, so the two stocks give
    // different answers.
    db().insert("tbl_app_existencias", {{"Producto", 1}, {"Almacen", 7}, {"Existencia", 2}});
    // Each unit of product 3 uses two of product 2, which has 3: the first unit needs 2 and fits,
    // the second would bring the need to 4.
    db().insert("tbl_app_componentes", {{"Producto", 3}, {"Componente", 2}, {"Cantidad", 2}});

    cart().warehouseTicked = true;
    // The 100 units in general stock would be enough; the sale is refused because no warehouse has
    // been chosen.
    EXPECT_FALSE(enter("1").lineAdded);
    EXPECT_EQ(lastMessage(), "Por favor selecciona un almacen! Gracias!");
    cart().warehouseId = 7;
    EXPECT_TRUE(enter("2*1").lineAdded);
    // The stock column shows the warehouse's 2, not the general 100.
    EXPECT_EQ(cart().grid.cell(1, ColExistencia), "2");
    EXPECT_FALSE(enter("1").lineAdded);
    EXPECT_EQ(lastMessage(), "No hay suficientes productos en existencia en el almacen seleccionado, gracias!");
    EXPECT_EQ(cart().quantityBox, "1");
    EXPECT_FALSE(enter("2").lineAdded);  // no stock row in the warehouse
    EXPECT_EQ(lastMessage(), "No hay suficientes productos en existencia en el almacen seleccionado, gracias!");

    // Components are tested on their general stock, warehouse or not.
    EXPECT_TRUE(enter("3").lineAdded);
    EXPECT_FALSE(enter("3").lineAdded);
    EXPECT_EQ(lastMessage(), "No hay existencias suficientes del insumo: Producto 2");
    // The two lines are the 2 units of product 1 and the single unit of product 3; the refusals
    // added none.
    EXPECT_EQ(cart().grid.lineCount(), 2);
}

TEST_P(AddLineTest, DollarsAndSaleByAmount) {
    settings.ConfTipoCambio = 18.5;
    addProduct({1, "1", 10, {{"Dolares", true}, {"Grabable", false}}});
    addProduct({2, "2", 20, {{"TipoProducto", 2}, {"Grabable", false}}});
    addProduct({3, "3", 20, {{"Grabable", false}}});
    addProduct({4, "4", 10, {{"TipoProducto", 2}, {"Grabable", false}, {"Dolares", true}}});

    EXPECT_TRUE(enter("1").lineAdded);
    // 10 dollars x 18.5 = 185 pesos, and no IVA is added because the product is not Grabable.
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "185");
    EXPECT_EQ(cart().grid.cell(1, ColPrecio), "$185.00");

    // With byAmount set, the quantity box holds pesos to spend: 50 / 20 = 2.5 units. The flag
    // serves one code and is cleared afterwards.
    cart().byAmount = true;
    cart().quantityBox = "50";
    EXPECT_TRUE(enter("2").lineAdded);
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "2.500");
    EXPECT_EQ(cart().grid.cell(2, ColTotal), "$50.00");
    EXPECT_FALSE(cart().byAmount);

    cart().byAmount = true;
    cart().quantityBox = "50";
    EXPECT_FALSE(enter("3").lineAdded);
    EXPECT_EQ(lastMessage(), "Este producto no se puede vender por precio, ya que no es fraccional");
    // A refusal clears the flag too, so the next code is read as units again.
    EXPECT_FALSE(cart().byAmount);

    // Pesos buy dollar-priced goods at the exchange rate.
    cart().byAmount = true;
    cart().quantityBox = "370";
    EXPECT_TRUE(enter("4").lineAdded);
    // 370 / (10 x 18.5) = 2 units; dividing by the dollar price would give 37.
    EXPECT_EQ(cart().grid.cell(3, ColCantidad), "2.000");
    EXPECT_EQ(cart().grid.cell(3, ColTotal), "$370.00");
}

TEST_P(AddLineTest, WholesaleFollowsTheQuantityOfTheSale) {
    // Precio2 applies from 10 units, counted over all the lines of the product and not line by
    // line.
    addProduct({1, "1", 10, {{"Precio2", 8}, {"MayoreoP2", true}, {"MayoreoP2Cantidad", 10}}});

    EXPECT_TRUE(enter("6*1").lineAdded);
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "10");
    EXPECT_TRUE(enter("4*1").lineAdded);
    // 6 + 4 reaches 10, so the line already in the cart is repriced along with the new one.
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "8");
    EXPECT_EQ(cart().grid.cell(2, ColPrecioBase), "8");
    // 6 x 8 x 1.16 = 55.68; the other line adds 4 x 8 x 1.16 = 37.12, which makes the 92.80 below.
    EXPECT_EQ(cart().grid.cell(1, ColTotal), "$55.68");
    EXPECT_NEAR(cart().Total, 92.80, 1e-9);

    cart().BorrarProducto(2);
    ASSERT_EQ(cart().grid.lineCount(), 1);
    // With 6 units left the price returns to 10, and 6 x 10 x 1.16 = 69.60.
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "10");
    EXPECT_NEAR(cart().Total, 69.60, 1e-9);

    // One more and one less move across the threshold too.
    cart().grid.setCell(1, ColCantidad, "9");
    cart().addOne(1);
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "10");
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "8");
    cart().removeOne(1);
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "9");
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "10");
}

TEST_P(AddLineTest, CustomerWithFixedLevelGetsNoWholesale) {
    // Six units pass the wholesale minimum of 2, which would give 8; the customer's own level 3
    // must win with 9.
    addProduct({1, "1", 10, {{"Precio2", 8}, {"Precio3", 9}, {"MayoreoP2", true}, {"MayoreoP2Cantidad", 2}}});
    db().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Luis"}, {"Precio", 3}});
    // This code chooses the customer with Id 5, and has to come before the product so that the
    // line is priced for him.
    enter("CC5CC");
    EXPECT_TRUE(enter("6*1").lineAdded);
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "9");
}

TEST_P(AddLineTest, RepeatedProductsMergeWhenAsked) {
    addProduct({1, "1", 10});
    // While ConfSumarProductos is not set, the same code entered twice makes two lines.
    enter("1");
    enter("1");
    EXPECT_EQ(cart().grid.lineCount(), 2);

    settings.ConfSumarProductos = "1";
    enter("2*1");
    ASSERT_EQ(cart().grid.lineCount(), 2);
    // The units join the last line, 1 + 2 = 3, and the first keeps its 1. The four articles cost 4
    // x 10 x 1.16 = 46.40.
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "3");
    EXPECT_EQ(cart().labels().articles, "4");
    EXPECT_NEAR(cart().Total, 46.40, 1e-9);
}

TEST_P(AddLineTest, GenericAndWalletLines) {
    // No product is inserted for this code: the cart makes the line itself and sends the focus to
    // the name, which the cashier still has to type.
    const CartResult r = enter("3*00s");
    EXPECT_EQ(r.focus, Focus::NameEditor);
    ASSERT_EQ(cart().grid.lineCount(), 1);
    EXPECT_EQ(cart().grid.cell(1, ColProducto), "Producto Genérico con IVA");
    EXPECT_EQ(cart().grid.cell(1, ColId), "00");
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "3");

    // Typed without IVA: the base price is the typed amount.
    cart().priceEdited(1, "100");
    cart().priceEntered(1, "100");
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "100");
    EXPECT_EQ(cart().grid.cell(1, ColPrecio), "$116.00");

    EXPECT_FALSE(enter("000").lineAdded);
    EXPECT_EQ(lastMessage(), "No hay ningún monedero seleccionado!");

    // A courtesy credit costs nothing.
    cart().wallet = SaleWallet{"MON1", 0};
    const double before = cart().Total;
    EXPECT_EQ(enter("000s").focus, Focus::PriceEditor);
    cart().priceEdited(2, "50");
    // Entering the price of the credit on row 2 adds a second line that takes its cost off again;
    // the value returned is that line's row.
    const int courtesy = cart().priceEntered(2, "50");
    EXPECT_EQ(courtesy, 3);
    EXPECT_EQ(cart().grid.cell(3, ColProducto), "Cortesía Abono Monedero Electrónico");
    EXPECT_NEAR(cart().Total, before, 1e-9);

    // The wallet is still chosen, so only the lost permission can refuse the code now.
    permissions.held.remove(195);
    enter("000s");
    EXPECT_EQ(lastMessage(), "No tienes el permiso para dar saldo sin costo, gracias!");
}

TEST_P(AddLineTest, PriceLevelsNeedTheirModules) {
    addProduct({1, "1", 10, {{"Precio4", 7}}});
    permissions.held = {307};  // level 5 from the product's own stock only
    // The box counts from 0, so index 3 is price level 4.
    EXPECT_FALSE(cart().CmbPrecioChange(3));
    // A refused level leaves none chosen (-1), and until one is chosen a product code is refused
    // as well.
    EXPECT_EQ(cart().priceLevel, -1);
    EXPECT_EQ(lastMessage(),
              "No tienes permisos para vender desde este almacén con este precio, por favor verifica los permisos "
              "de los usuarios, ya que en esta versión actualizada, se agregaron nuevas funciones. Gracias!");
    EXPECT_EQ(enter("1").lineAdded, false);
    EXPECT_EQ(lastMessage(), "Por favor selecciona un precio, gracias!");

    permissions.held = {269};  // level 4 in the 4th warehouse by name
    for (const char* name : {"A", "B", "C", "D"}) db().insert("tbl_app_almacenes", {{"Almacen", name}});
    cart().warehouseTicked = true;
    // The database numbers the warehouses itself, so the Id is looked up by name; D comes fourth
    // in name order whatever its Id.
    cart().warehouseId = db().scalar("SELECT Id FROM tbl_app_almacenes WHERE Almacen = 'D'").toInt();
    EXPECT_TRUE(cart().CmbPrecioChange(3));
    EXPECT_EQ(cart().priceLevel, 3);
}

TEST_P(AddLineTest, OneMoreAndOneLessLeaveSomeLinesAlone) {
    addProduct({1, "1", 10, {{"Existencia", 2}}});
    enter("2*1");
    // These two rows go straight into the grid, past the checks of a typed code, so the total has
    // to be recomputed with ActualizaSuma() before it is used.
    cart().grid.append({"", "1", "Recarga", "", "", "0", "0", "100", "-1", "", "0", "901"});
    cart().grid.append({"", "1", kDiscountLineName, "", "", "0", "0", "-5", "0", "3", "0", ""});
    cart().ActualizaSuma();

    const CartResult r = cart().addOne(1);  // a third unit is not in stock
    EXPECT_EQ(lastMessage(), "No hay suficientes productos en existencia, gracias!");
    EXPECT_EQ(r.focus, Focus::QuantityBox);
    for (int row : {2, 3}) {
        cart().addOne(row);
        cart().removeOne(row);
        EXPECT_EQ(cart().grid.cell(row, ColCantidad), "1") << row;
    }
    cart().removeOne(1);
    cart().removeOne(1);  // not below one
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "1");
    // One unit at 10 with IVA is 11.60, the top-up of 100 with IVA is 116, and the discount takes
    // off 5 without IVA.
    EXPECT_NEAR(cart().Total, 11.60 + 116 - 5, 1e-9);
}

TEST_P(AddLineTest, PadShowsTheSubProductFamily) {
    addProduct({1, "1", 10});
    db().insert("tbl_app_subproductos", {{"Producto", 1}, {"FamiliaSubProductos", 4}});
    // The product has a row in tbl_app_subproductos, but the result names its family only once
    // ConfVenGraAct is 1.
    EXPECT_FALSE(enter("1").subProductFamily);
    settings.ConfVenGraAct = 1;
    EXPECT_EQ(enter("1").subProductFamily, 4);
}

// TEST_P cases do not run until they are instantiated, which this does for the database engines.
MORVA_ON_BOTH_ENGINES(AddLineTest);

}  // namespace
}  // namespace morva::sales::test

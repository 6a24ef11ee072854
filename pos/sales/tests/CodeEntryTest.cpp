/*
 * Types codes into a cart without a window and checks what each one turns into: a sale line, a
 * remission, a customer, a wallet card, a payment request or a refusal. A test sets the
 * configuration it needs, enters a code and reads the returned CartResult, the grid, the labels
 * and the last message. Settings, the cart, the fake scale and the recording handlers are shared
 * within one test, so a setting changed halfway applies to every later entry. Grid lines are
 * counted from 1.
 */
#include "common/NumLetra.h"
#include "pos/sales/tests/CartFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

class CodeEntryTest : public CartTest {
protected:
    // An override replaces the base set-up, so it has to be called explicitly, here before the
    // first product is inserted. The three leading values of a product are its Id, its barcode and
    // its price before tax; the list after them sets further columns, such as an IEPS of 8 %.
    void SetUpWithDatabase() override {
        CartTest::SetUpWithDatabase();
        addProduct({7501, "7501000000017", 100});
        addProduct({7502, "7502000000016", 10, {{"IEPS", 8}}});
    }
};

// IEPS is added before IVA: 10 × 1.08 × 1.16 = 12.528, shown as $12.53. The line total multiplies
// the unrounded price, 3 × 12.528 = 37.584, shown as $37.58; three times the rounded price would
// give $37.59.
TEST_P(CodeEntryTest, QuantityPrefixedCodesMakeTheSale) {
    EXPECT_TRUE(enter("2*7501").lineAdded);
    EXPECT_TRUE(enter("3*7502").lineAdded);
    const SaleGrid& g = cart().grid;
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.cell(1, ColCantidad), "2");
    EXPECT_EQ(g.cell(1, ColPrecio), "$116.00");
    EXPECT_EQ(g.cell(1, ColTotal), "$232.00");
    EXPECT_EQ(g.cell(1, ColCodigo), "7501/7501000000017");
    EXPECT_EQ(g.cell(2, ColPrecio), "$12.53");
    EXPECT_EQ(g.cell(2, ColTotal), "$37.58");
    // 2 × 100 + 3 × 10, before either tax.
    EXPECT_DOUBLE_EQ(cart().PartidasSubTotal, 230);
    // IVA is 2 × 16 + 3 × 1.728 = 37.184, since it is also charged on the IEPS; IEPS alone is 3 ×
    // 0.80.
    EXPECT_EQ(cart().labels().iva, "$37.18");
    EXPECT_EQ(cart().labels().ieps, "$2.40");
    // The total is rounded to cents: the unrounded lines add up to 269.584, which this tolerance
    // would refuse.
    EXPECT_NEAR(cart().Total, 269.58, 1e-9);
    EXPECT_EQ(cart().labels().total, "$269.58");
    // Articles count units, 2 + 3, not grid lines.
    EXPECT_EQ(cart().labels().articles, "5");
    EXPECT_FALSE(cart().labels().discountVisible);
    EXPECT_EQ(importeConLetra(cart().Total), "DOSCIENTOS SESENTA Y NUEVE PESOS 58/100 M.N.");
    // A sold code leaves the boxes ready for the next one, with the quantity back at 1 so that the
    // prefix of one entry does not carry over.
    EXPECT_TRUE(cart().codeBox.isEmpty());
    EXPECT_EQ(cart().quantityBox, "1");

    // A full recomputation gives the same figures as the running sums.
    cart().ActualizaSuma();
    EXPECT_EQ(cart().labels().total, "$269.58");
}

// Positions count from 1. In 2000123012349 the label mark is "20", the product code is "00123"
// from position 3 and the weight is "01234" from position 8; two whole digits make that 01.234.
// The last digit belongs to none of these fields.
TEST_P(CodeEntryTest, ScaleLabelSellsTheWeight) {
    settings.PLUAct = 1;
    settings.PLULong = 13;
    settings.PLUIdLong = 2;
    settings.PLUIdId = 20;
    settings.PLUPLUPos = 3;
    settings.PLUPLULong = 5;
    settings.PLUPesoPos = 8;
    settings.PLUPesoLong = 5;
    settings.PLUPesoEnt = 2;
    // Keeps the zeros of "00123", which decides between the two products below.
    settings.ConfUtilizaCeros = 1;
    addProduct({123, "00123", 50, {{"TipoProducto", 2}}});
    addProduct({9, "123", 1});  // would match without the leading zeros

    EXPECT_TRUE(enter("2000123012349").lineAdded);
    ASSERT_EQ(cart().grid.lineCount(), 1);
    EXPECT_EQ(cart().grid.cell(1, ColId), "123");
    EXPECT_DOUBLE_EQ(cart().grid.cell(1, ColCantidad).toDouble(), 1.234);

    // A code of another length is an ordinary code.
    EXPECT_TRUE(enter("3*7501").lineAdded);
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "3");
}

// Both layouts have the same length, so the identifier decides. 294321025009 starts with "29", not
// "21", and the second row splits it into product 4321 and weight "02500". With two whole digits
// that is 2.5; the three whole digits of the first row would have made it 25.
TEST_P(CodeEntryTest, LayoutsOfTheTableAreTriedInOrder) {
    settings.ConfEAN13 = "1";
    addProduct({4321, "4321", 20, {{"TipoProducto", 2}}});
    db().insert("tbl_app_EAN13", {{"Nombre", "Otra"},
                                  {"Longitud", 12},
                                  {"IdentificadorLong", 2},
                                  {"Identificador", "21"},
                                  {"PLUPosicion", 3},
                                  {"PLULongitud", 4},
                                  {"PesoPosicion", 7},
                                  {"PesoEnteros", 3},
                                  {"PesoLongitud", 5},
                                  {"IncluirCeros", false}});
    db().insert("tbl_app_EAN13", {{"Nombre", "Carnes"},
                                  {"Longitud", 12},
                                  {"IdentificadorLong", 2},
                                  {"Identificador", "29"},
                                  {"PLUPosicion", 3},
                                  {"PLULongitud", 4},
                                  {"PesoPosicion", 7},
                                  {"PesoEnteros", 2},
                                  {"PesoLongitud", 5},
                                  {"IncluirCeros", false}});
    EXPECT_TRUE(enter("294321025009").lineAdded);
    ASSERT_EQ(cart().grid.lineCount(), 1);
    EXPECT_EQ(cart().grid.cell(1, ColId), "4321");
    EXPECT_DOUBLE_EQ(cart().grid.cell(1, ColCantidad).toDouble(), 2.5);
}

TEST_P(CodeEntryTest, LookupRules) {
    addProduct({40, "ZZ-40", 5, {{"Inactivo", true}}});
    addProduct({41, "B41", 7});
    db().insert("tbl_app_CodigosDeBarras", {{"Producto", 7501}, {"Codigo", "CAJA-7501"}});

    // Supplier code, letter case ignored; an extra barcode.
    EXPECT_TRUE(enter("p-7502").lineAdded);
    EXPECT_EQ(cart().grid.cell(1, ColId), "7502");
    EXPECT_TRUE(enter("CAJA-7501").lineAdded);
    EXPECT_EQ(cart().grid.cell(2, ColId), "7501");

    // Inactive products are not found, by id or by code; text is never SQL.
    for (const char* code : {"40", "ZZ-40", "x' OR '1'='1"}) {
        // A refused code adds no line and comes back selected, so the next typing replaces it. The
        // quoted text has to come back in the message exactly as typed.
        const CartResult r = enter(code);
        EXPECT_FALSE(r.lineAdded);
        EXPECT_EQ(r.focus, Focus::CodeBoxSelected);
        EXPECT_EQ(lastMessage(), QStringLiteral("El código: %1 no existe, por favor verifícalo!").arg(code));
    }
    EXPECT_EQ(cart().grid.lineCount(), 2);

    // An id and a barcode that coincide: the barcode wins when it has priority.
    addProduct({7, "41", 9});
    // "41" is both the Id of product 41 and the barcode of product 7; the setting turns the choice
    // towards the barcode.
    settings.ConfBarrasPrioritario = 1;
    EXPECT_TRUE(enter("41").lineAdded);
    EXPECT_EQ(cart().grid.cell(3, ColId), "7");
}

// Codes too long for the 32-bit id column (13-, 14- and 20-digit barcodes)
// are found by every code column on both engines and never compared with Id.
TEST_P(CodeEntryTest, LongNumericCodesAreFoundOnEveryPath) {
    // The three codes sit in three places: the product's own barcode, its supplier code and the
    // table of extra barcodes. The largest 32-bit number is 2147483647, and the 20-digit code does
    // not fit 64 bits either, so converting it to a number first would lose it.
    const QString ean13 = "7501234567897", dun14 = "17501234567894", long20 = "75012345678970000012";
    addProduct({60, ean13, 1});
    addProduct({61, "B61", 2, {{"CodigoProveedor", dun14}}});
    addProduct({62, "B62", 3});
    db().insert("tbl_app_CodigosDeBarras", {{"Producto", 62}, {"Codigo", long20}});
    // The setting changes whether Id or barcode has priority, so a long code has to be found with
    // both values.
    for (int barrasPrioritario : {0, 1}) {
        settings.ConfBarrasPrioritario = barrasPrioritario;
        resetCart();
        for (const auto& [code, id] : {std::pair{ean13, "60"}, {dun14, "61"}, {long20, "62"}}) {
            const CartResult r = enter(code);
            EXPECT_TRUE(r.lineAdded) << barrasPrioritario << " " << code.toStdString() << ": "
                                     << lastMessage().toStdString();
            // Lines count from 1, so lineCount() is also the number of the line just added.
            EXPECT_EQ(cart().grid.cell(cart().grid.lineCount(), ColId), id) << barrasPrioritario;
        }
        // Unknown codes of the same three lengths must end in the ordinary refusal and not in a
        // database error about the number's range.
        for (const QString code : {"7509999999990", "17509999999997", "75099999999999999999"}) {
            EXPECT_FALSE(enter(code).lineAdded) << barrasPrioritario;
            EXPECT_EQ(lastMessage(), "El código: " + code + " no existe, por favor verifícalo!");
        }
    }
    // A code handed over by the product search is an id: a long one names none.
    cart().CodBusqueda = true;
    // This same code has just been sold as the barcode of product 60, and barcodes still have
    // priority from the loop; its refusal shows that a code from the search is compared with the
    // Id alone.
    EXPECT_FALSE(enter(ean13).lineAdded);
    EXPECT_EQ(lastMessage(), "El código: " + ean13 + " no existe, por favor verifícalo!");
}

TEST_P(CodeEntryTest, RemissionAndCustomerCodesGoToTheirOwners) {
    // The number between the RR marks goes to the remission handler and the quantity prefix does
    // not get in the way: "2*RR15RR" hands over 15.
    EXPECT_TRUE(enter("2*RR15RR").restoreFocus);
    EXPECT_EQ(handlers.remisiones, QList<int>{15});
    EXPECT_TRUE(cart().codeBox.isEmpty());
    // With this setting a remission also asks for the payment panel.
    settings.ConfRemAut = 1;
    EXPECT_TRUE(enter("RR16RR").openPayment);

    enter("CC999CC");
    EXPECT_EQ(lastMessage(), "No se encontró al cliente, lo siento! Intenta de nuevo");
    // A customer code without a number is answered like an unknown customer, and neither reaches
    // the customer handler.
    enter("CCabcCC");
    EXPECT_EQ(lastMessage(), "No se encontró al cliente, lo siento! Intenta de nuevo");
    EXPECT_TRUE(handlers.clientes.isEmpty());
}

TEST_P(CodeEntryTest, CustomerCodeSetsLevelDiscountAndWallet) {
    // These settings describe a card code: 8 characters with "MON" at position 1, as in MON00001.
    settings.MonAct = 1;
    settings.MonLonCod = 8;
    settings.MonPosIde = 1;
    settings.MonLonIde = 3;
    settings.MonIde = "MON";
    db().insert("tbl_app_descuentos", {{"Nombre", "Mayorista"}, {"Descuento", 5}});
    // The customer row stores the Id of the discount, not its percentage, so the Id just assigned
    // is read back.
    const int descuento = db().scalar("SELECT MAX(Id) FROM tbl_app_descuentos").toInt();
    db().insert("tbl_app_clientes", {{"Id", 12},
                                     {"Nombre", "Ana"},
                                     {"Direccion", "Roble"},
                                     {"Numeroext", "5"},
                                     {"Numeroint", "B"},
                                     {"Colonia", "Centro"},
                                     {"Telefono", "555"},
                                     {"Precio", 3},
                                     {"Descuento", descuento},
                                     {"Monedero", "MON00001"},
                                     {"TipoDePagoPlazos", "Semanal"}});
    enter("CC12CC");
    EXPECT_EQ(cart().Cliente, 12);
    // The stored price is counted from 1 and the cart's level from 0, so Precio 3 becomes level 2.
    // The discount is resolved from its Id to the percentage, "5".
    EXPECT_EQ(cart().priceLevel, 2);
    EXPECT_EQ(cart().DescuentoGeneral, "5");
    EXPECT_EQ(cart().TipoPagoCliente, "Semanal");
    ASSERT_TRUE(cart().wallet);
    EXPECT_EQ(cart().wallet->code, "MON00001");
    EXPECT_DOUBLE_EQ(cart().wallet->balance, 0);
    // The card had no row in the wallet table; naming the customer creates it with balance 0.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_app_Monedero WHERE CodigoMonedero = 'MON00001'").toInt(), 1);
    ASSERT_EQ(handlers.clientes.size(), 1);
    EXPECT_EQ(handlers.clientes[0].Domicilio, "Roble #5-B Col. Centro");
    EXPECT_EQ(handlers.clientes[0].ColoniaTel, "Centro Tel.555");

    // A stored card keeps its balance.
    db().exec("UPDATE tbl_app_Monedero SET Cantidad = 80");
    // Cleared so that the wallet checked next can come only from typing the card code. The single
    // row at the end shows that a known card is read and not inserted again.
    cart().wallet.reset();
    enter("MON00001");
    ASSERT_TRUE(cart().wallet);
    EXPECT_DOUBLE_EQ(cart().wallet->balance, 80);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_app_Monedero").toInt(), 1);
}

TEST_P(CodeEntryTest, WeighedProductReadsTheScale) {
    settings.ConfBasAct = "1";
    addProduct({300, "300", 40, {{"Pesado", true}, {"TipoProducto", 2}}});

    // Blanks around the reading are trimmed, while its three decimals stay as the scale sent them.
    scale.next = {devices::ScaleWeight::Status::Read, " 1.250 "};
    EXPECT_TRUE(enter("300").lineAdded);
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "1.250");

    // An empty reading, a zero and a text all count as no weight; a port or configuration failure
    // has its own message. In each case the cashier is sent to the quantity box and no line is
    // added.
    const struct {
        devices::ScaleWeight reading;
        const char* message;
    } failures[] = {
        {{devices::ScaleWeight::Status::Read, ""}, "La báscula no arrojó peso, favor de teclearlo manualmente!"},
        {{devices::ScaleWeight::Status::Read, "0"}, "La báscula no arrojó peso, favor de teclearlo manualmente!"},
        {{devices::ScaleWeight::Status::Read, "abc"}, "La báscula no arrojó peso, favor de teclearlo manualmente!"},
        {{devices::ScaleWeight::Status::PortUnavailable, ""}, "No se puede accesar a la báscula"},
        {{devices::ScaleWeight::Status::ConfigurationError, ""}, "Existe un error en la configuración de la báscula!"},
    };
    for (const auto& f : failures) {
        scale.next = f.reading;
        const CartResult r = enter("300");
        EXPECT_EQ(lastMessage(), QString::fromUtf8(f.message));
        EXPECT_EQ(r.focus, Focus::QuantityBox);
    }
    EXPECT_EQ(cart().grid.lineCount(), 1);

    // Sale by amount never reads the scale.
    const int reads = scale.reads;
    cart().byAmount = true;
    cart().quantityBox = "20";
    EXPECT_TRUE(enter("300").lineAdded);
    EXPECT_EQ(scale.reads, reads);
}

TEST_P(CodeEntryTest, EmptyCodeAndAskedQuantity) {
    EXPECT_TRUE(enter("").openPayment);
    // Without module 91 an empty code no longer opens the payment.
    permissions.held.remove(91);
    EXPECT_FALSE(enter("").openPayment);

    // With this setting the code is accepted but the line waits: the focus moves to the quantity
    // box, and AgregarProd() then adds the product from the code already entered.
    settings.ConfCategorias = 1;
    const CartResult r = enter("7501");
    EXPECT_FALSE(r.lineAdded);
    EXPECT_EQ(r.focus, Focus::QuantityBox);
    EXPECT_TRUE(cart().AgregarProd().lineAdded);
}

// A TEST_P body runs only for parameters given by an instantiation such as this one.
MORVA_ON_BOTH_ENGINES(CodeEntryTest);

}  // namespace
}  // namespace morva::sales::test

/*
 * Checks the arithmetic and the input rules of PurchaseCapture, without saving a purchase. A test
 * sets boxes and settings, resolves a code to a product, adds it as a line and compares the text
 * cells of that line or the totals. Boxes and cells are plain public data, so after changing them
 * on existing lines a test calls CalcTot to bring the figures up to date; adding a line does so by
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pos/goods/tests/PurchaseFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace col = purchase_col;

using PurchaseCaptureTest = PurchaseTest;

TEST_P(PurchaseCaptureTest, WorkedExampleWithDiscountFreightAndTaxes) {
    capture->boxes.costosConImpuestos = true;
    capture->boxes.Descuento = "10";
    capture->boxes.Flete = "20";
    const std::optional<PurchaseProduct> p = capture->resolve("101");
    ASSERT_TRUE(p);
    // The stored cost of 11.60 includes 16 percent IVA, which the proposal takes off: 11.60 / 1.16
    // = 10.
    EXPECT_EQ(capture->proposedCost(*p, true), "10.0000");
    add("101", "10", "10.0000");
    // Per unit, 10 less 10 percent is 9, with IVA 10.44, plus freight of 10 x 20/90 = 2.22 makes
    // 12.66. The suggested price takes the IVA off that cost and adds the margin of 30 percent:
    // 12.6622 / 1.16 x 1.3 = 14.1904.
    EXPECT_EQ(capture->lines[0].mid(1, 8),
              QStringList({"101", "Arroz 1kg", "10", "$10.00", "$100.00", "$12.66", "15", "$14.19"}));
    EXPECT_DOUBLE_EQ(capture->Total, 90);
    EXPECT_NEAR(capture->Iva, 14.4, 1e-9);
    EXPECT_NEAR(capture->Descuento, 10, 1e-9);
    capture->boxes.precio1Automatico = true;
    capture->CalcTot();
    EXPECT_EQ(cell(0, col::kPrecio1), "14.19");
    capture->boxes.cuatroDecimales = true;
    capture->CalcTot();
    EXPECT_EQ(cell(0, col::kPrecio1), "14.1904");
}

TEST_P(PurchaseCaptureTest, PackagesWeightedCostAndTheFamilyMargin) {
    ctx->conf().ConfPonderacion = 1;
    const std::optional<PurchaseProduct> p = capture->resolve("7501");
    ASSERT_TRUE(p);
    EXPECT_EQ(capture->packageCost(*p), "96.0000");
    // Two packages of 12 at 120 become 24 units at 10. With 24 already in stock at 8, the weighted
    // cost is (192 + 240) / 48 = 9. The product's own margin is 0, so the family's 20 percent
    // applies: 9 x 1.2 = 10.80.
    add("7501", "2", "120", true);
    EXPECT_EQ(capture->lines[0].mid(3, 6), QStringList({"24", "$10.00", "$240.00", "$9.00", "11", "$10.80"}));
    EXPECT_TRUE(PurchaseCapture::belowSuggestion(capture->lines[0]) == false);
    // The current price of 11 lies above the suggested 10.80; 10.5 falls below it.
    capture->lines[0][col::kPrecio1] = "10.5";
    EXPECT_TRUE(PurchaseCapture::belowSuggestion(capture->lines[0]));
}

TEST_P(PurchaseCaptureTest, RecomputationEdgeCases) {
    // A discount of 100 or more goes back to 0.
    add("7501", "1", "10");
    capture->boxes.Descuento = "100";
    capture->CalcTot();
    EXPECT_EQ(capture->boxes.Descuento, "0");
    EXPECT_DOUBLE_EQ(capture->Total, 10);

    // Ten in stock at 8 and ten landed at 12 average to 10.
    ctx->cnn().exec("update tbl_app_productos set Existencia = 10 where Id = 7501");
    ctx->conf().ConfPonderacion = 1;
    capture->clear();
    add("7501", "10", "12");
    EXPECT_EQ(cell(0, col::kCostoReal), "$10.00");
    ctx->conf().ConfPonderacion = 0;

    // The override puts IVA in a non-taxable line's cost, never in the IVA total.
    ctx->conf().ConfComprasOverride = "1";
    capture->boxes.costosConImpuestos = true;
    // Clearing drops the lines but keeps costosConImpuestos, which was set just before and still
    // yields 10 x 1.16 = 11.60.
    capture->clear();
    add("7501", "1", "10");
    EXPECT_EQ(cell(0, col::kCostoReal), "$11.60");
    EXPECT_DOUBLE_EQ(capture->Iva, 0);
    // Costs without taxes: no tax anywhere, whatever the override says.
    capture->boxes.costosConImpuestos = false;
    capture->CalcTot();
    EXPECT_EQ(cell(0, col::kCostoReal), "$10.00");

    // Any zero quantity becomes 1 and the freight over a zero total is no share.
    capture->boxes.Flete = "30";
    capture->lines[0][col::kCantidad] = "0.0";
    capture->lines[0][col::kCostoFactura] = "$0.00";
    capture->CalcTot();
    EXPECT_EQ(cell(0, col::kCantidad), "1");
    EXPECT_EQ(cell(0, col::kCostoReal), "$0.00");
    capture->lines[0][col::kCantidad] = "";
    capture->CalcTot();
    EXPECT_EQ(cell(0, col::kCantidad), "1");
}

TEST_P(PurchaseCaptureTest, FourDecimalMoneyCellsAreReadBackWithTheirDecimals) {
    ctx->conf().DecimalesMoneda = 4;
    add("7501", "3", "1.2345");
    EXPECT_EQ(cell(0, col::kCostoFactura), "$1.2345");
    EXPECT_EQ(cell(0, col::kTotalFactura), "$3.7035");
    // 3 x 1.2345; a cell read back at two decimals would give 3.69.
    EXPECT_NEAR(capture->Total, 3.7035, 1e-9);
}

TEST_P(PurchaseCaptureTest, CodeResolution) {
    addProduct(200, "Inactivo", {{"CodigoDeBarras", "INA"}, {"Inactivo", true}});
    addProduct(201, "Con clave", {{"CodigoDeBarras", "201"}, {"CodigoProveedor", "PRV-9"}});
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 7501}, {"Codigo", "EXTRA-1"}});
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 200}, {"Codigo", "EXTRA-2"}});
    // Inactive products are not found by id, barcode or extra code. With soloProveedor on, an id
    // or a barcode no longer resolves, but supplier codes and extra codes still do.
    struct Case {
        const char* code;
        bool soloProveedor;
        qint64 expected;  // 0: not found
    } cases[] = {{"101", false, 101}, {"750100", false, 7501}, {"PRV-9", false, 201},  {"EXTRA-1", false, 7501},
                 {"200", false, 0},   {"INA", false, 0},       {"EXTRA-2", false, 0},  {"101", true, 0},
                 {"750100", true, 0}, {"PRV-9", true, 201},    {"EXTRA-1", true, 7501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        capture->boxes.soloCodigoProveedor = c.soloProveedor;
        const std::optional<PurchaseProduct> p = capture->resolve(c.code);
        EXPECT_EQ(p ? p->id : 0, c.expected);
    }
}

TEST_P(PurchaseCaptureTest, AKitAddsItsComponentsNewestFirst) {
    addProduct(300, "Despensa", {{"TipoProducto", 3}, {"UnidadesPaquete", 2}});
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 300}, {"Componente", 101}, {"Cantidad", 2}});
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 300}, {"Componente", 7501}, {"Cantidad", 3}});
    // Two packages of 2 kits are 4 kits, so 4 x 3 = 12 of product 7501 and 4 x 2 = 8 of 101. The
    // kit itself gets no line and the typed cost of 999 is ignored; the unit costs are half the
    // components' own 8 and 11.60.
    add("300", "2", "999", true);
    ASSERT_EQ(capture->lines.size(), 2);
    EXPECT_EQ(capture->lines[0].mid(1, 5), QStringList({"7501", "Leche caja", "12", "$4.00", "$48.00"}));
    EXPECT_EQ(capture->lines[1].mid(1, 5), QStringList({"101", "Arroz 1kg", "8", "$5.80", "$46.40"}));
    EXPECT_EQ(capture->addLine(*capture->resolve("101"), "0", "1", false), PurchaseCapture::Added::QuantityZero);
    EXPECT_EQ(capture->addLine(*capture->resolve("101"), "abc", "1", false), PurchaseCapture::Added::QuantityZero);
    EXPECT_EQ(capture->lines.size(), 2);
}

TEST_P(PurchaseCaptureTest, OnlyAPositiveQuantityAndACostOfZeroOrMoreAreAdded) {
    using Added = PurchaseCapture::Added;
    // Quantity and cost treat the same text differently: nan or inf counts as a quantity of zero
    // but is refused as a cost, while an empty cost is accepted. As a quantity, 1e29 counts as
    // zero, whereas a number written out in 23 digits is refused.
    const struct {
        const char* cantidad;
        const char* costo;
        Added added;
    } cases[] = {
        {"-50", "1", Added::QuantityRefused},
        {"0", "1", Added::QuantityZero},
        {"-0", "1", Added::QuantityZero},
        {"nan", "1", Added::QuantityZero},
        {"NaN", "1", Added::QuantityZero},
        {"inf", "1", Added::QuantityZero},
        {"+inf", "1", Added::QuantityZero},
        {"infinity", "1", Added::QuantityZero},
        {"1e29", "1", Added::QuantityZero},
        {"12345678901234567890123", "1", Added::QuantityRefused},
        {"2", "-50", Added::CostRefused},
        {"2", "nan", Added::CostRefused},
        {"2", "inf", Added::CostRefused},
        {"2", "12345678901234567890123", Added::CostRefused},
        {"2", "0", Added::Yes},
        {"2", "-0", Added::Yes},
        {"+3", "", Added::Yes},
        {"0.5", "12.5", Added::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cantidad) + " / " + c.costo);
        // Accepted cases leave their line in the capture, so the growth is measured per case.
        const qsizetype before = capture->lines.size();
        EXPECT_EQ(capture->addLine(*capture->resolve("101"), c.cantidad, c.costo, false), c.added);
        EXPECT_EQ(capture->lines.size(), before + (c.added == Added::Yes ? 1 : 0));
    }
}

MORVA_ON_BOTH_ENGINES(PurchaseCaptureTest);

}  // namespace
}  // namespace morva::goods::test

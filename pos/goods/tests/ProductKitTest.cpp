/*
 * Checks how a kit's cost follows its components, how sub-product rules are stored, and which
 * codes find a product. Products are written through the fixture, changed through ProductKit, and
 * read back from the table or from the kit's lists. One test runs two connections against each
 * other to show that neither loses the other's component.
 */
#include <gtest/gtest.h>

#include "pos/goods/ProductKit.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::goods::test {
namespace {

class ProductKitTest : public GoodsTest {};

TEST_P(ProductKitTest, KitCostIsTheSumOfComponentsAfterEachAddAndDelete) {
    addProduct(10, "Kit", {{"TipoProducto", 3}, {"Costo", 0}});
    addProduct(11, "A", {{"Costo", 2.5}});
    addProduct(12, "B", {{"Costo", 1.25}});
    ProductKit kit(ctx->cnn(), 10);
    kit.addComponent(11, 0.6);
    kit.addComponent(12, 3);
    // Queries the table on each call, so it shows the stored cost after the latest step.
    const auto costo = [&] { return scalar("select Costo from tbl_app_productos where Id = 10").toDouble(); };
    // 0.6 x 2.50 + 3 x 1.25 = 1.50 + 3.75.
    EXPECT_DOUBLE_EQ(costo(), 5.25);
    const QList<ComponentRow> rows = kit.components();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].componente, 12);  // newest first
    EXPECT_EQ(rows[0].nombre, "B");
    kit.setComponentQuantity(rows[1].rowId, 2);
    EXPECT_DOUBLE_EQ(costo(), 5.25);  // an in-place edit leaves the cost
    // Removal sums the remaining rows again from their stored quantities, which is when the
    // earlier edit reaches the cost. Merely subtracting B's 3.75 from 5.25 would give 1.50.
    kit.removeComponent(rows[0].rowId);
    EXPECT_DOUBLE_EQ(costo(), 5.0);  // A at its edited quantity 2 x 2.50
}

// Two stations add a component each at once: the kit's cost counts both.
TEST_P(ProductKitTest, ComponentsAddedAtTwoStationsBothCountInTheCost) {
    addProduct(10, "Kit", {{"TipoProducto", 3}, {"Costo", 0}});
    addProduct(11, "A", {{"Costo", 2.5}});
    addProduct(12, "B", {{"Costo", 1.25}});
    // The first stops as it writes the cost it summed.
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("UPDATE"))
        .run([](std::unique_ptr<db::Database> connection) { ProductKit(*connection, 10).addComponent(11, 0.6); },
             [](std::unique_ptr<db::Database> connection) { ProductKit(*connection, 10).addComponent(12, 3); });
    // A station that summed without seeing the other's row would leave 1.50 or 3.75 here.
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 10").toDouble(), 5.25);
}

TEST_P(ProductKitTest, SubProductRulesAreAddedAndRemoved) {
    addProduct(10, "Hamburguesa");
    ProductKit kit(ctx->cnn(), 10);
    // The arguments are family, minimum and maximum, as the rule read back below confirms.
    kit.addSubProduct(1, 1, 2);
    const QList<SubProductRule> rules = kit.subProducts();
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].nombreFamilia, "Abarrotes");
    EXPECT_EQ(rules[0].minima, 1);
    EXPECT_EQ(rules[0].maxima, 2);
    kit.removeSubProduct(rules[0].rowId);
    EXPECT_TRUE(kit.subProducts().isEmpty());
}

TEST_P(ProductKitTest, LookupFindsByIdThenCodesAsEachScreenAsks) {
    addProduct(123, "Por Id");
    addProduct(124, "Por barras", {{"CodigoDeBarras", "ABC-1"}, {"CodigoProveedor", "PX"}});
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 123}, {"Codigo", "EXTRA"}});
    ProductLookup lookup(ctx->cnn());
    // An Id is found without a flag of its own.
    EXPECT_EQ(lookup.find("123", ProductLookup::Barcode), 123);
    // The typed code matches whatever its case.
    EXPECT_EQ(lookup.find("abc-1", ProductLookup::Barcode), 124);
    // Supplier codes and extra barcodes are searched only when their flag is passed, so the same
    // text can be unknown on one screen and found on another.
    EXPECT_FALSE(lookup.find("PX", ProductLookup::Barcode).has_value());
    EXPECT_EQ(lookup.find("PX", ProductLookup::Barcode | ProductLookup::SupplierCode), 124);
    EXPECT_FALSE(lookup.find("EXTRA", ProductLookup::Barcode).has_value());
    EXPECT_EQ(lookup.find("EXTRA", ProductLookup::Barcode | ProductLookup::ExtraBarcodes), 123);
}

MORVA_ON_BOTH_ENGINES(ProductKitTest);

}  // namespace
}  // namespace morva::goods::test

#include "pos/domain/ProductRows.h"
#include "tests/support/TestDatabase.h"

namespace morva::domain {
namespace {

class ProductRowsTest : public test::EngineTest {};

// The stock reads keep their statements prepared between calls: each call
// still sees what another workstation wrote since the last one.
TEST_P(ProductRowsTest, RepeatedStockReadsSeeTheWritesMadeBetweenThem) {
    db().insert(QStringLiteral("tbl_app_productos"), {{QStringLiteral("Id"), 7},
                                                      {QStringLiteral("Nombre"), QStringLiteral("Clavo")},
                                                      {QStringLiteral("Existencia"), 5.0}});
    ProductRows products(db());
    EXPECT_EQ(products.stock(7), 5.0);
    EXPECT_EQ(products.totalStock(7), 5.0);

    db::Database other(testDb().settings());
    ProductRows(other).addStock(7, 2.5);
    other.insert(
        QStringLiteral("tbl_app_existencias"),
        {{QStringLiteral("Producto"), 7}, {QStringLiteral("Almacen"), 1}, {QStringLiteral("Existencia"), 4.0}});
    EXPECT_EQ(products.stock(7), 7.5);
    EXPECT_EQ(products.totalStock(7), 11.5);
    EXPECT_EQ(products.stock(8), 0.0);
    EXPECT_EQ(products.totalStock(8), 0.0);
}

MORVA_ON_BOTH_ENGINES(ProductRowsTest);

}  // namespace
}  // namespace morva::domain

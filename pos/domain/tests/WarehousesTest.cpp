/*
 * Checks that warehousePosition counts from 1 in the order of the warehouse names and gives 0 for
 * an Id that no warehouse has.
 */
#include <gtest/gtest.h>

#include "pos/domain/Warehouses.h"
#include "tests/support/TestDatabase.h"

namespace morva::domain {
namespace {

class WarehousesTest : public test::EngineTest {};

TEST_P(WarehousesTest, WarehousePositionFollowsTheNames) {
    for (const char* almacen : {"Norte", "Centro", "Sur"}) db().insert("tbl_app_almacenes", {{"Almacen", almacen}});
    const int norte = db().scalar("select Id from tbl_app_almacenes where Almacen = 'Norte'").toInt();
    const int centro = db().scalar("select Id from tbl_app_almacenes where Almacen = 'Centro'").toInt();
    // Norte is inserted first, but by name the order is Centro, Norte, Sur: Centro is 1, Norte 2.
    EXPECT_EQ(warehousePosition(db(), centro), 1);
    EXPECT_EQ(warehousePosition(db(), norte), 2);
    EXPECT_EQ(warehousePosition(db(), 9999), 0);
}

MORVA_ON_BOTH_ENGINES(WarehousesTest);

}  // namespace
}  // namespace morva::domain

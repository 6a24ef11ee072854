#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include "pos/domain/StockChange.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"

namespace morva::domain {
namespace {

class StockChangeTest : public test::EngineTest {
protected:
    void addProduct(int id, int tipo, double existencia) {
        db().insert("tbl_app_productos", {{"Id", id},
                                          {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                          {"TipoProducto", tipo},
                                          {"Existencia", existencia}});
    }
    void addComponent(int kit, int componente, double cantidad) {
        db().insert("tbl_app_componentes", {{"Producto", kit}, {"Componente", componente}, {"Cantidad", cantidad}});
    }
    double stock(int id) {
        return db().scalar("select Existencia from tbl_app_productos where Id = :id", {{"id", id}}).toDouble();
    }
    QVariant warehouseStock(int id, int almacen) {
        return db().scalar("select Existencia from tbl_app_existencias where Producto = :p and Almacen = :a",
                           {{"p", id}, {"a", almacen}});
    }
};

TEST_P(StockChangeTest, StockChangeRulesOfTheSaleAndOfEveryOtherScreen) {
    addProduct(1, 1, 10);
    addProduct(2, 1, 10);
    db().exec("update tbl_app_productos set Inactivo = :inactivo where Id = 2", {{"inactivo", true}});
    addProduct(3, 3, 0);
    addComponent(3, 1, 2);
    StockChange others(db(), StockRows::AsSold, {});
    StockChange sale(db(), StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true});

    // The generic product, a top-up and an unknown code: nothing, not even in a warehouse.
    for (qint64 code : {0, -1, 99}) {
        others.ModExistencias(code, 2, -1);
        sale.ModExistencias(code, 2, -1);
    }
    EXPECT_EQ(db().scalar("select count(*) from tbl_app_existencias").toInt(), 0);

    // An inactive product keeps its general stock in a sale only.
    EXPECT_DOUBLE_EQ(others.ModExistencias(2, 0, -1).generalStock.value_or(0), 9);
    EXPECT_FALSE(sale.ModExistencias(2, 0, -1).generalStock);
    EXPECT_DOUBLE_EQ(stock(2), 9);

    // A kit in a warehouse: its components' general stock, or in a sale their warehouse rows.
    others.ModExistencias(3, 2, -1);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_TRUE(warehouseStock(1, 2).isNull());
    const StockChangeResult kit = sale.ModExistencias(3, 2, -1);
    EXPECT_TRUE(kit.kit);
    EXPECT_EQ(kit.shown, 1);
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -2);
    EXPECT_DOUBLE_EQ(stock(1), 8);

    // A sale stores its figures to four decimals.
    EXPECT_DOUBLE_EQ(sale.ModExistencias(1, 0, -0.123456).generalStock.value_or(0), 7.8765);
    EXPECT_DOUBLE_EQ(stock(1), 7.8765);
}

// The stock screens move the product's own row: a kit's and a service's too.
TEST_P(StockChangeTest, TheOwnRowMovesWhateverTheKind) {
    addProduct(1, 1, 10);
    addProduct(3, 3, 7);  // a kit of 2 x product 1
    addComponent(3, 1, 2);
    addProduct(5, 5, 5);  // a service
    StockChange own(db(), StockRows::OwnRow, {});
    StockChange asSold(db(), StockRows::AsSold, {});

    EXPECT_DOUBLE_EQ(own.ModExistencias(3, 0, -3).generalStock.value_or(0), 4);
    own.ModExistencias(3, 2, 1.5);
    EXPECT_DOUBLE_EQ(warehouseStock(3, 2).toDouble(), 1.5);
    EXPECT_TRUE(own.ModExistencias(5, 0, -5).moved);
    EXPECT_DOUBLE_EQ(stock(5), 0);
    EXPECT_DOUBLE_EQ(stock(1), 10);  // the kit's components untouched
    EXPECT_FALSE(own.ModExistencias(99, 0, 1).moved);

    // What moved, as sold: the components, and nothing for a service.
    const StockChangeResult kit = asSold.ModExistencias(3, 0, -1);
    EXPECT_TRUE(kit.moved && kit.kit);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(3), 4);
    EXPECT_FALSE(asSold.ModExistencias(5, 0, -1).moved);
    EXPECT_DOUBLE_EQ(stock(5), 0);
}

// A stock is stored only within the limit of typed figures, in the general
// stock, a warehouse row and a kit's components alike; a refused change
// leaves every row as it was, a kit's other components too.
// Two workstations adding stock that fits alone but not together: the one
// that writes second finds the other's stock in the row it writes and is
// refused, so the stored figure never passes the limit.
TEST_P(StockChangeTest, TwoStationsCannotTogetherPassTheLimit) {
    addProduct(1, 1, 6e14);
    std::atomic<int> refused = 0;
    const auto addAt = [&](std::unique_ptr<db::Database> connection) {
        StockChange own(*connection, StockRows::OwnRow, {});
        try {
            own.ModExistencias(1, 0, 3e14);
        } catch (const StockOutOfRange&) {
            ++refused;
        }
    };
    test::Race(db().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("UPDATE")).run(addAt, addAt);
    EXPECT_EQ(refused, 1);
    EXPECT_DOUBLE_EQ(stock(1), 9e14);
}

TEST_P(StockChangeTest, AStockPastTheLimitIsRefusedAndNothingMoves) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    addProduct(1, 1, 9e14);
    addProduct(4, 1, 0);
    addProduct(3, 3, 0);  // a kit of 3 x product 1 and 1 x product 4, product 4 moving first
    addComponent(3, 1, 3);
    addComponent(3, 4, 1);
    db().insert("tbl_app_existencias", {{"Producto", 1}, {"Almacen", 2}, {"Existencia", -9e14}});
    StockChange own(db(), StockRows::OwnRow, {});
    StockChange sale(db(), StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true});
    const struct {
        StockChange* change;
        qint64 producto;
        int almacen;
        double cantidad;
        bool stored;
        double general;  // product 1's general stock afterwards
        double warehouse;
    } cases[] = {
        {&own, 1, 0, 9e13, true, 9.9e14, -9e14},     {&own, 1, 0, 1e13, false, 9.9e14, -9e14},  // 1e15
        {&own, 1, 0, -1e20, false, 9.9e14, -9e14},   {&own, 1, 0, nan, false, 9.9e14, -9e14},
        {&own, 1, 0, inf, false, 9.9e14, -9e14},     {&own, 1, 2, -9e13, true, 9.9e14, -9.9e14},
        {&sale, 1, 2, 1e15, false, 9.9e14, -9.9e14}, {&own, 1, 2, -1e13, false, 9.9e14, -9.9e14},
        {&own, 1, 0, -9.9e14, true, 0, -9.9e14},     {&sale, 3, 0, 3.4e14, false, 0, -9.9e14},  // 1.02e15 of product 1
        {&sale, 3, 2, -1e13, false, 0, -9.9e14},  // -1.02e15 in the warehouse
        {&sale, 3, 2, 1, true, 0, -989999999999997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.producto << " in " << c.almacen << " by " << c.cantidad);
        if (c.stored) {
            EXPECT_NO_THROW(c.change->ModExistencias(c.producto, c.almacen, c.cantidad));
        } else {
            try {
                c.change->ModExistencias(c.producto, c.almacen, c.cantidad);
                ADD_FAILURE() << "stored";
            } catch (const StockOutOfRange& refused) {
                EXPECT_TRUE(refused.message().contains("excedería el máximo")) << refused.message().toStdString();
            }
        }
        EXPECT_DOUBLE_EQ(stock(1), c.general);
        EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), c.warehouse);
        EXPECT_DOUBLE_EQ(stock(4), 0);
    }
    EXPECT_DOUBLE_EQ(warehouseStock(4, 2).toDouble(), 1);
}

MORVA_ON_BOTH_ENGINES(StockChangeTest);

}  // namespace
}  // namespace morva::domain

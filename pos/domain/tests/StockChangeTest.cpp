#include <gtest/gtest.h>

#include "pos/domain/StockChange.h"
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

MORVA_ON_BOTH_ENGINES(StockChangeTest);

}  // namespace
}  // namespace morva::domain

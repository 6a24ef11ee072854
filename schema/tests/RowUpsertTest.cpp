/*
 * Checks the writes that must leave one row per key: adding an amount to a row, creating a row
 * only when it is absent, and writing a row whole. The first test drives the adding path from two
 * threads at once, the second runs the three writes in sequence on one connection. The last
 * removes the unique indexes, plants repeated rows and lets createLookupIndexes merge them.
 * Amounts are compared exactly, so a rounding residue fails a test just as a lost addition does.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <thread>

#include "schema/LookupIndexes.h"
#include "schema/RowUpsert.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

class RowUpsertTest : public test::EngineTest {
protected:
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }
    // Takes the connection as an argument so that a thread can pass its own instead of the
    // fixture's. Producto and Almacen form the key, and the last argument of addToRow is the
    // number of decimal places kept.
    void addStock(Database& on, int producto, int almacen, double cantidad) {
        addToRow(on, QStringLiteral("tbl_app_existencias"), {{"Producto", producto}, {"Almacen", almacen}},
                 {{"Existencia", cantidad}}, 4);
    }
};

// Two workstations, each on its own connection, count the same 300 products
// into a warehouse that has no row for them yet, several times over.
TEST_P(RowUpsertTest, TwoWorkstationsMakeOneStockRowPerProductWithTheExactSum) {
    constexpr int kProducts = 300;
    constexpr int kRounds = 4;
    const auto workstation = [&](double cantidad) {
        // Opened inside the thread because a Qt SQL connection may be used only by the thread that
        // created it.
        Database connection(testDb().settings());
        for (int round = 0; round < kRounds; ++round)
            connection.transaction([&] {
                // Both threads go through the products in the same ascending order, so they meet
                // on the same keys, including the first insert of each one.
                for (int producto = 1; producto <= kProducts; ++producto) addStock(connection, producto, 2, cantidad);
            });
    };
    std::thread first(workstation, 0.1);
    std::thread second(workstation, 0.2);
    // The sums are final only once both threads have committed, and destroying a thread that was
    // not joined would end the process.
    first.join();
    second.join();

    // Equal plain and distinct counts of 300 rule out a second row for a product. Each product
    // receives 4 x 0.1 + 4 x 0.2 = 1.2, and checking the minimum and maximum covers the products
    // between them.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Producto), MIN(Existencia), MAX(Existencia) "
                       "FROM tbl_app_existencias WHERE Almacen = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kProducts);
    EXPECT_EQ(q.value(1).toInt(), kProducts);
    // Rounded to 4 places at each step: no binary residue.
    EXPECT_EQ(q.value(2).toDouble(), 1.2);
    EXPECT_EQ(q.value(3).toDouble(), 1.2);
}

TEST_P(RowUpsertTest, AddsToAnExistingRowAndWritesOthersWhole) {
    addStock(db(), 7, 3, 2.12345);
    // A negative amount takes stock out: 2.12345 - 0.5 = 1.62345, which is 1.6235 at four places.
    addStock(db(), 7, 3, -0.5);
    addStock(db(), 7, 4, 1);
    EXPECT_EQ(number("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7 AND Almacen = 3"), 1.6235);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_app_existencias"), 2);

    // The first pass creates the row with 0. The second finds the key and must leave the stored 0
    // alone instead of writing or adding 50.
    for (double cantidad : {0.0, 50.0})
        addRowIfMissing(db(), QStringLiteral("tbl_app_Monedero"), {{"CodigoMonedero", "M-1"}},
                        {{"Cantidad", cantidad}});
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_app_Monedero"), 1);
    EXPECT_EQ(number("SELECT Cantidad FROM tbl_app_Monedero"), 0);

    writeRow(db(), QStringLiteral("tbl_app_clientes"), {{"Id", 5}}, {{"Id", 5}, {"Nombre", "Ana"}});
    writeRow(db(), QStringLiteral("tbl_app_clientes"), {{"Id", 5}}, {{"Id", 5}, {"Nombre", "Ana María"}});
    EXPECT_EQ(db().scalar("SELECT Nombre FROM tbl_app_clientes WHERE Id = 5").toString(), "Ana María");
}

// A database made before the keys existed: repeated rows are merged into the
// first one, amounts summed, and the key then holds.
TEST_P(RowUpsertTest, RepeatedRowsOfAnOlderDatabaseAreMergedWhenTheKeysAreAdded) {
    // While these unique indexes exist, the repeated rows below would be refused.
    db().exec("DROP INDEX ux_existencias_producto_almacen");
    db().exec("DROP INDEX ux_efectivoacumulado_usuario");
    db().exec("DROP INDEX ux_monedero_codigo");
    const auto stockRow = [&](int producto, int almacen, double existencia) {
        db().insert("tbl_app_existencias", {{"Producto", producto}, {"Almacen", almacen}, {"Existencia", existencia}});
    };
    // Product 1 in warehouse 2 gets 5 + 3.5 - 1 = 7.5. The next two rows each differ from it in
    // one half of the key and must stay separate, which leaves three rows.
    stockRow(1, 2, 5);
    stockRow(1, 2, 3.5);
    stockRow(1, 2, -1);
    stockRow(1, 3, 4);
    stockRow(2, 2, 6);
    for (double amount : {100.0, 50.25})
        db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 7}, {"CantidadAcumulada", amount}});
    db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 8}, {"CantidadAcumulada", 10}});
    for (double saldo : {12.5, 7.5}) db().insert("tbl_app_Monedero", {{"CodigoMonedero", "M-9"}, {"Cantidad", saldo}});

    createLookupIndexes(db());

    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_app_existencias"), 3);
    EXPECT_EQ(number("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 1 AND Almacen = 2"), 7.5);
    EXPECT_EQ(number("SELECT MIN(Id) FROM tbl_app_existencias"), 1);  // the first row survives
    EXPECT_EQ(number("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 1 AND Almacen = 3"), 4);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado"), 2);
    EXPECT_EQ(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 7"), 150.25);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_app_Monedero"), 1);
    EXPECT_EQ(number("SELECT Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = 'M-9'"), 20);
    EXPECT_THROW(stockRow(1, 2, 1), DbError);
    EXPECT_THROW(db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 8}, {"CantidadAcumulada", 1}}), DbError);
}

MORVA_ON_BOTH_ENGINES(RowUpsertTest);

}  // namespace
}  // namespace morva::db

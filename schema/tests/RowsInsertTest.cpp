/*
 * Checks that RowsInsert stores rows in the order given and fills its fixed column list from
 * either positional or named values. One instance is bound to a table and its columns, then takes
 * a list of rows or a single map. The tests read back by Id, so the numbering given by the engine
 * stands for insertion order.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "schema/RowsInsert.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

class RowsInsertTest : public test::EngineTest {};

// More rows than one statement binds: they go in several statements, in order.
TEST_P(RowsInsertTest, ManyRowsKeepTheirOrderAcrossStatements) {
    RowsInsert movements(db(), QStringLiteral("tbl_app_KardexMonedero"), {"Nota", "Producto"});
    constexpr int kRows = 15003;  // 2 values a row: more than one statement's worth
    QList<QVariantList> rows;
    for (int n = 1; n <= kRows; ++n) rows << QVariantList{n, QStringLiteral("P%1").arg(n)};
    movements.insert(rows);
    // An empty list must be accepted and add nothing, which the row count below confirms.
    movements.insert(QList<QVariantList>{});

    // Each row is compared with its own position r in Id order: row 5 must hold 5 and P5. Both
    // sums reach 15003 only if no row is lost, repeated or moved where one statement ends and the
    // next begins.
    QSqlQuery q = db().exec(QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN Nota = r THEN 1 ELSE 0 END), SUM(CASE WHEN Producto = 'P' || r THEN 1 ELSE 0 "
        "END) "
        "FROM (SELECT Nota, Producto, ROW_NUMBER() OVER (ORDER BY Id) AS r FROM tbl_app_KardexMonedero) AS k"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kRows);
    EXPECT_EQ(q.value(1).toInt(), kRows);
    EXPECT_EQ(q.value(2).toInt(), kRows);
}

TEST_P(RowsInsertTest, OneRowByNameStoresMissingColumnsAsNull) {
    RowsInsert movements(db(), QStringLiteral("tbl_app_KardexMonedero"), {"Nota", "Producto", "Saldo"});
    // Ajena is not among the columns given to the constructor, so its value is left out without an
    // error. Producto is listed but absent from the map and becomes NULL.
    movements.insert(QVariantMap{{"Nota", 7}, {"Saldo", 12.5}, {"Ajena", 1}});
    movements.insert(QVariantMap{{"Nota", 8}, {"Producto", "Café"}});

    QSqlQuery q = db().exec(QStringLiteral("SELECT Nota, Producto, Saldo FROM tbl_app_KardexMonedero ORDER BY Id"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toDouble(), 12.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Café");
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_FALSE(q.next());
}

MORVA_ON_BOTH_ENGINES(RowsInsertTest);

}  // namespace
}  // namespace morva::db

#include <gtest/gtest.h>

#include <QProcess>

#include "pos/goods/ProductLookup.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypedCodes.h"

namespace morva::goods::test {
namespace {

using morva::test::TypedCode;

// The goods screens' look-up, a count's file and the quick catalogue find
// the same product for each typed code on both engines.
class TypedCodeTest : public GoodsTest {};

TEST_P(TypedCodeTest, EachTypedCodeFindsItsProductOnEveryGoodsScreen) {
    morva::test::storeCodedProducts(ctx->cnn());
    const ProductLookup lookup(ctx->cnn());
    QuickProductModel quick(ctx->cnn());
    for (const TypedCode& c : morva::test::typedCodes()) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(lookup
                      .find(c.typed, ProductLookup::Barcode | ProductLookup::SupplierCode |
                                         ProductLookup::ExtraBarcodes | ProductLookup::WithoutId)
                      .value_or(0),
                  c.found);
        quick.searchCode(c.typed);
        EXPECT_EQ(quick.rowCount(), c.found ? 1 : 0);
        EXPECT_EQ(quick.idAt(0), c.found);
        if (c.typed.isEmpty()) continue;  // a count's file has no blank codes
        StockCount count(ctx->cnn(), 0);
        const QStringList refused = count.importText(c.typed + QStringLiteral("\t2\n"), true);
        EXPECT_EQ(count.lines().isEmpty() ? 0 : count.lines().first().product.Id, c.found);
        EXPECT_EQ(refused.size(), c.found ? 0 : 1);
    }
}

MORVA_ON_BOTH_ENGINES(TypedCodeTest);

// The stock sqlite3 tool stores and renames codes in the company file while
// the program has it open and has looked codes up: the program finds them,
// and the file still checks whole after the program writes in turn.
TEST(TypedCodeFileTest, CodesTheStockToolWritesAreFoundByTheProgram) {
    morva::test::TestDatabase company(db::Engine::SQLite, morva::test::TestDatabase::Isolation::Schema,
                                      morva::test::TestDatabase::Contents::Company);
    db::Database& db = company.db();
    morva::test::storeCodedProducts(db);
    const ProductLookup lookup(db);
    const int where = ProductLookup::Barcode | ProductLookup::SupplierCode | ProductLookup::WithoutId;
    ASSERT_EQ(lookup.find(QStringLiteral("piña-100007"), where), 1);
    ASSERT_FALSE(lookup.find(QStringLiteral("árbol-20"), where).has_value());
    const auto tool = [&](const QString& sql) {
        QProcess sqlite3;
        sqlite3.start(QStringLiteral("sqlite3"), {company.settings().path, sql});
        EXPECT_TRUE(sqlite3.waitForFinished(30000));
        EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
        return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
    };
    tool(
        QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, CodigoProveedor) "
                       "VALUES (20, 'Árbol', 'ÁRBOL-20', 'KİSS-ÑU-20')"));
    tool(QStringLiteral("UPDATE tbl_app_productos SET CodigoDeBarras = 'Piña-Colada-1' WHERE Id = 1"));
    const struct {
        const char* typed;
        qint64 found;
    } cases[] = {{"árbol-20", 20}, {"kiss-ñu-20", 20}, {"PIÑA-COLADA-1", 1}, {"piña-100007", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(lookup.find(QString::fromUtf8(c.typed), where).value_or(0), c.found) << c.typed;
    db.exec(QStringLiteral("UPDATE tbl_app_productos SET CodigoProveedor = :c WHERE Id = 20"),
            {{QStringLiteral("c"), QStringLiteral("ÑANDÚ-20")}});
    EXPECT_EQ(tool(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(tool(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE CodigoProveedor = 'ÑANDÚ-20'")),
              QStringLiteral("20"));
}

}  // namespace
}  // namespace morva::goods::test

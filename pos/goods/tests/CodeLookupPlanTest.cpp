#include <gtest/gtest.h>

#include <functional>

#include "pos/core/AppContext.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/ProductSave.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "pos/goods/tests/ProductEntries.h"
#include "schema/Database.h"
#include "tests/support/QueryPlan.h"

namespace morva::goods::test {
namespace {

using morva::test::QueryPlan;

// Typed and scanned codes on the embedded engine, where the code columns'
// indexes are in the built-in NOCASE: each code is searched in its index,
// whatever letters it has. A search of the products by rowid (a walk of the
// whole table in Id order) fails, as does reading a growing table whole.
class CodeLookupPlanTest : public GoodsTest {
protected:
    QList<morva::test::PlannedStatement> plansOf(const std::function<void()>& work) {
        return morva::test::plansOf(ctx->cnn(), work);
    }
};

// Digits, plain letters, an ñ, capitals with accents, and more letters of
// many forms than a look-up spells out.
const char* const kCodes[] = {
    "7501055300", "abc-1", "skñ-9", "ÁÉÍÓÚ-1", "KISS-KISS-KISS", "áéíóúñüáé-1", "kkkkkkkkkkkkkkkkkkkkkkkkk"};

TEST_P(CodeLookupPlanTest, EachKindOfCodeIsSearchedInItsOwnIndex) {
    const struct {
        int where;
        const char* index;
    } kinds[] = {
        {ProductLookup::Barcode, "ix_productos_codigodebarras"},
        {ProductLookup::SupplierCode, "ix_productos_codigoproveedor"},
        {ProductLookup::ExtraBarcodes | ProductLookup::ActiveOnly, "ix_codigosdebarras_codigo"},
    };
    for (const char* code : kCodes)
        for (const auto& kind : kinds) {
            const auto plans = plansOf([&] {
                ProductLookup(ctx->cnn()).find(QString::fromUtf8(code), kind.where | ProductLookup::WithoutId);
            });
            ASSERT_EQ(plans.size(), 1) << code;
            const QueryPlan& plan = plans[0].plan;
            EXPECT_TRUE(plan.uses(QString::fromLatin1(kind.index))) << code << ": " << plan.text().toStdString();
            EXPECT_EQ(plan.wholeGrowingTables, QStringList()) << code << ": " << plan.text().toStdString();
        }
}

// The screens' own look-ups: the quick catalogue's code search, a count's
// file and the duplicate checks of a product's save.
TEST_P(CodeLookupPlanTest, ScreensReadNoGrowingTableWholeToFindACode) {
    addProduct(7, "Jabón", {{"CodigoDeBarras", "abc-1"}, {"CodigoProveedor", "SKÑ-9"}});
    ProductEntry entry = newProductEntry(QStringLiteral("Cloro"));
    entry.boxes["CodigoDeBarras"] = QStringLiteral("ÁÉÍÓÚ-1");
    entry.boxes["CodigoProveedor"] = QStringLiteral("P-1");
    QuickProductModel quick(ctx->cnn());
    StockCount count(ctx->cnn(), 0);
    const std::function<void()> screens[] = {
        [&] { quick.searchCode(QStringLiteral("skñ-9")); },
        [&] { quick.searchCode(QStringLiteral("sin-codigo")); },
        [&] { count.importText(QStringLiteral("ABC-1\t2\nskñ-9\t1\n7\t1\nsin-codigo\t1\n"), true); },
        [&] { ASSERT_TRUE(ProductSave(*ctx).save(entry)); },
    };
    QStringList indexes;
    for (const auto& screen : screens)
        for (const auto& [sql, plan] : plansOf(screen)) {
            indexes << plan.indexes;
            EXPECT_EQ(plan.wholeGrowingTables, QStringList()) << sql.toStdString() << ": " << plan.text().toStdString();
        }
    for (const char* index :
         {"ix_productos_codigodebarras", "ix_productos_codigoproveedor", "ix_codigosdebarras_codigo"})
        EXPECT_TRUE(indexes.contains(QString::fromLatin1(index))) << index;
}

INSTANTIATE_TEST_SUITE_P(Embedded, CodeLookupPlanTest, ::testing::Values(db::Engine::SQLite), morva::test::engineName);

}  // namespace
}  // namespace morva::goods::test

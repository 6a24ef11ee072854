#include <gtest/gtest.h>

#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

namespace morva::sales::test {
namespace {

// A code typed at the counter, on the embedded engine: each code column is
// searched in its index, whatever letters the code has; no statement walks
// the products or reads a growing table whole.
TEST(CounterCodePlanTest, TypedCodesAreSearchedInTheCodeIndexes) {
    morva::test::TestDatabase sqlite(db::Engine::SQLite, morva::test::TestDatabase::Isolation::Schema,
                                     morva::test::TestDatabase::Contents::Company);
    ProductCatalog catalog(sqlite.db());
    for (const char* code :
         {"7501055300", "abc-1", "piña-100007", "KISS-KISS-KISS", "áéíóúñüáé-1", "kkkkkkkkkkkkkkkkkkkkkkkkk"}) {
        const QString typed = QString::fromUtf8(code);
        QStringList indexes;
        for (const auto& [sql, plan] : morva::test::plansOf(sqlite.db(), [&] {
                 catalog.byAnyCode(typed);
                 catalog.byExtraBarcode(typed);
             })) {
            indexes << plan.indexes;
            const std::string what = std::string(code) + ": " + sql.toStdString() + ": " + plan.text().toStdString();
            EXPECT_EQ(plan.wholeGrowingTables, QStringList()) << what;
            for (const QString& step : plan.steps)
                EXPECT_FALSE(step.startsWith("SEARCH") && !step.contains(" USING ")) << what;
        }
        for (const char* index :
             {"ix_productos_codigodebarras", "ix_productos_codigoproveedor", "ix_codigosdebarras_codigo"})
            EXPECT_TRUE(indexes.contains(QString::fromLatin1(index))) << code << " " << index;
    }
}

}  // namespace
}  // namespace morva::sales::test

#include <gtest/gtest.h>

#include "pos/reports/ProductMovesReport.h"
#include "pos/reports/selection/LabelLists.h"
#include "schema/Database.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

namespace morva::reports::test {
namespace {

// The product a report or a label list is asked for by its code, on the
// embedded engine: each code column is searched in its index, whatever
// letters the code has; a walk of the products fails.
TEST(ProductCodePlanTest, ReportsFindATypedCodeInTheCodeIndexes) {
    morva::test::TestDatabase sqlite(db::Engine::SQLite, morva::test::TestDatabase::Isolation::Schema,
                                     morva::test::TestDatabase::Contents::Company);
    const struct {
        const char* what;
        std::function<void(const QString&)> find;
        QStringList indexes;
    } lookups[] = {
        {"movimientos",
         [&](const QString& code) { findProduct(sqlite.db(), code); },
         {"ix_productos_codigodebarras", "ix_productos_codigoproveedor"}},
        {"etiquetas",
         [&](const QString& code) { findLabelProduct(sqlite.db(), code, false); },
         {"ix_productos_codigodebarras"}},
    };
    for (const auto& lookup : lookups)
        for (const char* code : {"7501055300", "abc-1", "skñ-9", "KISS-KISS-KISS", "áéíóúñüáé-1"}) {
            const QList<morva::test::PlannedStatement> plans = morva::test::plansOf(
                sqlite.db(), [&] { lookup.find(QString::fromUtf8(code)); });
            ASSERT_EQ(plans.size(), 1) << lookup.what << " " << code;
            const morva::test::QueryPlan& plan = plans[0].plan;
            for (const QString& index : lookup.indexes)
                EXPECT_TRUE(plan.uses(index)) << lookup.what << " " << code << ": " << plan.text().toStdString();
            EXPECT_EQ(plan.wholeGrowingTables, QStringList()) << lookup.what << " " << code;
        }
}

}  // namespace
}  // namespace morva::reports::test

/*
 * Runs the reads of the after-sales services on SQLite and judges the query plans of the
 * statements they send, not the rows they return. The work goes as a lambda to plansOf, which
 * gives back the statements with their plans, and expectNoWholeGrowingTable checks that list. Rows
 * seeded outside the lambda stay out of the check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "pos/aftersales/exchange/ExchangeService.h"
#include "pos/aftersales/tests/CancellationFixture.h"
#include "pos/aftersales/tests/CashCutFixture.h"
#include "schema/Database.h"
#include "tests/support/QueryPlan.h"

namespace morva::aftersales::test {
namespace {

using morva::test::PlannedStatement;

// What the after-sales screens read for a period, a sale or a cut on the
// embedded engine, planned as the code writes it: reading a table that grows
// with the business whole fails, and a list of a period goes through its
// date index.
void expectNoWholeGrowingTable(const QList<PlannedStatement>& plans) {
    // The loop below passes on an empty list without checking a thing, so work that sent no
    // statement has to fail here.
    EXPECT_FALSE(plans.isEmpty());
    for (const auto& [sql, plan] : plans)
        EXPECT_EQ(plan.wholeGrowingTables, QStringList()) << sql.toStdString() << ": " << plan.text().toStdString();
}

class CancellationPlanTest : public CancellationTest {
protected:
    QList<PlannedStatement> plansOf(const std::function<void()>& work) {
        // The qualified name is needed: inside the class a plain plansOf finds this member, which
        // takes no connection.
        return morva::test::plansOf(ctx->cnn(), work);
    }
};

TEST_P(CancellationPlanTest, APeriodsListIsReadThroughItsDateIndex) {
    const struct {
        std::function<void()> list;
        const char* index;
    } lists[] = {
        {[&] {
             service().sales({std::nullopt, 1});
         },
         "ix_saldos_fecha"},
        {[&] {
             service().sales({std::nullopt, 1460});
         },
         "ix_saldos_fecha"},
        {[&] {
             service().remissions({std::nullopt, 1});
         },
         "ix_saldosremisiones_fecha"},
    };
    for (const auto& l : lists) {
        const QList<PlannedStatement> plans = plansOf(l.list);
        // The lines below read plans[0], so the test stops here unless the list was read with
        // exactly one statement.
        ASSERT_EQ(plans.size(), 1);
        EXPECT_TRUE(plans[0].plan.uses(QString::fromLatin1(l.index))) << plans[0].plan.text().toStdString();
        expectNoWholeGrowingTable(plans);
    }
}

TEST_P(CancellationPlanTest, ASalesReadsFindTheirRowsByIndex) {
    creditSale1001();
    expectNoWholeGrowingTable(plansOf([&] {
        service().sales({1001, std::nullopt});
        service().saleLines(1001);
        service().remissions({1001, std::nullopt});
        service().remissionLines(1001);
        service().cancellationTicket(1001);
    }));
}

TEST_P(CancellationPlanTest, TheExchangeFindsTheTypedCodeInTheBarcodeIndex) {
    ExchangeService exchange(*ctx, service().printer());
    // Digits, letters with a dash and a letter outside ASCII must all reach the same index.
    // fromUtf8 keeps the ñ one character; read as Latin-1 its two bytes would become two.
    for (const char* code : {"7501055300", "abc-1", "skñ-9"}) {
        const QList<PlannedStatement> plans = plansOf([&] { exchange.BuscaProducto(QString::fromUtf8(code)); });
        ASSERT_EQ(plans.size(), 1) << code;
        EXPECT_TRUE(plans[0].plan.uses(QStringLiteral("ix_productos_codigodebarras")))
            << code << ": " << plans[0].plan.text().toStdString();
        expectNoWholeGrowingTable(plans);
    }
}

INSTANTIATE_TEST_SUITE_P(Embedded, CancellationPlanTest, ::testing::Values(db::Engine::SQLite),
                         morva::test::engineName);

// A class of its own makes a separate GoogleTest suite, which can be instantiated for SQLite
// alone.
class CashCutPlanTest : public CashCutTest {};

// The cut of a shift and of a day, printed and then closed.
TEST_P(CashCutPlanTest, ACutsReadsAndItsClosingFindTheirRowsByIndex) {
    expectNoWholeGrowingTable(morva::test::plansOf(db(), [&] {
        // Funding and declaring run inside the lambda, so their statements are judged together
        // with those of the printing and the closing.
        fundAndDeclare({true, day, 2});
        service().ImprimirCorte({false, day, 2}, 0, {}, QStringLiteral("Cajera"));
        service().close(2);
    }));
}

INSTANTIATE_TEST_SUITE_P(Embedded, CashCutPlanTest, ::testing::Values(db::Engine::SQLite), morva::test::engineName);

}  // namespace
}  // namespace morva::aftersales::test

/*
 * Checks selling on credit from the arithmetic of a plan to the rows a saved sale leaves behind.
 * The first tests call the pure functions for instalments, plan figures and due dates. The others
 * drive a CreditSwitch that shares one TenderPanel with the fixture: the panel is opened, credit
 * is ticked, a plan may be chosen, and creditSale() gathers cart, panel and customer into the
 * input that is saved. The panel's total is copied from the cart by hand, so a test that changes
 * one has to set the other.
 */
#include <QSqlQuery>

#include "pos/sales/save/CreditPlan.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales::test {
namespace {

// An instalment is the debt divided by the count and rounded to a whole peso; rows are then filled
// until the debt is used up. 100 / 3 gives 33 and leaves 1 for a fourth row, while 200 / 3 gives
// 67 and leaves 66 for the third. The number of rows can therefore differ from the count, but
// their sum is the debt. When the rounded instalment is 0, as for 0.4 / 3, the whole debt is one
// row.
TEST(CreditPlanInstalments, WholeInstalmentsAndTheRemainder) {
    struct Case {
        double owed;
        int count;
        QList<double> rows;
    };
    const Case cases[] = {
        {825, 3, {275, 275, 275}},
        {100, 3, {33, 33, 33, 1}},
        {200, 3, {67, 67, 66}},
        {0.4, 3, {0.4}},
        {10, 4, {2, 2, 2, 2, 2}},  // 2.5 rounds to the even 2
        {0, 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(instalments(c.owed, c.count), c.rows) << c.owed << " / " << c.count;
}

TEST(CreditPlanInstalments, FiguresCountsAndDueDates) {
    // A plan lists its Id, name, months, interest and down payment, the last two in percent. The
    // down payment is taken after interest: 1000 × 1.10 = 1100, and 25 % of that is 275.
    const Plan plan{1, "3 meses", 3, 10, 25};
    const PlanFigures f = planFigures(1000, plan);
    EXPECT_DOUBLE_EQ(f.totalconintereses, 1100);
    EXPECT_DOUBLE_EQ(f.enganche, 275);
    EXPECT_DOUBLE_EQ(planFigures(1100, {1, "", 1, 0, 12.5}).enganche, 138);  // 137.5 to the even 138
    EXPECT_DOUBLE_EQ(planFigures(1020, {1, "", 1, 0, 12.5}).enganche, 128);  // 127.5 to the even 128
    // A month counts as four weeks or two fortnights, whatever its length.
    EXPECT_EQ(instalmentCount(plan, "Semanal"), 12);
    EXPECT_EQ(instalmentCount(plan, "Quincenal"), 6);
    EXPECT_EQ(instalmentCount(plan, "Mensual"), 3);
    // The last day of January shows the clamping: one month later is 28 February. A week is 7 days
    // and a fortnight 15, so neither depends on the month.
    const QDateTime now(QDate(2026, 1, 31), QTime(9, 0));
    EXPECT_EQ(instalmentDue(now, 2, "Semanal"), QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
    EXPECT_EQ(instalmentDue(now, 1, "Quincenal"), QDateTime(QDate(2026, 2, 15), QTime(9, 0)));
    EXPECT_EQ(instalmentDue(now, 1, "Mensual"), QDateTime(QDate(2026, 2, 28), QTime(9, 0)));
}

// A customer with credit, a plan of 3 months at 10 % interest and 25 % down,
// and a product of $1,000 without IVA on the cart.
class CreditSaleTest : public SaleSaveTest {
protected:
    // The switch takes the database, which is at hand only after the base set-up; hence the
    // optional filled here and not in a member initialiser.
    void SetUpWithDatabase() override {
        SaleSaveTest::SetUpWithDatabase();
        switch_.emplace(db(), settings, clock, panel);
        db().insert("tbl_app_clientes", {{"Id", 5},
                                         {"Nombre", "Ana Ruiz"},
                                         {"Credito", true},
                                         {"LimiteCredito", 5000},
                                         {"DiasCredito", 30},
                                         {"TipoDePagoPlazos", "Mensual"},
                                         {"Vendedor", 0}});
        planId = static_cast<int>(db().insertReturningId(
            "tbl_app_plazos", {{"Nombre", "3 meses"}, {"Meses", 3}, {"Intereses", 10}, {"Enganche", 25}}));
        addProduct({9000, "9000", 1000, {{"Grabable", false}, {"Existencia", 5}}});
        enter("9000");
        panel.Total = cart().Total;
    }

    // The plan is passed on only while the panel says one is chosen; a plan still held by the
    // switch from before would otherwise be saved with a sale that has none.
    SaleInput creditSale() {
        SaleInput sale = saleInputFrom(cart());
        sale.tender = panel.tender;
        sale.cambio = panel.cambio;
        sale.credito = panel.credito;
        sale.plan = panel.planChosen ? credit().plan : std::nullopt;
        sale.totalconintereses = panel.totalconintereses;
        sale.Cliente = 5;
        sale.customer = readCreditCustomer(db(), 5);
        sale.TipoPagoCliente = "Mensual";
        return sale;
    }

    // An unpaid note of customer 5 on which nothing has been paid yet, so amount and balance are
    // equal.
    void addDebt(double saldo, const QDateTime& vence) {
        db().insert("tbl_app_credito", {{"cliente", 5},
                                        {"Cantidad", saldo},
                                        {"saldo", saldo},
                                        {"Documento", 1},
                                        {"Pagado", false},
                                        {"fechavencimiento", db::sqlDateTime(vence)}});
    }

    int planId = 0;
    // Declared before switch_, which is given this panel: members are destroyed in reverse order,
    // so the panel outlives the switch.
    TenderPanel panel{settings};
    CreditSwitch& credit() { return *switch_; }
    std::optional<CreditSwitch> switch_;
};

TEST_P(CreditSaleTest, PlanOfThreeMonthsWithInterestAndDownPayment) {
    // Choosing the plan fills in the down payment as cash, 275, and the change becomes what is
    // still missing: 275 − 1100 = −825.
    credit().panelOpened();
    ASSERT_TRUE(credit().tick(true, readCreditCustomer(db(), 5)).accepted);
    credit().choosePlan(readPlan(db(), planId));
    EXPECT_DOUBLE_EQ(panel.tender.efectivo, 275);
    EXPECT_DOUBLE_EQ(panel.cambio, -825);

    const SaleSaveResult result = save(creditSale());
    ASSERT_TRUE(result.saved) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(result.ticket.credito);
    QSqlQuery h = db().exec(
        "SELECT Total, Credito, Cambio, EfectivoPagado, SaldoAnterior, SaldoActual FROM tbl_app_saldos");
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 1100);
    EXPECT_TRUE(h.value(1).toBool());
    // The panel's negative change is stored as a positive debt.
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 825);
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 275);
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 0);
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 825);
    EXPECT_DOUBLE_EQ(number("SELECT Precio FROM tbl_app_kardex"), 1100);  // the line carries the interest

    QSqlQuery c = db().exec(
        "SELECT Cantidad, saldo, Status, fechavencimiento, Documento FROM tbl_app_credito ORDER BY Id");
    // 825 in three instalments of 275, due one, two and three months after the sale and tied to
    // its note by Documento.
    for (int month = 1; month <= 3; ++month) {
        ASSERT_TRUE(c.next());
        EXPECT_DOUBLE_EQ(c.value(0).toDouble(), 275);
        EXPECT_DOUBLE_EQ(c.value(1).toDouble(), 275);
        EXPECT_EQ(c.value(2).toString(), "Sin Pago");
        EXPECT_EQ(db::dateTimeOf(c.value(3)), clock.now().addMonths(month));
        EXPECT_EQ(c.value(4).toInt(), 1001);
    }
    EXPECT_FALSE(c.next());
    // The running cash grows by the down payment received, not by the debt.
    EXPECT_DOUBLE_EQ(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 7"), 275);
}

TEST_P(CreditSaleTest, PlanFiguresFollowTheCurrentTotal) {
    // A plan chosen during an earlier sale of $500.
    panel.Total = 500;
    credit().choosePlan(readPlan(db(), planId));
    ASSERT_DOUBLE_EQ(panel.totalconintereses, 550);

    panel.Total = cart().Total;
    // Opening the panel recomputes the chosen plan: 550 belonged to the total of 500, and 1000
    // gives 1100. Without that step the customer would owe the figures of the earlier sale.
    credit().panelOpened();
    EXPECT_DOUBLE_EQ(panel.totalconintereses, 1100);
    ASSERT_TRUE(credit().tick(true, readCreditCustomer(db(), 5)).accepted);
    EXPECT_DOUBLE_EQ(panel.tender.efectivo, 275);
    EXPECT_DOUBLE_EQ(panel.cambio, -825);
}

TEST_P(CreditSaleTest, WithoutPlanOneRowDueAfterTheCustomersDays) {
    credit().panelOpened();
    // Cash set directly on the panel needs recompute() before the tick, which looks at what is
    // left to pay.
    panel.tender.efectivo = 200;
    panel.recompute();
    ASSERT_TRUE(credit().tick(true, readCreditCustomer(db(), 5)).accepted);
    ASSERT_TRUE(save(creditSale()).saved) << messages.texts.join("\n").toStdString();
    QSqlQuery c = db().exec("SELECT Cantidad, saldo, Status, fechavencimiento FROM tbl_app_credito");
    ASSERT_TRUE(c.next());
    // Without a plan the single row keeps the full sale as its amount and the unpaid 800 as its
    // balance.
    EXPECT_DOUBLE_EQ(c.value(0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(c.value(1).toDouble(), 800);
    EXPECT_EQ(c.value(2).toString(), "Nota Parcialmente Pagada, Adeudo: $800.00");
    EXPECT_EQ(db::dateTimeOf(c.value(3)), clock.now().addDays(30));
    EXPECT_FALSE(c.next());
    EXPECT_DOUBLE_EQ(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado"), 200);
}

TEST_P(CreditSaleTest, TickingRefusals) {
    credit().panelOpened();
    // Read once, before any debt exists; the refusals further down show that tick() looks up the
    // debt itself.
    const auto customer = readCreditCustomer(db(), 5);
    EXPECT_EQ(credit().tick(false, customer).refusal, texts::kNoCreditPermission);
    const CreditCheck none = credit().tick(true, std::nullopt);
    EXPECT_EQ(none.refusal, texts::kChooseCustomer);
    EXPECT_TRUE(none.focusCustomerButton);
    EXPECT_FALSE(panel.credito);

    addDebt(4000, clock.now().addDays(-31));
    EXPECT_TRUE(credit().tick(true, customer).accepted);  // 4,000 + 1,000 owed is the limit exactly
    // The note is 31 days overdue, one more than the 30 allowed. With 0 its age is not held
    // against the customer, as the accepted tick before shows.
    settings.ConfDiasCreditoV = 30;
    EXPECT_EQ(credit().tick(true, customer).refusal, texts::kOverdueNote);
    settings.ConfDiasCreditoV = 0;
    // One cent takes 5,000.00 to 5,000.01, past the limit of 5000.
    addDebt(0.01, clock.now());
    EXPECT_EQ(credit().tick(true, customer).refusal, texts::kOverCreditLimit);

    CreditCustomer noCredit = *customer;
    noCredit.Credito = false;
    // A huge limit does not replace the credit flag.
    noCredit.LimiteCredito = 1e9;
    EXPECT_EQ(credit().tick(true, noCredit).refusal, texts::kCustomerWithoutCredit);

    // 1200 in cash covers the sale of 1000, so nothing is left to put on credit.
    panel.tender.efectivo = 1200;
    panel.recompute();
    EXPECT_EQ(credit().tick(true, customer).refusal, texts::kNoDebtToCredit);
}

// Runs the database tests of this fixture; the plain TEST cases above need no parameter.
MORVA_ON_BOTH_ENGINES(CreditSaleTest);

}  // namespace
}  // namespace morva::sales::test

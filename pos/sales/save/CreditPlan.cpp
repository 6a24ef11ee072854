/*
 * Works out sales on credit: interest, down payment, instalments, due dates and whether the
 * customer may buy this way. CreditSwitch works on the state of the payment panel, whose negative
 * cambio is the amount still owed. tick turns credit on and runs its checks in order; a failed one
 * goes through refuse, which turns it off again. An accepted tick and choosePlan both enter the
 * plan's down payment as cash before recomputing the change.
 */
#include "pos/sales/save/CreditPlan.h"

#include <QSqlQuery>
#include <cmath>

#include "common/Decimal.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// Whole number with halves to the even neighbour, as the plans always did.
double wholeHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

std::optional<Plan> readPlan(db::Database& db, int id) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, Nombre, Meses, Intereses, Enganche FROM tbl_app_plazos WHERE Id = :id"),
        {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    return Plan{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toDouble(),
                q.value(4).toDouble()};
}

std::optional<CreditCustomer> readCreditCustomer(db::Database& db, int id) {
    const std::optional<domain::Customer> c = domain::CustomerRows(db).find(id);
    if (!c) return std::nullopt;
    return CreditCustomer{c->Id,          c->Nombre,           c->Credito, c->LimiteCredito,
                          c->DiasCredito, c->TipoDePagoPlazos, c->Vendedor};
}

double openDebt(db::Database& db, int cliente) { return domain::CreditRows(db).owedBy(cliente); }

PlanFigures planFigures(double total, const Plan& plan) {
    PlanFigures f;
    // The down payment is a share of the total with interest. A total of 1000 with Intereses 10
    // and Enganche 25 gives 1100 and a down payment of 275.
    f.totalconintereses = total + plan.Intereses / 100 * total;
    f.enganche = wholeHalfEven(plan.Enganche / 100 * f.totalconintereses);
    return f;
}

int instalmentCount(const Plan& plan, const QString& tipoPagoCliente) {
    // A month counts as four weeks or two fortnights, so 6 months make 24 or 12 payments. Other
    // texts mean monthly payments.
    if (tipoPagoCliente == QLatin1String("Semanal")) return plan.Meses * 4;
    if (tipoPagoCliente == QLatin1String("Quincenal")) return plan.Meses * 2;
    return plan.Meses;
}

QList<double> instalments(double owed, int count) {
    QList<double> rows;
    double rest = r2(owed);
    if (rest <= 0 || count <= 0) return rows;
    // Whole amounts are paid until the debt runs out, so the number of rows can differ from count:
    // 100 in 3 gives 33, 33, 33 and 1, while 10 in 6 gives five rows of 2.
    double instalment = wholeHalfEven(rest / count);
    // A small debt can round to 0, as 2 / 5 does, and the loop below would then never end.
    if (instalment == 0) instalment = 1;
    while (rest > 0) {
        const double amount = std::min(instalment, rest);
        rest = r2(rest - amount);
        rows << amount;
    }
    return rows;
}

QDateTime instalmentDue(const QDateTime& now, int k, const QString& tipoPagoCliente) {
    // 168 hours are 7 days, and the 360 below are 15. The qint64 keeps the product from
    // overflowing int.
    if (tipoPagoCliente == QLatin1String("Semanal")) return now.addSecs(qint64(k) * 168 * 3600);
    if (tipoPagoCliente == QLatin1String("Quincenal")) return now.addSecs(qint64(k) * 360 * 3600);
    // Calendar months: a day the target month lacks becomes its last day, so 31 January plus one
    // month falls at the end of February.
    return now.addMonths(k);
}

void CreditSwitch::refreshFigures() {
    if (!plan) return;
    const PlanFigures f = planFigures(panel_.Total, *plan);
    panel_.totalconintereses = f.totalconintereses;
    enganche = f.enganche;
}

CreditCheck CreditSwitch::refuse(const QString& text) {
    panel_.credito = false;
    // untick sets the Accept button's state for a sale without credit; callers may add to the
    // returned check.
    CreditCheck check = untick();
    check.refusal = text;
    return check;
}

CreditCheck CreditSwitch::tick(bool canSellOnCredit, const std::optional<CreditCustomer>& customer) {
    panel_.credito = true;
    if (!canSellOnCredit) return refuse(texts::kNoCreditPermission);
    if (!customer) {
        CreditCheck check = refuse(texts::kChooseCustomer);
        check.focusCustomerButton = true;
        return check;
    }
    // A cambio of -300 means 300 would go on credit. With 800 already owed and a limit of 1000,
    // the 1100 is refused.
    const double owed = -panel_.cambio;
    if (r4(openDebt(db_, customer->Id) + owed) > r4(customer->LimiteCredito)) return refuse(texts::kOverCreditLimit);
    if (!customer->Credito) return refuse(texts::kCustomerWithoutCredit);

    const QVariant oldest = domain::CreditRows(db_).oldestUnpaidDue(customer->Id);
    // A ConfDiasCreditoV of 0 switches this check off. Only full days count, so with 30 allowed,
    // 30 days and 23 hours overdue still passes and 31 days does not.
    if (!oldest.isNull() && conf_.ConfDiasCreditoV != 0) {
        const qint64 seconds = db::dateTimeOf(oldest).secsTo(clock_.now());
        const qint64 days = seconds > 0 ? seconds / 86400 : 0;
        if (days > conf_.ConfDiasCreditoV) return refuse(texts::kOverdueNote);
    }
    // Positive change means the payment already exceeds the total, leaving nothing to put on
    // credit.
    if (panel_.cambio > 0) {
        CreditCheck check = refuse(texts::kNoDebtToCredit);
        if (core::isOne(conf_.ConfCantidadPagada)) check.acceptEnabled = false;
        return check;
    }
    CreditCheck check;
    check.accepted = true;
    check.acceptEnabled = true;
    if (plan) {
        // The panel's total may have changed since the plan was chosen, so the figures are renewed
        // before the down payment becomes the cash tendered.
        refreshFigures();
        panel_.planChosen = true;
        panel_.tender.efectivo = enganche;
        check.change = panel_.recompute();
    }
    return check;
}

CreditCheck CreditSwitch::untick() {
    panel_.credito = false;
    CreditCheck check;
    // Without credit a shortfall stays unpaid, so Accept is disabled when the setting asks for it.
    if (panel_.cambio < 0 && core::isOne(conf_.ConfCantidadPagada)) check.acceptEnabled = false;
    return check;
}

std::optional<ChangeView> CreditSwitch::choosePlan(std::optional<Plan> chosen) {
    panel_.planChosen = chosen.has_value();
    plan = std::move(chosen);
    // Removing the plan leaves the tender as it was and returns no new change to show.
    if (!plan) return std::nullopt;
    refreshFigures();
    panel_.tender.efectivo = enganche;
    return panel_.recompute();
}

ChangeView CreditSwitch::panelOpened() {
    refreshFigures();
    panel_.planChosen = plan.has_value();
    return panel_.open();
}

}  // namespace morva::sales

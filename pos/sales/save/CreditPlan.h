#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "pos/sales/save/TenderPanel.h"

namespace morva::core {
class Clock;
}

namespace morva::sales {

// A row of tbl_app_plazos.
struct Plan {
    int Id = 0;
    QString Nombre;
    int Meses = 0;
    double Intereses = 0;  // percent of the total
    double Enganche = 0;   // percent of the total with interest
};

// The sale's customer as the credit rules read it.
struct CreditCustomer {
    int Id = 0;
    QString Nombre;
    bool Credito = false;
    double LimiteCredito = 0;
    int DiasCredito = 0;
    QString TipoDePagoPlazos;
    int Vendedor = 0;
};

std::optional<Plan> readPlan(db::Database& db, int id);
std::optional<CreditCustomer> readCreditCustomer(db::Database& db, int id);
// The customer's open debt: the sum of the positive balances of its credit rows.
double openDebt(db::Database& db, int cliente);

// Total with the plan's interest and the down payment in whole pesos.
struct PlanFigures {
    double totalconintereses = 0;
    double enganche = 0;
};
PlanFigures planFigures(double total, const Plan& plan);

// Instalments of a plan: its months times 4 (weekly), 2 (fortnightly) or 1.
int instalmentCount(const Plan& plan, const QString& tipoPagoCliente);
// The owed amount in instalments of owed / count rounded to whole pesos;
// what is left over becomes one more, smaller instalment.
QList<double> instalments(double owed, int count);
// Due date of instalment k (from 1).
QDateTime instalmentDue(const QDateTime& now, int k, const QString& tipoPagoCliente);

// What ticking "Crédito (F5)" leads to.
struct CreditCheck {
    QString refusal;        // shown; the switch is unticked again
    bool accepted = false;  // plan combo shown, "Afectar Bancos" unticked and disabled
    bool focusCustomerButton = false;
    std::optional<bool> acceptEnabled;  // "Aceptar"; nothing: keeps its state
    std::optional<ChangeView> change;   // the change after the down payment went into the cash box
};

// The credit switch and plan combo of the payment panel. The plan figures are
// worked out from the current total every time credit is ticked, a plan is
// chosen or the panel opens, so a total changed since never meets old figures.
class CreditSwitch {
public:
    CreditSwitch(db::Database& db, const core::Settings& conf, const core::Clock& clock, TenderPanel& panel)
        : db_(db), conf_(conf), clock_(clock), panel_(panel) {}

    std::optional<Plan> plan;  // CmbPlazos: nothing = "Un Solo Pago"; kept between sales
    double enganche = 0;

    // chkcreditoClick with the switch ticked; `canSellOnCredit` is module 8.
    CreditCheck tick(bool canSellOnCredit, const std::optional<CreditCustomer>& customer);
    // chkcreditoClick with the switch unticked.
    CreditCheck untick();
    // CmbPlazosChange.
    std::optional<ChangeView> choosePlan(std::optional<Plan> chosen);
    // The panel opened for a new sale.
    ChangeView panelOpened();

private:
    void refreshFigures();
    CreditCheck refuse(const QString& text);

    db::Database& db_;
    const core::Settings& conf_;
    const core::Clock& clock_;
    TenderPanel& panel_;
};

}  // namespace morva::sales

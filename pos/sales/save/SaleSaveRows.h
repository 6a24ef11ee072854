#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "pos/sales/save/SaleSave.h"
#include "pos/sales/save/SaveSteps.h"
#include "schema/Database.h"

// The rows of a sale besides its lines, each written inside the save's
// transaction. `step` receives the step of the write under way.
namespace morva::sales {

// The figures of the header, worked out before the transaction.
struct HeaderFigures {
    double interest = 0;     // the plan's rate, on a credit sale with a plan
    double walletShare = 0;  // part of the sale paid with the e-wallet
    double total = 0;        // the note total
    double efectivoPagado = 0;
    double cambio = 0;      // the change, or on a credit sale the amount owed
    bool cashKept = false;  // the cash or dollar box holds an amount
};

HeaderFigures headerFigures(const SaleInput& sale, double tipoCambio);

// What every row of the sale shares.
struct SaleStamp {
    int nota = 0;
    int usuario = 0;
    QDateTime now;
    QString fecha;  // now, as stored
};

// The cashier's running cash grows by the cash kept; the row is made when
// missing. `statement` is SaleStatements::runningCash.
void addRunningCash(db::Database::Prepared& statement, int usuario, double kept, SaveStep& step);

// The header row without its line sums.
QVariantMap headerRow(const SaleInput& sale, const HeaderFigures& f, const core::Settings& conf, const SaleStamp& stamp,
                      double saldoAnterior);

// A remission turned into this sale is deleted or closed; a work order gets the note.
void settleRemissionAndOrder(db::Database& db, const core::Settings& conf, const SaleInput& sale, int nota);

// The debt of a credit sale: one row per instalment of the plan, or one row
// due after the customer's days of credit.
void writeCreditRows(db::Database& db, const core::Settings& conf, const SaleInput& sale, const HeaderFigures& f,
                     const SaleStamp& stamp, SaveStep& step);

// The bank movement of the note, the account's balance and the balances' history.
void postBank(db::Database& db, int cuenta, double total, const QString& cliente, const SaleStamp& stamp,
              SaveStep& step);

}  // namespace morva::sales

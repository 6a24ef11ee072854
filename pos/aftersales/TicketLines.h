#pragma once

#include <QString>
#include <QVariantMap>

#include "pos/devices/PrintRule.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}
namespace morva::db {
class Database;
}

namespace morva::aftersales {

// The lines of a cancellation, return or exchange ticket (`Fdata`): the rows
// of `lineTable` (alias A) chosen by `where`, with the figures of their header
// in `headerTable` (alias S), the balance columns `balances` (SaldoAnt,
// SaldoActual and what else the document shows), the product's codes, the
// user's name, and `barcode` as every row's `Barcode`.
report::DataSet ticketLines(db::Database& db, const QString& lineTable, const QString& headerTable,
                            const QString& balances, const QString& where, const QVariantMap& params,
                            const QString& barcode);

// Prints a cancellation, return or exchange ticket by the cash sale's print
// settings under the cancellation rule; a template fault shows its message.
void printTicket(core::AppContext& ctx, const devices::Printer& printer, const devices::TemplatePair& templates,
                 const report::ReportData& data);

}  // namespace morva::aftersales

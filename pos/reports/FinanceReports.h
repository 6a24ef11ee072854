#pragma once

#include <QDate>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Flujo de Efectivo": the money in and out of a range (per finance category,
// cash sales, credit payments, payments to suppliers), or the income and
// expenses beside the sales with their VAT ("Egresos/Ingresos con IVA").
struct FlujoOptions {
    DateRange range;
    bool conIva = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

// "Balance General" at the end of `dia`: per family, account and liability
// the newest snapshot up to then, the assets at their depreciated value and
// the newest payables and receivables row.
struct BalanceOptions {
    QDate dia;

    ReportRequest request(const db::Dialect& dialect) const;
};

}  // namespace morva::reports

#pragma once

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Reporte Diario": cash and credit sales with their lines, layaways, the
// money received, the payments, the cancelled notes and the cash sales per
// product of a range, for every user or one (user 0 is every user).
struct DiarioOptions {
    DateRange range;
    int usuario = 0;

    ReportRequest request(const db::Dialect& dialect) const;
};

// "Del 05//Ene/2024 al 06//Ene/2024": the range as the daily report heads it.
QString diarioRango(const DateRange& range);

}  // namespace morva::reports

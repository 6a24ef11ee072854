#pragma once

#include <QDate>
#include <QList>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// The unpaid credit instalments, optionally only those due by a day.
struct SaldosClientesOptions {
    bool porVencimiento = false;
    QDate vencidasA;
    bool porVendedor = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

// The credit payment receipts of a range with their lines.
struct PagosCreditosOptions {
    DateRange range;

    ReportRequest request() const;
};

// The sale and every payment of the credits created (or settled) in a range.
struct SeguimientoCreditosOptions {
    DateRange range;
    bool liquidacion = false;

    ReportRequest request() const;
};

// The ticked sellers' sales collected in a range: cash sales on their date,
// credit sales on the date each instalment was settled.
struct VentasCobranzaOptions {
    DateRange range;
    QList<int> vendedores;

    ReportRequest request(const db::Dialect& dialect) const;
};

}  // namespace morva::reports

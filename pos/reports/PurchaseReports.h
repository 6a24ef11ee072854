#pragma once

#include <QList>
#include <QStringList>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// Purchases of a range for the ticked families: per day, per supplier and
// line by line ("General"), or totalled per product ("Detallado").
struct ComprasOptions {
    DateRange range;
    QList<int> familias;
    bool detallado = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

// Transfers of a range between branches, or between warehouses to the
// ticked destinations (by name; "Principal" is the main stock).
struct TraspasosOptions {
    DateRange range;
    bool entreAlmacenes = false;
    QStringList destinos;

    ReportRequest request() const;
};

}  // namespace morva::reports

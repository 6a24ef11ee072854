#pragma once

#include <QDateTime>
#include <QList>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// The stock of the active, non-composite products of the ticked families, in
// the main stock or in one warehouse, listed by family or by supplier, with
// the cost before VAT (`SinIVA`).
struct InventariosOptions {
    int almacen = 0;  // 0: the main stock
    bool porProveedor = false;
    bool ordenNombre = false;
    bool sinCeros = false;
    bool sinNegativos = false;
    QList<int> familias;
    double iva = 0;  // percent

    ReportRequest request(const db::Dialect& dialect) const;
};

// The products at or below their minimum of the ticked suppliers (or
// families) with the quantity to buy up to their maximum (or minimum) and,
// when asked, their sales of the last 7, 30 and 90 days.
struct ResurtidoOptions {
    bool porFamilia = false;
    QList<int> ids;
    bool desdeMinimo = false;
    bool estadisticas = false;
    QDateTime now;

    ReportRequest request(const db::Dialect& dialect) const;
};

// The lines of the physical counts of a range.
ReportRequest mermasRequest(const DateRange& range);
// The batches that expire in a range.
ReportRequest caducidadesRequest(const DateRange& range);
// The stock adjustments of a range, totalled per product.
ReportRequest ajustesRequest(const DateRange& range);

}  // namespace morva::reports

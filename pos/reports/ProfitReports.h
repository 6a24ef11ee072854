#pragma once

#include <QList>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Ganancias": units, sales and profit per product of the sale lines with a
// price, by family (with or before VAT), by supplier or by seller.
struct GananciasOptions {
    enum class Choice { Familia, FamiliaAntesIva, Proveedor, Vendedor };
    DateRange range;
    Choice choice = Choice::Familia;

    ReportRequest request() const;
};

// Sales or quotation lines of the ticked suppliers (the supplier stored on
// the line), a row per code, name, price and cost.
struct VentasProveedorOptions {
    DateRange range;
    QList<int> proveedores;
    bool cotizaciones = false;

    ReportRequest request() const;
};

// The sale notes of the ticked sellers, optionally of new customers only.
struct VentasVendedorOptions {
    DateRange range;
    QList<int> vendedores;
    bool orden2 = false;  // seller first instead of payment type first
    bool soloNuevos = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

// Commissions per note and seller with the per-family summary, of every
// sale or only of notes without an unpaid credit instalment.
struct ComisionesOptions {
    DateRange range;
    bool soloPagadas = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

}  // namespace morva::reports

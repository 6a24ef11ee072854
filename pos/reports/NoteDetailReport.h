#pragma once

#include <QString>
#include <set>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Detalle de Notas": the notes of a range with their invoices, cancelled
// invoices and notes, returns and discounts ("General", each section
// excludable), or the lines of the notes without invoice, invoiced and
// cancelled ("Detallado").
struct DetallesNotasOptions {
    // The sections of "General", in the order of their check boxes.
    enum class Section {
        Notas,
        FacturasCanceladas,
        NotasSinFactura,
        NotasConFactura,
        Canceladas,
        Devoluciones,
        Descuentos
    };

    DateRange range;
    bool detallado = false;
    std::set<Section> excluded;

    ReportRequest request(const db::Dialect& dialect) const;
};

}  // namespace morva::reports

#pragma once

#include <QString>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Reporte de Ventas": the general sales report of a range, or its VAT
// breakdown per day and rate or per product.
struct VentasOptions {
    enum class Choice { General, DesgloseIva, DesgloseIvaPorProducto };
    static constexpr int kTodos = -9;  // warehouse combo: no condition; 0 is the main stock

    DateRange range;
    Choice choice = Choice::General;
    int usuario = 0;  // 0: every user
    QString usuarioTexto;
    int almacen = kTodos;
    bool excluirFamilias = false;
    bool excluirTop20 = false;
    bool excluirMercadotecnia = false;

    ReportRequest request(const db::Dialect& dialect) const;
};

}  // namespace morva::reports

#pragma once

#include <QString>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// Sales per customer in four layouts.
struct VentasClienteOptions {
    enum class Choice { General, Mensual, PorFamilia, Detallado };
    DateRange range;
    Choice choice = Choice::General;

    ReportRequest request(const db::Dialect& dialect) const;
};

// The products sold in a range with the totals per user and per payment
// method; user 0 is every user.
struct CorteSimplificadoOptions {
    DateRange range;
    int usuario = 0;
    QString nombreUsuario;  // the chosen user's name, "Todos" for every user
    bool porNombre = false;
    bool excluirTotalesUsuario = false;

    ReportRequest request() const;
};

// The notes of a range that carry extra data.
struct DatosExtrasOptions {
    DateRange range;

    ReportRequest request() const;
};

}  // namespace morva::reports

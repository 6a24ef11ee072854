/*
 * Turns two calendar dates into a request for credit payments, with no other filter.
 */
#include "pos/reports/RepPagosCreditos.h"

#include "pos/reports/CreditReports.h"

namespace morva::reports {

TFrmRepPagosCreditos::TFrmRepPagosCreditos(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepPagosCreditos"), QStringLiteral("Reporte de Pagos a Créditos")) {
    DeXCliente = addCalendar(QStringLiteral("DeXCliente"), QStringLiteral("De:"));
    AXCliente = addCalendar(QStringLiteral("AXCliente"), QStringLiteral("A:"));
}

std::optional<ReportRequest> TFrmRepPagosCreditos::request() {
    // DeXCliente is the start and AXCliente the end; rangeOf tells them apart by position.
    return PagosCreditosOptions{rangeOf(DeXCliente, AXCliente)}.request();
}

}  // namespace morva::reports

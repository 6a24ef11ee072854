/*
 * Asks for two dates and hands them to DatosExtrasOptions, which builds the request; the range is
 * the report's sole input.
 */
#include "pos/reports/RepDatosExtras.h"

#include "pos/reports/CustomerReports.h"

namespace morva::reports {

TFrmRepDatosExtras::TFrmRepDatosExtras(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepDatosExtras"), QStringLiteral("Datos Extras")) {
    ventasdate1 = addCalendar(QStringLiteral("ventasdate1"), QStringLiteral("De:"));
    ventasdate2 = addCalendar(QStringLiteral("ventasdate2"), QStringLiteral("A:"));
}

std::optional<ReportRequest> TFrmRepDatosExtras::request() {
    // rangeOf takes the calendars by position, start first.
    return DatosExtrasOptions{rangeOf(ventasdate1, ventasdate2)}.request();
}

}  // namespace morva::reports

/*
 * Defines three report screens that differ only in captions and in the request they build. Each
 * constructor adds two calendars through the base class and keeps them in members; request() later
 * reads both into a range and passes it to the matching builder function.
 */
#include "pos/reports/RangeStockReports.h"

#include "pos/core/AppContext.h"
#include "pos/reports/StockReports.h"

namespace morva::reports {

TFrmRepMermas::TFrmRepMermas(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepMermas"), QStringLiteral("Reporte de Mermas")) {
    ventasdate1 = addCalendar(QStringLiteral("ventasdate1"), QStringLiteral("De:"));
    ventasdate2 = addCalendar(QStringLiteral("ventasdate2"), QStringLiteral("A:"));
}

// Sets the template folder after the request is built, from the application context; the other two
// screens return their request as built.
std::optional<ReportRequest> TFrmRepMermas::request() {
    ReportRequest r = mermasRequest(rangeOf(ventasdate1, ventasdate2));
    r.templateFolder = ctx_.folder().path();
    return r;
}

TFrmRepCaducidades::TFrmRepCaducidades(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCaducidades"), QStringLiteral("Reporte de Caducidades")) {
    Fecha1 = addCalendar(QStringLiteral("Fecha1"), QStringLiteral("Mostrar caducidades desde:"));
    Fecha2 = addCalendar(QStringLiteral("Fecha2"), QStringLiteral("Hasta:"));
}

// Reads the calendars at each call, so a changed date takes effect on the next request. This
// method does not itself return an empty optional.
std::optional<ReportRequest> TFrmRepCaducidades::request() { return caducidadesRequest(rangeOf(Fecha1, Fecha2)); }

TFrmRepAjustesPorFecha::TFrmRepAjustesPorFecha(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepAjustesPorFecha"), QStringLiteral("Ajustes por Fecha")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
}

std::optional<ReportRequest> TFrmRepAjustesPorFecha::request() { return ajustesRequest(rangeOf(fecha1, fecha2)); }

}  // namespace morva::reports

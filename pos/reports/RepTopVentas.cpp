/*
 * Asks for a range and whether to run the slower profit query, and passes both to
 * TopVentasOptions.
 */
#include "pos/reports/RepTopVentas.h"

#include <QCheckBox>

#include "pos/reports/TopVentasReport.h"

namespace morva::reports {

TFrmRepTopVentas::TFrmRepTopVentas(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepTopVentas"), QStringLiteral("Top Ventas")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    ChkGan = addCheck(nullptr, QStringLiteral("ChkGan"),
                      QStringLiteral("Ejecutar consulta de ganancia en base a ventas (Puede tardar varios minutos)"));
}

std::optional<ReportRequest> TFrmRepTopVentas::request() {
    // An unticked ChkGan sends false, so the query that may take minutes is requested only when
    // the user ticks it.
    return TopVentasOptions{rangeOf(fecha1, fecha2), ChkGan->isChecked()}.request();
}

}  // namespace morva::reports

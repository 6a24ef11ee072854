/*
 * Asks for a range and for which date of a credit it applies to, creation or settlement, then
 * builds the request from both.
 */
#include "pos/reports/RepSeguimientoCreditos.h"

#include <QGroupBox>
#include <QRadioButton>

#include "pos/reports/CreditReports.h"

namespace morva::reports {

TFrmRepSeguimientoCreditos::TFrmRepSeguimientoCreditos(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepSeguimientoCreditos"),
                   QStringLiteral("Reporte de Seguimiento a Créditos")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    QGroupBox* by = addGroup(QStringLiteral("Mostrar datos Por:"));
    Rbxcreacion = addRadio(by, QStringLiteral("Rbxcreacion"), QStringLiteral("Creación"), true);
    Rbxvencimiento = addRadio(by, QStringLiteral("Rbxvencimiento"), QStringLiteral("Liquidación"));
}

std::optional<ReportRequest> TFrmRepSeguimientoCreditos::request() {
    // Rbxvencimiento alone is passed: false, the starting state, stands for "Creación" and true
    // for "Liquidación".
    return SeguimientoCreditosOptions{rangeOf(fecha1, fecha2), Rbxvencimiento->isChecked()}.request();
}

}  // namespace morva::reports

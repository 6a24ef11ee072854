/*
 * Builds the requests of two finance screens. The cash flow screen runs one query ahead of the
 * report itself, so that it can draw a chart and pass it along as a variable. The balance screen
 * writes its snapshots in prepareShow(), and its request() needs only the chosen day.
 */
#include "pos/reports/RepFlujoEfectivo.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/reports/CashFlowChart.h"
#include "pos/reports/FinanceReports.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmRepFlujoEfectivo::TFrmRepFlujoEfectivo(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepFlujoEfectivo"), QStringLiteral("Reporte de Flujo de Efectivo")) {
    fechaflujo1 = addCalendar(QStringLiteral("fechaflujo1"), QStringLiteral("De:"));
    fechaflujo2 = addCalendar(QStringLiteral("fechaflujo2"), QStringLiteral("A:"));
    QGroupBox* shown = addGroup(QStringLiteral("Mostrar datos:"));
    RbFlujo = addRadio(shown, QStringLiteral("RbFlujo"), QStringLiteral("Flujo de Efectivo"), true);
    RbAntesIva = addRadio(shown, QStringLiteral("RbAntesIva"), QStringLiteral("Egresos/Ingresos con IVA"));
}

std::optional<ReportRequest> TFrmRepFlujoEfectivo::request() {
    ReportRequest r = FlujoOptions{rangeOf(fechaflujo1, fechaflujo2), RbAntesIva->isChecked()}.request(
        ctx_.cnn().dialect());
    if (RbFlujo->isChecked()) {
        // The chart is drawn here from the categories' totals; the template places the picture.
        ReportRequest chart;
        // Relies on the first query being the one that yields FDGrafica, because the result of
        // dataSet() is dereferenced below. A change in the order of the queries in FlujoOptions
        // must be followed here.
        chart.queries << r.queries.first();
        try {
            const report::ReportData totals = fetchReport(ctx_.cnn(), chart);
            r.variables.insert(QStringLiteral("Grafica"), cashFlowChart(*totals.dataSet(QStringLiteral("FDGrafica"))));
        } catch (const db::DbError& error) {
            // A failed read ends the request with the database's message, so the cash flow report
            // does not go out without its chart.
            return refuse(error.message());
        }
    }
    return r;
}

TFrmRepBalanceGeneral::TFrmRepBalanceGeneral(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepBalanceGeneral"), QStringLiteral("Reporte de Balance General")) {
    BalanceFecha = addCalendar(QStringLiteral("BalanceFecha"), QStringLiteral("Fecha:"));
}

// Runs three steps in order. A database error in either merchandise step is shown and returns
// false at once, so the steps after it do not run. An error in the accounts step gives only a
// warning, and the merchandise is still saved.
bool TFrmRepBalanceGeneral::prepareShow() {
    core::SessionRoutines routines(ctx_);
    try {
        routines.CopyMercancias(ctx_.clock().now());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return false;
    }
    try {
        routines.SaveCuentasXPagarXCobrar();
    } catch (const db::DbError&) {
        ctx_.messages().show(QStringLiteral("Atención! No hay cuentas por pagar ni por cobrar"),
                             core::MessageKind::Warning);
    }
    try {
        routines.SaveMercancias();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return false;
    }
    return true;
}

std::optional<ReportRequest> TFrmRepBalanceGeneral::request() {
    // The balance is taken at one day, so the date is passed as it is, without rangeOf.
    return BalanceOptions{BalanceFecha->selectedDate()}.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

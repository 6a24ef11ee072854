/*
 * Offers a date range and a choice of which sales count, and turns both into a commission report
 * request. The constructor builds the controls; request() reads their current state and leaves the
 * query to ComisionesOptions, for the SQL dialect of the open connection.
 */
#include "pos/reports/RepComVendedores.h"

#include <QGroupBox>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/reports/ProfitReports.h"

namespace morva::reports {

TFrmRepComVendedores::TFrmRepComVendedores(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepComVendedores"), QStringLiteral("Reporte de Comisiones por Vendedor")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    QGroupBox* group = addGroup(QString());
    RbTodas = addRadio(group, QStringLiteral("RbTodas"), QStringLiteral("Todas las ventas"), true);
    RadioButton2 = addRadio(group, QStringLiteral("RadioButton2"),
                            QStringLiteral("Sólo ventas a contado y a crédito pagadas"));
}

std::optional<ReportRequest> TFrmRepComVendedores::request() {
    // Only RadioButton2 is read: true limits the report to cash sales and paid credits, false
    // means all sales.
    return ComisionesOptions{rangeOf(fecha1, fecha2), RadioButton2->isChecked()}.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

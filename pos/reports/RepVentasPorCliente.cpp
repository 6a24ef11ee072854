/*
 * Asks for a date range and one of four breakdowns, and hands both to the customer report's
 * options, which make the request. The constructor creates the widgets that request() later reads,
 * and loads no list from the database. No choice is refused here, because a breakdown is set from
 * the start.
 */
#include "pos/reports/RepVentasPorCliente.h"

#include <QGroupBox>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/reports/CustomerReports.h"

namespace morva::reports {

TFrmRepVentasPorCliente::TFrmRepVentasPorCliente(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentasPorCliente"), QStringLiteral("Reporte Ventas por Cliente")) {
    DeXCliente = addCalendar(QStringLiteral("DeXCliente"), QStringLiteral("De:"));
    AXCliente = addCalendar(QStringLiteral("AXCliente"), QStringLiteral("A:"));
    QGroupBox* group = addGroup(QString());
    ChkGeneral = addRadio(group, QStringLiteral("ChkGeneral"), QStringLiteral("General"), true);
    ChkMensual = addRadio(group, QStringLiteral("ChkMensual"), QStringLiteral("Mensual"));
    ChkFamilia = addRadio(group, QStringLiteral("ChkFamilia"), QStringLiteral("Por Familia"));
    ChkDetallado = addRadio(group, QStringLiteral("ChkDetallado"), QStringLiteral("Detallado"));
}

std::optional<ReportRequest> TFrmRepVentasPorCliente::request() {
    using Choice = VentasClienteOptions::Choice;
    VentasClienteOptions options{rangeOf(DeXCliente, AXCliente), Choice::General};
    // General stands unless a later test replaces it, and the last ticked button wins: with
    // ChkFamilia ticked, choice goes from General to PorFamilia.
    if (ChkMensual->isChecked()) options.choice = Choice::Mensual;
    if (ChkFamilia->isChecked()) options.choice = Choice::PorFamilia;
    if (ChkDetallado->isChecked()) options.choice = Choice::Detallado;
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

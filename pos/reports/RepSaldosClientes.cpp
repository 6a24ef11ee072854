/*
 * Sets up the unpaid balance report, with an optional due date and an optional order by seller.
 * The date field is enabled by its check box, but request() passes both the flag and the date, so
 * SaldosClientesOptions needs the flag to know whether the date was asked for.
 */
#include "pos/reports/RepSaldosClientes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/reports/CreditReports.h"
#include "schema/Clock.h"

namespace morva::reports {

TFrmRepSaldosClientes::TFrmRepSaldosClientes(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepSaldosClientes"), QStringLiteral("Reporte de Saldos de Clientes")) {
    // The starting day comes from the context's clock, not from a direct call to QDate.
    Fecha = new QDateEdit(ctx.clock().now().date(), this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setCalendarPopup(true);
    Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Matches the unticked check box; toggled fires only on a change, so this first state must be
    // set by hand.
    Fecha->setEnabled(false);
    auto* due = new QFormLayout;
    due->addRow(QStringLiteral("Vencidas a la fecha:"), Fecha);
    options()->addLayout(due);
    ChkPorVencimiento = addCheck(nullptr, QStringLiteral("ChkPorVencimiento"),
                                 QStringLiteral("Por Fecha de Vencimiento"));
    ChkVendedor = addCheck(nullptr, QStringLiteral("ChkVendedor"), QStringLiteral("Ordenar por Vendedor"));
    connect(ChkPorVencimiento, &QCheckBox::toggled, Fecha, &QWidget::setEnabled);
}

std::optional<ReportRequest> TFrmRepSaldosClientes::request() {
    return SaldosClientesOptions{ChkPorVencimiento->isChecked(), Fecha->date(), ChkVendedor->isChecked()}.request(
        ctx_.cnn().dialect());
}

}  // namespace morva::reports

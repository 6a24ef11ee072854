/*
 * Asks for a date range and the way profit is to be grouped, and hands both to the profit report's
 * options. The constructor sets up two calendars and four radio buttons, the first of them ticked,
 * so the screen can give a request as soon as it opens. request() only translates the ticked
 * button into a Choice.
 */
#include "pos/reports/RepVentasXFamilia.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include "pos/reports/ProfitReports.h"

namespace morva::reports {

TFrmRepVentasXFamilia::TFrmRepVentasXFamilia(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentasXFamilia"), QStringLiteral("Ganancias")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    QGroupBox* group = addGroup(QStringLiteral("Parametros"));
    group->layout()->addWidget(new QLabel(QStringLiteral("Mostrar datos Por:"), group));
    Rbxfamilia = addRadio(group, QStringLiteral("Rbxfamilia"), QStringLiteral("Familia"), true);
    RbAntesIva = addRadio(group, QStringLiteral("RbAntesIva"), QStringLiteral("Familia Antes de IVA"));
    RbProveedor = addRadio(group, QStringLiteral("RbProveedor"), QStringLiteral("Proveedor"));
    RbVendedor = addRadio(group, QStringLiteral("RbVendedor"), QStringLiteral("Vendedor"));
}

std::optional<ReportRequest> TFrmRepVentasXFamilia::request() {
    using Choice = GananciasOptions::Choice;
    GananciasOptions options{rangeOf(fecha1, fecha2), Choice::Familia};
    // Familia needs no test, being the starting value. With RbVendedor ticked the first two tests
    // leave it alone and the third sets Vendedor.
    if (RbAntesIva->isChecked()) options.choice = Choice::FamiliaAntesIva;
    if (RbProveedor->isChecked()) options.choice = Choice::Proveedor;
    if (RbVendedor->isChecked()) options.choice = Choice::Vendedor;
    return options.request();
}

}  // namespace morva::reports

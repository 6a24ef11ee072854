/*
 * Asks for a range and a kind of transfer, between branches or between warehouses, with a list of
 * destinations for the second kind. The destinations group is enabled only while RbAlmacenes is
 * checked, and request() demands a destination under that same condition. Destinations are passed
 * on as names, not Ids.
 */
#include "pos/reports/RepTraspasos.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/PurchaseReports.h"

namespace morva::reports {

TFrmRepTraspasos::TFrmRepTraspasos(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepTraspasos"), QStringLiteral("Reporte de Traspasos")) {
    tfecha1 = addCalendar(QStringLiteral("tfecha1"), QStringLiteral("De:"));
    tfecha2 = addCalendar(QStringLiteral("tfecha2"), QStringLiteral("A:"));
    QGroupBox* kind = addGroup(QString());
    RbSucursales = addRadio(kind, QStringLiteral("RbSucursales"), QStringLiteral("Entre Sucursales"), true);
    RbAlmacenes = addRadio(kind, QStringLiteral("RbAlmacenes"), QStringLiteral("Entre Almacenes"));
    destinations = addGroup(QStringLiteral("Por Almacén Destino"));
    LstAlmacenes = new CheckList(QStringLiteral("LstAlmacenes"), QStringLiteral("CheckBox2"),
                                 QStringLiteral("Seleccionar Todos"), destinations);
    LstAlmacenes->fill(domain::ChoiceLists(ctx.cnn()).warehouses());
    // Puts the main stock at the head of the list with 0 as its Id. The text matters more than the
    // Id, since request() reads checkedNames().
    LstAlmacenes->insertFirst(0, QStringLiteral("Principal"));
    destinations->layout()->addWidget(LstAlmacenes);
    // RbSucursales starts checked, so no toggled signal would set this first state.
    destinations->setEnabled(false);
    connect(RbAlmacenes, &QRadioButton::toggled, destinations, &QWidget::setEnabled);
}

std::optional<ReportRequest> TFrmRepTraspasos::request() {
    TraspasosOptions options{rangeOf(tfecha1, tfecha2), RbAlmacenes->isChecked(), LstAlmacenes->checkedNames()};
    // Between branches an empty list is accepted, because the group is disabled then.
    if (options.entreAlmacenes && options.destinos.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona el almacen o almacenes que deseas mostrar. Gracias!"));
    return options.request();
}

}  // namespace morva::reports

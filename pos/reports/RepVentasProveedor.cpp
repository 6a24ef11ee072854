/*
 * Lets the user pick two dates, some suppliers and either sales or quotations, then packs them
 * into the options that build the report request. The constructor loads the supplier list once, so
 * a supplier saved later shows up only in a newly opened screen. request() reads the widgets
 * afresh at each call and refuses an empty selection.
 */
#include "pos/reports/RepVentasProveedor.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/ProfitReports.h"
#include "schema/Clock.h"

namespace morva::reports {

namespace {

QDateEdit* datePicker(const QString& name, const QDate& day, QWidget* parent) {
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

}  // namespace

TRepVentasProveedor::TRepVentasProveedor(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("RepVentasProveedor"),
                   QStringLiteral("Reporte de Ventas/Cotizaciones por Proveedor"), QStringLiteral("Mostrar Reporte")) {
    // The day comes from the context's clock, and both pickers start on it, so an untouched range
    // covers a single day.
    const QDate today = ctx.clock().now().date();
    auto* dates = new QFormLayout;
    Fecha1 = datePicker(QStringLiteral("Fecha1"), today, this);
    Fecha2 = datePicker(QStringLiteral("Fecha2"), today, this);
    dates->addRow(QStringLiteral("De la fecha:"), Fecha1);
    dates->addRow(QStringLiteral("A la Fecha:"), Fecha2);
    options()->addLayout(dates);

    QGroupBox* suppliers = addGroup(QStringLiteral("Proveedor:"));
    LstProveedores = new CheckList(QStringLiteral("LstProveedores"), QStringLiteral("Chktodos"),
                                   QStringLiteral("Seleccionar Todos"), suppliers);
    LstProveedores->fill(domain::ChoiceLists(ctx.cnn()).suppliers());
    suppliers->layout()->addWidget(LstProveedores);

    QGroupBox* kind = addGroup(QString());
    RBVentas = addRadio(kind, QStringLiteral("RBVentas"), QStringLiteral("Ventas"), true);
    RbCotizaciones = addRadio(kind, QStringLiteral("RbCotizaciones"), QStringLiteral("Cotizaciones"));
}

std::optional<ReportRequest> TRepVentasProveedor::request() {
    // The local `options` hides the inherited options() used in the constructor. Only
    // RbCotizaciones is read: ticked it gives true for quotations, and with RBVentas ticked
    // instead it gives false for sales.
    VentasProveedorOptions options{
        {Fecha1->date(), Fecha2->date()}, LstProveedores->checkedIds(), RbCotizaciones->isChecked()};
    if (options.proveedores.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona los proveedores que deseas, gracias!"));
    return options.request();
}

}  // namespace morva::reports

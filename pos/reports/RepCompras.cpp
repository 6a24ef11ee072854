/*
 * Collects a date range, a set of families and a general or detailed layout, and turns them into a
 * purchases request. The families are loaded from the database in the constructor, while the ticks
 * are read in request(), which stops with a message when there are none.
 */
#include "pos/reports/RepCompras.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/PurchaseReports.h"

namespace morva::reports {

TFrmRepCompras::TFrmRepCompras(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCompras"), QStringLiteral("Reporte de Compras")) {
    fechacompra1 = addCalendar(QStringLiteral("fechacompra1"), QStringLiteral("De:"));
    fechacompra2 = addCalendar(QStringLiteral("fechacompra2"), QStringLiteral("A:"));
    QGroupBox* families = addGroup(QStringLiteral("Familias"));
    LstFamilias = new CheckList(QStringLiteral("LstFamilias"), QStringLiteral("CheckBox1"),
                                QStringLiteral("Seleccionar Todas"), families);
    LstFamilias->fill(domain::ChoiceLists(ctx.cnn()).familiesById());
    // Adding the list to the group's layout also makes the group its Qt parent, which will delete
    // it.
    families->layout()->addWidget(LstFamilias);
    QGroupBox* kind = addGroup(QString());
    RbGeneral = addRadio(kind, QStringLiteral("RbGeneral"), QStringLiteral("General"), true);
    RbDetallado = addRadio(kind, QStringLiteral("RbDetallado"), QStringLiteral("Detallado"));
}

std::optional<ReportRequest> TFrmRepCompras::request() {
    ComprasOptions options{rangeOf(fechacompra1, fechacompra2), LstFamilias->checkedIds(), RbDetallado->isChecked()};
    // An empty list of Ids is turned away here, before ComprasOptions builds a query from it.
    if (options.familias.isEmpty()) return refuse(QStringLiteral("Por favor selecciona una familia, gracias!"));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

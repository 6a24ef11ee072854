/*
 * Collects a date range, the ticked sellers, a sort of grouping and a new-customers switch, and
 * passes them to the options that write the request. The constructor reads the sellers from the
 * database once, while request() reads the widgets each time it is called. An empty choice of
 * sellers is refused before any query is built.
 */
#include "pos/reports/RepVentasXVendedor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/ProfitReports.h"

namespace morva::reports {

TFrmRepVentasXVendedor::TFrmRepVentasXVendedor(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentasXVendedor"), QStringLiteral("Reporte de Ventas por Vendedor")) {
    DeVendedor = addCalendar(QStringLiteral("DeVendedor"), QStringLiteral("De:"));
    AVendedor = addCalendar(QStringLiteral("AVendedor"), QStringLiteral("A:"));
    QGroupBox* sellers = addGroup(QStringLiteral("Vendedores"));
    LstVendedores = new CheckList(QStringLiteral("LstVendedores"), QStringLiteral("CheckBox1"),
                                  QStringLiteral("Seleccionar Todos"), sellers);
    LstVendedores->fill(domain::ChoiceLists(ctx.cnn()).salespeople());
    sellers->layout()->addWidget(LstVendedores);
    QGroupBox* order = addGroup(QStringLiteral("Mostrar datos Por:"));
    RbOp1 = addRadio(order, QStringLiteral("RbOp1"), QStringLiteral("Tipo Pago / Tipo de Cliente / Vendedor / Cliente"),
                     true);
    RbOp2 = addRadio(order, QStringLiteral("RbOp2"), QStringLiteral("Vendedor / Tipo de Cliente / Cliente"));
    ChkNuevos = addCheck(nullptr, QStringLiteral("ChkNuevos"), QStringLiteral("Sólo clientes nuevos"));
}

std::optional<ReportRequest> TFrmRepVentasXVendedor::request() {
    // The values follow the order of the options' fields, and the last two are both bools, so
    // swapping them would still compile. With RbOp2 and ChkNuevos ticked they are true and true;
    // RbOp1 is not read, as its choice is simply the first flag being false.
    VentasVendedorOptions options{rangeOf(DeVendedor, AVendedor), LstVendedores->checkedIds(), RbOp2->isChecked(),
                                  ChkNuevos->isChecked()};
    if (options.vendedores.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona los vendedores que deseas, gracias!"));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

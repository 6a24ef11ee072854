/*
 * Lets the user tick suppliers or families on two tabs and asks for the products to restock. The
 * open tab does double duty: it shows a list and also decides which kind of Id the report filters
 * by. The other controls set the basis of the suggestion and whether sales statistics are
 * included.
 */
#include "pos/reports/RepResurtido.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/StockReports.h"
#include "schema/Clock.h"

namespace morva::reports {

TFrmRepResurtido::TFrmRepResurtido(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepResurtido"), QStringLiteral("Reporte de Resurtido de Mercancía")) {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    LstProveedores = new CheckList(QStringLiteral("LstProveedores"), QStringLiteral("CheckBox2"),
                                   QStringLiteral("Seleccionar Todas"), PageControl1);
    LstProveedores->fill(domain::ChoiceLists(ctx.cnn()).suppliers());
    PageControl1->addTab(LstProveedores, QStringLiteral("Por Proveedor"));
    LstFamilias = new CheckList(QStringLiteral("LstFamilias"), QStringLiteral("CheckBox1"),
                                QStringLiteral("Seleccionar Todas"), PageControl1);
    LstFamilias->fill(domain::ChoiceLists(ctx.cnn()).families());
    PageControl1->addTab(LstFamilias, QStringLiteral("Por Familia"));
    // The tabs are created here and not by one of the add helpers, so they must be placed in the
    // options layout by hand.
    options()->addWidget(PageControl1);
    ChkEstadisticas = addCheck(nullptr, QStringLiteral("ChkEstadisticas"),
                               QStringLiteral("Mostrar estadísticas de ventas (Puede tardar varios minutos)"));
    QGroupBox* base = addGroup(QString());
    RbMAximo = addRadio(base, QStringLiteral("RbMAximo"), QStringLiteral("Sugerir en base al máximo"), true);
    RbMinimo = addRadio(base, QStringLiteral("RbMinimo"), QStringLiteral("Sugerir en base al mínimo"));
}

std::optional<ReportRequest> TFrmRepResurtido::request() {
    // Ticks on the other tab are ignored. Three suppliers ticked while "Por Familia" is open with
    // nothing ticked still lead to the refusal below.
    const bool porFamilia = PageControl1->currentWidget() == LstFamilias;
    // The same flag sets the mode and picks the list, so supplier Ids cannot be sent as family
    // Ids.
    ResurtidoOptions options{porFamilia, (porFamilia ? LstFamilias : LstProveedores)->checkedIds(),
                             RbMinimo->isChecked(), ChkEstadisticas->isChecked(), ctx_.clock().now()};
    if (options.ids.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona los proveedores o familias que deseas mostrar. Gracias!"));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

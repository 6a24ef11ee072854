/*
 * Collects the options of the printed price list: families, prices, cost, VAT and order. The
 * constructor builds the widgets and ties the VAT box to the cost box. request() then copies their
 * state into CatalogoProductosOptions, which writes the SQL, and stops early when no family is
 * ticked.
 */
#include "pos/reports/catalogues/RepCatalogoProductos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/catalogues/CatalogueListings.h"

namespace morva::reports {

TFrmRepCatalogoProductos::TFrmRepCatalogoProductos(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCatalogoProductos"), QStringLiteral("Catálogo de Productos")) {
    QGroupBox* families = addGroup(QStringLiteral("Familias"));
    LstFamilias = new CheckList(QStringLiteral("LstFamilias"), QStringLiteral("CheckBox1"),
                                QStringLiteral("Seleccionar Todas"), families);
    LstFamilias->fill(domain::ChoiceLists(ctx.cnn()).families());
    families->layout()->addWidget(LstFamilias);
    QGroupBox* prices = addGroup(QStringLiteral("Precio a Imprimir"));
    RbPrecio1 = addCheck(prices, QStringLiteral("RbPrecio1"), QStringLiteral("Precio 1"));
    RbPrecio2 = addCheck(prices, QStringLiteral("RbPrecio2"), QStringLiteral("Precio 2"));
    RbPrecio3 = addCheck(prices, QStringLiteral("RbPrecio3"), QStringLiteral("Precio 3"));
    RbPrecio4 = addCheck(prices, QStringLiteral("RbPrecio4"), QStringLiteral("Precio 4"));
    RbPrecio5 = addCheck(prices, QStringLiteral("RbPrecio5"), QStringLiteral("Precio 5"));
    RbCosto = addCheck(prices, QStringLiteral("RbCosto"), QStringLiteral("Costo"));
    ChkIVA = addCheck(prices, QStringLiteral("ChkIVA"), QStringLiteral("NO Incluir IVA"));
    // The cost never carries VAT.
    connect(RbCosto, &QCheckBox::toggled, this, [this](bool costo) {
        // Cleared before it is disabled, since request() reads the tick even on a disabled box.
        // With the cost ticked, the prices therefore include VAT: at 16 percent a taxable price of
        // 100 prints as 116. Unticking the cost enables the box again but does not bring back an
        // earlier tick.
        if (costo) ChkIVA->setChecked(false);
        ChkIVA->setEnabled(!costo);
    });
    QGroupBox* order = addGroup(QStringLiteral("Ordenado Por:"));
    RBOrdenNombre = addRadio(order, QStringLiteral("RBOrdenNombre"), QStringLiteral("Nombre"), true);
    RbOrdenId = addRadio(order, QStringLiteral("RbOrdenId"), QStringLiteral("Id"));
    RbOrdenCodBar = addRadio(order, QStringLiteral("RbOrdenCodBar"), QStringLiteral("Código de Barras"));
    RbOrdenCodProv = addRadio(order, QStringLiteral("RbOrdenCodProv"), QStringLiteral("Código de Proveedor"));
}

std::optional<ReportRequest> TFrmRepCatalogoProductos::request() {
    CatalogoProductosOptions options;
    options.familias = LstFamilias->checkedIds();
    if (options.familias.isEmpty()) return refuse(kSinFamilias);
    // Position matters: element 0 stands for Precio 1 and element 4 for Precio 5, as the query
    // builder looks them up by n - 1.
    options.precios = {RbPrecio1->isChecked(), RbPrecio2->isChecked(), RbPrecio3->isChecked(), RbPrecio4->isChecked(),
                       RbPrecio5->isChecked()};
    options.costo = RbCosto->isChecked();
    options.sinIva = ChkIVA->isChecked();
    using Orden = CatalogoProductosOptions::Orden;
    // The buttons are tested in turn, and the name order applies when none of these three is
    // ticked.
    options.orden = RbOrdenId->isChecked()        ? Orden::Id
                    : RbOrdenCodBar->isChecked()  ? Orden::CodigoDeBarras
                    : RbOrdenCodProv->isChecked() ? Orden::CodigoProveedor
                                                  : Orden::Nombre;
    // Read on each request, so the listing uses the percentage configured at that moment.
    options.iva = ctx_.conf().ConfIVA;
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

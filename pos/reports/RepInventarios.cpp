/*
 * Gathers the filters of the stock report: place, grouping, order, hidden products and families.
 * The warehouse combo is enabled only while RbAlmacen is checked, and its row is an index into
 * almacenes_. request() checks the warehouse first and the families last, so with both missing the
 * user sees the warehouse message.
 */
#include "pos/reports/RepInventarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/StockReports.h"

namespace morva::reports {

TFrmRepInventarios::TFrmRepInventarios(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepInventarios"), QStringLiteral("Reporte de Inventarios")) {
    QGroupBox* where = addGroup(QString());
    RbPrincipal = addRadio(where, QStringLiteral("RbPrincipal"), QStringLiteral("Principal"), true);
    RbAlmacen = addRadio(where, QStringLiteral("RbAlmacen"), QStringLiteral("Almacén"));
    // The empty list means that no fixed entry comes first, so row 0 is a real warehouse and there
    // is no "all" choice.
    CmbAlmacenes = addCombo(QStringLiteral("CmbAlmacenes"), QStringLiteral("Almacén:"), {},
                            domain::ChoiceLists(ctx.cnn()).warehouses(), almacenes_);
    // Leaves the combo without a selection, so that the user has to pick a warehouse; request()
    // refuses the -1.
    CmbAlmacenes->setCurrentIndex(-1);
    CmbAlmacenes->setEnabled(false);
    // Going back to RbPrincipal disables the combo but keeps its row, which request() then
    // ignores.
    connect(RbAlmacen, &QRadioButton::toggled, CmbAlmacenes, &QWidget::setEnabled);
    QGroupBox* by = addGroup(QString());
    RbPorFamilia = addRadio(by, QStringLiteral("RbPorFamilia"), QStringLiteral("Por Familia"), true);
    RbPorProveedor = addRadio(by, QStringLiteral("RbPorProveedor"), QStringLiteral("Por Proveedor"));
    QGroupBox* order = addGroup(QStringLiteral("Orden"));
    RbId = addRadio(order, QStringLiteral("RbId"), QStringLiteral("Id"), true);
    RbNombre = addRadio(order, QStringLiteral("RbNombre"), QStringLiteral("Nombre"));
    Chk0 = addCheck(nullptr, QStringLiteral("Chk0"), QStringLiteral("No mostrar productos en '0'"));
    ChkNegativo = addCheck(nullptr, QStringLiteral("ChkNegativo"), QStringLiteral("No mostrar productos en Negativo"));
    QGroupBox* families = addGroup(QStringLiteral("Familias"));
    LstFamilias = new CheckList(QStringLiteral("LstFamilias"), QStringLiteral("CheckBox1"),
                                QStringLiteral("Seleccionar Todas"), families);
    LstFamilias->fill(domain::ChoiceLists(ctx.cnn()).familiesById());
    families->layout()->addWidget(LstFamilias);
}

std::optional<ReportRequest> TFrmRepInventarios::request() {
    InventariosOptions options;
    if (RbAlmacen->isChecked()) {
        if (CmbAlmacenes->currentIndex() < 0)
            return refuse(QStringLiteral("Por favor selecciona un almacén. Gracias!"));
        // at() needs a valid row, which the check above ensures. With RbPrincipal, almacen keeps
        // the default that InventariosOptions gives it.
        options.almacen = almacenes_.at(CmbAlmacenes->currentIndex());
    }
    options.porProveedor = RbPorProveedor->isChecked();
    options.ordenNombre = RbNombre->isChecked();
    options.sinCeros = Chk0->isChecked();
    options.sinNegativos = ChkNegativo->isChecked();
    options.familias = LstFamilias->checkedIds();
    // Taken from the configuration when the report is asked for, not when the screen is built.
    options.iva = ctx_.conf().ConfIVA;
    if (options.familias.isEmpty()) return refuse(QStringLiteral("Por favor selecciona una familia, gracias!"));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

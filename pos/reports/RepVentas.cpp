/*
 * Gathers the range, user, warehouse, kind of report and exclusions of the sales report. The kind
 * of report rules the other controls: choiceChanged() resets the warehouse, and outside RbGeneral
 * it also locks it and hides the exclusions. Each combo has a list of Ids beside it, and request()
 * looks up the Id by the combo's row, so combo and list must keep the same order.
 */
#include "pos/reports/RepVentas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/DailySalesReport.h"

namespace morva::reports {

TFrmRepVentas::TFrmRepVentas(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentas"), QStringLiteral("Reporte de Ventas")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    CmbUsuarios = addCombo(QStringLiteral("CmbUsuarios"), QStringLiteral("Usuario:"), {{0, QStringLiteral("Todos")}},
                           domain::ChoiceLists(ctx.cnn()).users(), indiceusuarios);
    CmbAlmacenes = addCombo(QStringLiteral("CmbAlmacenes"), QStringLiteral("Almacen:"),
                            {{VentasOptions::kTodos, QStringLiteral("Todos")}, {0, QStringLiteral("Principal")}},
                            domain::ChoiceLists(ctx.cnn()).warehouses(), indicealmacenes);

    QGroupBox* choice = addGroup(QString());
    RbGeneral = addRadio(choice, QStringLiteral("RbGeneral"), QStringLiteral("General"), true);
    RbDesgloseIVA = addRadio(choice, QStringLiteral("RbDesgloseIVA"), QStringLiteral("Desglose de IVA"));
    RbDesgloseIVAProducto = addRadio(choice, QStringLiteral("RbDesgloseIVAProducto"),
                                     QStringLiteral("Desglose de IVA por producto"));

    Parametros = addGroup(QStringLiteral("Parametros"));
    Parametros->setObjectName(QStringLiteral("Parametros"));
    Parametros->layout()->addWidget(new QLabel(QStringLiteral("Excluir los siguientes datos:"), Parametros));
    ChkFamilias = addCheck(Parametros, QStringLiteral("ChkFamilias"), QStringLiteral("Ventas x Familia"));
    ChkTop20 = addCheck(Parametros, QStringLiteral("ChkTop20"), QStringLiteral("Top 20"));
    ChkMercadotecnia = addCheck(Parametros, QStringLiteral("ChkMercadotecnia"), QStringLiteral("Mercadotecnia"));

    // Switching radios fires toggled twice, off for the old one and on for the new; acting on the
    // second alone runs choiceChanged() once per switch. RbGeneral is already checked before these
    // connections exist, so building the screen does not trigger it.
    for (QRadioButton* button : {RbGeneral, RbDesgloseIVA, RbDesgloseIVAProducto})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) choiceChanged();
        });
}

void TFrmRepVentas::choiceChanged() {
    const bool general = RbGeneral->isChecked();
    CmbAlmacenes->setCurrentIndex(0);
    CmbAlmacenes->setEnabled(general);
    if (general) CmbUsuarios->setCurrentIndex(0);
    Parametros->setVisible(general);
}

std::optional<ReportRequest> TFrmRepVentas::request() {
    using Choice = VentasOptions::Choice;
    VentasOptions options;
    options.range = rangeOf(fecha1, fecha2);
    // RbGeneral is not tested: it is what remains when neither VAT breakdown is checked.
    options.choice = RbDesgloseIVA->isChecked()           ? Choice::DesgloseIva
                     : RbDesgloseIVAProducto->isChecked() ? Choice::DesgloseIvaPorProducto
                                                          : Choice::General;
    options.usuario = indiceusuarios.value(CmbUsuarios->currentIndex());
    options.usuarioTexto = CmbUsuarios->currentText();
    options.almacen = indicealmacenes.value(CmbAlmacenes->currentIndex(), VentasOptions::kTodos);
    // Hiding the group does not clear its boxes, so their ticks are passed on whatever the kind of
    // report.
    options.excluirFamilias = ChkFamilias->isChecked();
    options.excluirTop20 = ChkTop20->isChecked();
    options.excluirMercadotecnia = ChkMercadotecnia->isChecked();
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports

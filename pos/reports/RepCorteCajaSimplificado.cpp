/*
 * Asks for a range, a user, a sort order and whether to leave out the totals per user, and packs
 * them into a simplified cash cut request. CmbUsuarios and userIds_ must keep the same row order,
 * since the row of one is used as an index into the other.
 */
#include "pos/reports/RepCorteCajaSimplificado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CustomerReports.h"

namespace morva::reports {

TFrmRepCorteCajaSimplificado::TFrmRepCorteCajaSimplificado(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCorteCajaSimplificado"), QStringLiteral("Corte de Caja Simplificado")) {
    datecorte = addCalendar(QStringLiteral("datecorte"), QStringLiteral("De:"));
    Datecorte2 = addCalendar(QStringLiteral("Datecorte2"), QStringLiteral("A:"));

    CmbUsuarios = addCombo(QStringLiteral("CmbUsuarios"), QStringLiteral("Usuario:"), {{0, QStringLiteral("Todos")}},
                           domain::ChoiceLists(ctx.cnn()).users(), userIds_);
    CmbUsuarios->setCurrentIndex(std::max(0, static_cast<int>(userIds_.indexOf(ctx.session().ConfUsuario()))));

    QGroupBox* order = addGroup(QStringLiteral("Ordenado por:"));
    RBCant = addRadio(order, QStringLiteral("RBCant"), QStringLiteral("Cant. Vendida"), true);
    RBNombre = addRadio(order, QStringLiteral("RBNombre"), QStringLiteral("Nombre"));
    ChkUsuarios = addCheck(nullptr, QStringLiteral("ChkUsuarios"), QStringLiteral("Excluir Totales por Usuario"));
}

std::optional<ReportRequest> TFrmRepCorteCajaSimplificado::request() {
    const int index = CmbUsuarios->currentIndex();
    // Row 0 and the -1 of an empty selection both become 0, so userIds_ is not indexed with a
    // negative number.
    const int usuario = index > 0 ? userIds_[index] : 0;
    return CorteSimplificadoOptions{rangeOf(datecorte, Datecorte2), usuario,
                                    usuario ? CmbUsuarios->currentText() : QStringLiteral("Todos"),
                                    RBNombre->isChecked(), ChkUsuarios->isChecked()}
        .request();
}

}  // namespace morva::reports

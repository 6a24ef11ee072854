/*
 * Asks for a range and one user or all of them, and builds the daily report request. The user's Id
 * is found by taking the combo's row in IndiceUsuarios, so the two must stay in step.
 */
#include "pos/reports/RepDiario.h"

#include <QComboBox>
#include <algorithm>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/DailyReport.h"

namespace morva::reports {

TFrmRepDiario::TFrmRepDiario(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepDiario"), QStringLiteral("Reporte Diario")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    CmbUsuarios = addCombo(QStringLiteral("CmbUsuarios"), QStringLiteral("Usuario:"), {{0, QStringLiteral("Todos")}},
                           domain::ChoiceLists(ctx.cnn()).users(), IndiceUsuarios);
    CmbUsuarios->setCurrentIndex(std::max(0, static_cast<int>(IndiceUsuarios.indexOf(ctx.session().ConfUsuario()))));
}

std::optional<ReportRequest> TFrmRepDiario::request() {
    return DiarioOptions{rangeOf(fecha1, fecha2), IndiceUsuarios.value(CmbUsuarios->currentIndex())}.request(
        ctx_.cnn().dialect());
}

}  // namespace morva::reports

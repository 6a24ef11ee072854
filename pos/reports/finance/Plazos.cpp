/*
 * Edits the table of payment terms directly in a grid: TableEditor is given the table and its
 * column and title pairs, and does the reading and writing. Adding goes straight to the editor,
 * while deleting passes through borrar() for a confirmation.
 */
#include "pos/reports/finance/Plazos.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/TableEditor.h"

namespace morva::reports {

TFrmPlazos::TFrmPlazos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmPlazos"));
    Qplazos = new TableEditor(ctx.cnn(), DBGrid1, QStringLiteral("tbl_app_plazos"),
                              {{QStringLiteral("Nombre"), QStringLiteral("Nombre Plazo")},
                               {QStringLiteral("Meses"), QStringLiteral("Cantidad de Meses")},
                               {QStringLiteral("Intereses"), QStringLiteral("Intereses (%)")},
                               {QStringLiteral("Enganche"), QStringLiteral("Enganche (%)")}});
    connect(BtnAgregar, &QPushButton::clicked, Qplazos, &TableEditor::append);
    // Not connected to the editor directly, unlike the add button, because the row may go only
    // after the user has agreed.
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmPlazos::borrar);
}

void TFrmPlazos::borrar() {
    if (ctx_.messages().confirm(texts::kBorrarPlazo)) Qplazos->removeCurrent();
}

}  // namespace morva::reports

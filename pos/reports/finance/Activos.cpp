/*
 * Lists the assets in a grid and lets the user add, change and delete them. Anadir and Modificar
 * use the same dialog type: each sets TipoMod and the boxes before running it, and reloads the
 * grid only if it was accepted. Borrar deletes through FinanceLists itself after a confirmation.
 * The grid's current row supplies the data for changing and deleting.
 */
#include "pos/reports/finance/Activos.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/ModActivos.h"
#include "pos/reports/finance/RowsGrid.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

using F = ShownColumn::Format;
// Both the grid's setup and its filling take this list, so headings and cells stay aligned.
const QList<ShownColumn> kColumns{{"Id", "Id"},
                                  {"Nombre", "Nombre"},
                                  {"Precio", "Precio", F::Money},
                                  {"TiempoVida", "Tiempo de Vida en Meses"},
                                  {"PrecioReVenta", "Precio de Re-Venta", F::Money},
                                  {"Fecha", "Fecha de Adquisición", F::DateTime}};

QString plain(const QVariant& value) { return QString::fromStdString(plainText(value.toDouble())); }

}  // namespace

TFrmActivos::TFrmActivos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmActivos"));
    // The columns have to be set up before the refresh below fills them.
    setUpList(DBGrid4, kColumns);
    connect(BtnAnadir, &QPushButton::clicked, this, &TFrmActivos::Anadir);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmActivos::Modificar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmActivos::Borrar);
    // Modificar takes no arguments, so the clicked cell is ignored and the current row is used.
    connect(DBGrid4, &QTableWidget::cellDoubleClicked, this, &TFrmActivos::Modificar);
    refresh();
}

void TFrmActivos::refresh() {
    QSqlQuery rows = FinanceLists(ctx_.cnn()).assets();
    showRows(DBGrid4, rows, kColumns);
}

void TFrmActivos::Anadir() {
    auto& dialog = ctx_.dialogs().get<TFrmModActivos>();
    dialog.TipoMod = 1;
    // Clears what an earlier use of the dialog may have left in the boxes.
    for (QLineEdit* box : {dialog.TxtNombre, dialog.TxtCosto, dialog.TxtMeses, dialog.TxtReventa}) box->clear();
    dialog.DtpFecha->setDateTime(ctx_.clock().now());
    dialog.TxtNombre->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmActivos::Modificar() {
    const QVariantMap row = currentRow(DBGrid4);
    // Without a current row there is nothing to edit, and the dialog is not opened.
    if (row.isEmpty()) return;
    auto& dialog = ctx_.dialogs().get<TFrmModActivos>();
    dialog.TipoMod = 2;
    // The row's keys are the column names in lower case, unlike in kColumns.
    dialog.activo = row.value("id").toInt();
    dialog.TxtCosto->setText(plain(row.value("precio")));
    dialog.TxtNombre->setText(row.value("nombre").toString());
    dialog.TxtMeses->setText(row.value("tiempovida").toString());
    dialog.TxtReventa->setText(plain(row.value("precioreventa")));
    dialog.DtpFecha->setDateTime(db::dateTimeOf(row.value("fecha")));
    dialog.TxtNombre->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmActivos::Borrar() {
    const QVariantMap row = currentRow(DBGrid4);
    // The emptiness test comes first, so no question is asked when no row is current.
    if (row.isEmpty() || !ctx_.messages().confirm(texts::borrarActivo(row.value("nombre").toString()))) return;
    try {
        FinanceLists(ctx_.cnn()).removeAsset(row.value("id"));
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Runs after a failed deletion too, so the grid shows what the database really holds.
    refresh();
}

}  // namespace morva::reports

/*
 * Lists the cheques with a colour for each row and opens TFrmMovCheques to add or modify one. The
 * grid is filled by refresh, and the other actions work on the current row's map of values rather
 * than querying the cheque again. After an accepted dialog or a confirmed deletion the whole list
 * is read anew.
 */
#include "pos/reports/finance/ChequesPre.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/MovCheques.h"
#include "pos/reports/finance/RowColours.h"
#include "pos/reports/finance/RowsGrid.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

using F = ShownColumn::Format;
// Used both to set up the grid and to fill it. The row maps are read with lower-case keys, so
// "SaldoCuenta" here is "saldocuenta" in the code below.
const QList<ShownColumn> kColumns{{"Id", "Id"},
                                  {"NoCheque", "Cheque No."},
                                  {"Cuenta", "Cuenta"},
                                  {"Cantidad", "Cantidad", F::Money},
                                  {"FechaEmision", "FechaEmision", F::Date},
                                  {"FechaVencimiento", "FechaVencimiento", F::Date},
                                  {"SaldoCuenta", "SaldoCuenta", F::Money},
                                  {"Proveedor", "Proveedor"}};

}  // namespace

TFrmChequesPre::TFrmChequesPre(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmChequesPre"));
    setUpList(DBGrid3, kColumns);
    connect(BtnAnadir, &QPushButton::clicked, this, &TFrmChequesPre::Anadir);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmChequesPre::Modificar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmChequesPre::Borrar);
    refresh();
}

void TFrmChequesPre::refresh() {
    // Taken once, so that all the rows are coloured against the same moment.
    const QDateTime now = ctx_.clock().now();
    QSqlQuery rows = FinanceLists(ctx_.cnn()).cheques();
    showRows(DBGrid3, rows, kColumns, [now](const QVariantMap& row) {
        return chequeColour(db::dateTimeOf(row.value("fechavencimiento")), row.value("saldocuenta").toDouble(),
                            row.value("cantidad").toDouble(), now);
    });
}

void TFrmChequesPre::Anadir() {
    auto& dialog = ctx_.dialogs().get<TFrmMovCheques>();
    dialog.Movimiento = QStringLiteral("Nuevo");
    dialog.reloadCuentas();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmChequesPre::Modificar() {
    const QVariantMap row = currentRow(DBGrid3);
    if (row.isEmpty()) return;
    auto& dialog = ctx_.dialogs().get<TFrmMovCheques>();
    dialog.Movimiento = QStringLiteral("Modificar");
    dialog.cheque = row.value("id").toInt();
    // Comes before chooseCuenta, so that the cheque's account is looked for in the reloaded list.
    dialog.reloadCuentas();
    dialog.TxtNoCheque->setText(row.value("nocheque").toString());
    // The box gets the number from the row through plainText, not the money text that the grid
    // shows.
    dialog.TxtCantidad->setText(QString::fromStdString(plainText(row.value("cantidad").toDouble())));
    dialog.TxtProveedor->setText(row.value("proveedor").toString());
    dialog.chooseCuenta(row.value("cuenta").toInt());
    dialog.DtpEmision->setDateTime(db::dateTimeOf(row.value("fechaemision")));
    dialog.DtpVencimiento->setDateTime(db::dateTimeOf(row.value("fechavencimiento")));
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmChequesPre::Borrar() {
    const QVariantMap row = currentRow(DBGrid3);
    // The row is tested first, so no question is asked when there is nothing to delete.
    if (row.isEmpty() || !ctx_.messages().confirm(texts::kEliminarCheque)) return;
    try {
        FinanceLists(ctx_.cnn()).removeCheque(row.value("id"));
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Runs after a failed deletion too, so the grid again shows what the table holds.
    refresh();
}

}  // namespace morva::reports

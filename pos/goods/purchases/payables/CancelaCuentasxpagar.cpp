/*
 * Shows the stored supplier payments in a modal table and reverses the one the user picks. The
 * payment list and the table are filled together in the same order, so a table row number is also
 * the index of its payment. A confirmed cancellation runs in the database first, then an open
 * payables screen is refreshed, and the dialog closes as accepted.
 */
#include "pos/goods/purchases/payables/CancelaCuentasxpagar.h"

#include <QHeaderView>

#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/payables/CuentasxPagar.h"
#include "pos/goods/purchases/payables/PayableTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = payable_texts;

TFrmCancelaCuentasxpagar::TFrmCancelaCuentasxpagar(core::AppContext& ctx) : ctx_(ctx), payables_(ctx) {
    setupUi(this);
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Cuenta"), QStringLiteral("Cantidad"),
                                        QStringLiteral("Fecha"), QStringLiteral("Proveedor"),
                                        QStringLiteral("ProveedorNom")});
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCancelaCuentasxpagar::cancelarPago);
}

void TFrmCancelaCuentasxpagar::showModal() {
    // The dialog outlives each showing, so the list is read again before exec blocks; otherwise it
    // would show the payments of the previous time.
    reload();
    exec();
}

void TFrmCancelaCuentasxpagar::reload() {
    rows_ = payables_.payments();
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const PayablePayment& p = rows_[r];
        const QStringList cells{QString::number(p.id),
                                QString::number(p.cuenta),
                                QString::fromStdString(mx::money(p.cantidad)),
                                p.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                QString::number(p.proveedor),
                                p.proveedorNom};
        for (int c = 0; c < cells.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows_.isEmpty()) DBGrid1->selectRow(0);
}

void TFrmCancelaCuentasxpagar::cancelarPago() {
    const int row = DBGrid1->currentRow();
    // An empty table has current row -1, so the method leaves before asking anything.
    if (row < 0 || row >= rows_.size() || !ctx_.messages().confirm(texts::kCancelarPago)) return;
    try {
        payables_.cancelPayment(rows_[row].id);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorPago.arg(error.message()), core::MessageKind::Error);
        // The dialog stays open with its rows untouched, so the user can try again.
        return;
    }
    // The cancellation raised a balance which that screen may be showing. The cast yields null
    // when no such screen is open, and then nothing is refreshed.
    if (ctx_.mainWindow())
        if (auto* open = qobject_cast<TFrmCuentasxPagar*>(
                ctx_.mainWindow()->findScreen(QStringLiteral("FrmCuentasxPagar"))))
            open->refresh();
    reload();
    accept();
}

}  // namespace morva::goods

/*
 * Lists the credit receipts and lets the user cancel one or print its note again. refresh fills
 * rows_ and the grid in the same order, and selected relies on that to map the current grid row to
 * a receipt.
 */
#include "pos/aftersales/credit/CancelacionesCredito.h"

#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/credit/Credito.h"

namespace morva::aftersales {

TFrmCancelacionesCredito::TFrmCancelacionesCredito(core::AppContext& ctx) : receipts_(ctx) {
    setupUi(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCancelacionesCredito::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCancelacionesCredito::BitBtn2Click);
    refresh();
}

void TFrmCancelacionesCredito::refresh() {
    rows_ = receipts_.list();
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        const ReceiptRow& row = rows_[r];
        setRow(DBGrid1, r,
               {QString::number(row.id), dateCell(row.fecha), moneyCell(row.cantidad), row.nombre, row.InfoExtra});
    }
    if (!rows_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

const ReceiptRow* TFrmCancelacionesCredito::selected() const {
    const int r = DBGrid1->currentRow();
    // The pointer leads into rows_, so it must not be kept across a refresh.
    return r >= 0 && r < rows_.size() ? &rows_[r] : nullptr;
}

void TFrmCancelacionesCredito::BitBtn1Click() {
    const ReceiptRow* row = selected();
    // A cancel that returns false leaves the dialog open.
    if (!row || !receipts_.cancel(row->id)) return;
    accept();
}

void TFrmCancelacionesCredito::BitBtn2Click() {
    const ReceiptRow* row = selected();
    // Padre becomes null when the credit window is destroyed, and then nothing is printed.
    if (!row || !Padre) return;
    Padre->printReceipt(row->id, row->cantidad, receipts_.firstNote(row->id));
}

}  // namespace morva::aftersales

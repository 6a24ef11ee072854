#pragma once

#include <QDialog>
#include <QPointer>

#include "pos/aftersales/credit/Receipts.h"
#include "ui_CancelacionesCredito.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

class TFrmCredito;

// "Cancelaciones": every credit receipt, to print its payment note again or
// take it back. Lives for the whole run; `Padre` is the credit window that
// shows it.
class TFrmCancelacionesCredito : public QDialog, public Ui::TFrmCancelacionesCredito {
    Q_OBJECT
public:
    explicit TFrmCancelacionesCredito(core::AppContext& ctx);

    QPointer<TFrmCredito> Padre;

    // Reads the receipts again (QSaldos).
    void refresh();
    void BitBtn1Click();  // "Cancelar"
    void BitBtn2Click();  // "Reimprimir"

private:
    const ReceiptRow* selected() const;

    Receipts receipts_;
    QList<ReceiptRow> rows_;
};

}  // namespace morva::aftersales

#pragma once

#include <QDialog>
#include <QList>

#include "pos/goods/purchases/payables/Payables.h"
#include "pos/goods/purchases/payables/ui_CancelaCuentasxpagar.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Cancelación Pagos": every payment to suppliers, newest first; "Cancelar
// Pago" gives one back to its debt. Lives for the whole run.
class TFrmCancelaCuentasxpagar : public QDialog, public Ui::TFrmCancelaCuentasxpagar {
    Q_OBJECT
public:
    explicit TFrmCancelaCuentasxpagar(core::AppContext& ctx);

    void showModal();
    void reload();
    void cancelarPago();

private:
    core::AppContext& ctx_;
    Payables payables_;
    QList<PayablePayment> rows_;
};

}  // namespace morva::goods

#pragma once

#include <QWidget>

#include "ui_CuentasBancos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

class TableEditor;

// "Cuentas": the bank accounts, their number and bank typed in the grid, the
// balance only shown (movements change it), and the total of all balances.
class TFrmCuentasBancos : public QWidget, public Ui::TFrmCuentasBancos {
    Q_OBJECT
public:
    explicit TFrmCuentasBancos(core::AppContext& ctx);

    TableEditor* QCuentas;
    void Actualizar();

protected:
    bool event(QEvent* event) override;

private:
    void borrar();
    void showTotal();

    core::AppContext& ctx_;
};

}  // namespace morva::reports

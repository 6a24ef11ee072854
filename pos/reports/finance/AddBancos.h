#pragma once

#include <QDialog>
#include <QList>

#include "ui_AddBancos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Movimientos Bancos": a new bank movement ("Nuevo") or the one being
// modified ("Modificar"), with the balances it changes.
class TFrmAddBancos : public QDialog, public Ui::TFrmAddBancos {
    Q_OBJECT
public:
    explicit TFrmAddBancos(core::AppContext& ctx);

    QString Tipo = QStringLiteral("Nuevo");
    int movimiento = 0;  // the movement modified
    QList<int> IndiceCuentas;

    // The accounts by bank, none chosen.
    void fillCuentas();
    void chooseCuenta(int id);
    void BtnAceptarClick();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

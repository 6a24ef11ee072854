#pragma once

#include <QDialog>
#include <QList>

#include "ui_MovCheques.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Movimientos Cheques": a new post-dated cheque ("Nuevo") or the one being
// modified ("Modificar"); keeps what was typed between uses.
class TFrmMovCheques : public QDialog, public Ui::TFrmMovCheques {
    Q_OBJECT
public:
    explicit TFrmMovCheques(core::AppContext& ctx);

    QString Movimiento = QStringLiteral("Nuevo");
    int cheque = 0;  // the cheque modified
    QList<int> IndiceCuentas;

    // The accounts again, keeping the one chosen (the first when none was).
    void reloadCuentas();
    void chooseCuenta(int id);
    void BtnAceptarClick();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

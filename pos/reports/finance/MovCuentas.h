#pragma once

#include <QList>
#include <QWidget>

#include "ui_MovCuentas.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

class FinanceList;

// "Movimientos Cuentas": the bank movements, filtered, sorted and printed;
// adding, modifying and deleting one keeps its account's balance.
class TFrmMovCuentas : public QWidget, public Ui::TFrmMovCuentas {
    Q_OBJECT
public:
    explicit TFrmMovCuentas(core::AppContext& ctx);

    FinanceList* QMovimientos;
    QList<int> IndiceCuentas;

    void Filtrar();
    void Anadir();
    void Modificar();
    void Borrar();
    void Imprimir();
    void ModificarReporte();

protected:
    bool event(QEvent* event) override;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

#pragma once

#include <QList>
#include <QWidget>

#include "ui_Egresos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

class FinanceList;

// "Egresos y Otros Ingresos": the income and expense entries, filtered,
// sorted, printed, added, modified and deleted.
class TFrmEgresos : public QWidget, public Ui::TFrmEgresos {
    Q_OBJECT
public:
    explicit TFrmEgresos(core::AppContext& ctx);

    FinanceList* QMovimientos;
    QList<int> IndiceCategorias;

    void Filtrar();
    void Anadir();
    void Modificar();
    void Borrar();
    void Imprimir();
    void ModificarReporte();

protected:
    bool event(QEvent* event) override;

private:
    QList<int> checkedCategorias() const;

    core::AppContext& ctx_;
};

}  // namespace morva::reports

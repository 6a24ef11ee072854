#pragma once

#include <QWidget>

#include "ui_TipoDeCambio.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Tipo de Cambio": the dollar rate of the sales screen.
class TFrmTipoDeCambio : public QWidget, public Ui::TFrmTipoDeCambio {
    Q_OBJECT
public:
    explicit TFrmTipoDeCambio(core::AppContext& ctx);

    void Actualizar();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

#pragma once

#include <QWidget>

#include "ui_ChequesPre.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Control de Cheques Prefechados": the post-dated cheques, red where the
// account cannot cover one due from five days ago on, green where it can.
class TFrmChequesPre : public QWidget, public Ui::TFrmChequesPre {
    Q_OBJECT
public:
    explicit TFrmChequesPre(core::AppContext& ctx);

    void refresh();
    void Anadir();
    void Modificar();
    void Borrar();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

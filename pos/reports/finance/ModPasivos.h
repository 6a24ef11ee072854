#pragma once

#include <QDialog>

#include "ui_ModPasivos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Modificar Pasivos": a new liability (`tipomov` 1) or the one being modified (2).
class TFrmModPasivos : public QDialog, public Ui::TFrmModPasivos {
    Q_OBJECT
public:
    explicit TFrmModPasivos(core::AppContext& ctx);

    int tipomov = 1;
    int pasivo = 0;  // the liability modified

    void BtnAceptarClick();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

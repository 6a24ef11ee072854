#pragma once

#include <QDialog>

#include "ui_ModActivos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Movimientos Activos": a new fixed asset (`TipoMod` 1) or the one being modified (2).
class TFrmModActivos : public QDialog, public Ui::TFrmModActivos {
    Q_OBJECT
public:
    explicit TFrmModActivos(core::AppContext& ctx);

    int TipoMod = 1;
    int activo = 0;  // the asset modified

    void BtnAceptarClick();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

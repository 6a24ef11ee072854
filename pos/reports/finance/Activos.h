/*
 * Declares a window whose grid of assets is read again after an accepted add or change and after
 * each confirmed deletion.
 */
#pragma once

#include <QWidget>

#include "ui_Activos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Catálogo de Activos": the fixed assets.
class TFrmActivos : public QWidget, public Ui::TFrmActivos {
    Q_OBJECT
public:
    explicit TFrmActivos(core::AppContext& ctx);

    void refresh();
    void Anadir();
    void Modificar();
    void Borrar();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

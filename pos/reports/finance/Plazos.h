#pragma once

#include <QWidget>

#include "ui_Plazos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

class TableEditor;

// "Catálogo de Plazos": the instalment plans of credit sales, typed in the grid.
class TFrmPlazos : public QWidget, public Ui::TFrmPlazos {
    Q_OBJECT
public:
    explicit TFrmPlazos(core::AppContext& ctx);

    TableEditor* Qplazos;

private:
    void borrar();

    core::AppContext& ctx_;
};

}  // namespace morva::reports

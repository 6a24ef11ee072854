#pragma once

#include <QWidget>

#include "ui_CategoriasFinanzas.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

class TableEditor;

// "Categorias Finanzas": the finance categories, typed in the grid.
class TFrmCategoriasFinanzas : public QWidget, public Ui::TFrmCategoriasFinanzas {
    Q_OBJECT
public:
    explicit TFrmCategoriasFinanzas(core::AppContext& ctx);

    TableEditor* QCategorias;

private:
    void borrar();

    core::AppContext& ctx_;
};

}  // namespace morva::reports

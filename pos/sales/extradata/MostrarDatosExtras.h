#pragma once

#include <QDialog>

#include "ui_MostrarDatosExtras.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Mostrar Datos Extras": the extra data stored with a note, item by item.
class TFrmMostrarDatosExtras : public QDialog, public Ui::TFrmMostrarDatosExtras {
    Q_OBJECT
public:
    explicit TFrmMostrarDatosExtras(core::AppContext& ctx);

    // Fills the grid for note `nota` and shows it modally; the first row
    // stored for the note gives the values.
    void showFor(int nota);
    void fill(int nota);

private:
    core::AppContext& ctx_;
};

}  // namespace morva::sales

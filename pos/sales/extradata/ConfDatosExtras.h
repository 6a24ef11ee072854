#pragma once

#include <QDialog>
#include <QList>

#include "ui_ConfDatosExtras.h"

class QLabel;
class QLineEdit;

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Configuración Datos Extras": how many extra-data items a sale asks for,
// their labels, and whether every sale asks.
class TFrmConfDatosExtras : public QDialog, public Ui::TFrmConfDatosExtras {
    Q_OBJECT
public:
    explicit TFrmConfDatosExtras(core::AppContext& ctx);

    // Shows the stored items, modally.
    void showStored();
    // "&Aceptar": stores and closes; a refused store is reported and the dialog stays.
    void aceptar();

    QList<QLineEdit*> campos;  // "Nombre Campo 1" .. "Nombre Campo 25"

private:
    void showCount(int shown);

    core::AppContext& ctx_;
    QList<QLabel*> labels_;
};

}  // namespace morva::sales

#pragma once

#include <QDialog>

#include "ui_AgregarSaldos.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Agregar Saldos": a debt the customer brought from before, as an unpaid
// credit row. Lives for the whole run; the dates stay between uses.
class TFrmAgregarSaldos : public QDialog, public Ui::TFrmAgregarSaldos {
    Q_OBJECT
public:
    explicit TFrmAgregarSaldos(core::AppContext& ctx);

    // Opens for customer `cliente`, modally.
    void showFor(qint64 cliente);
    void guardar();

private:
    core::AppContext& ctx_;
    qint64 cliente_ = 0;
};

}  // namespace morva::sales

#pragma once

#include <QDialog>
#include <QList>

#include "ui_MovPasivos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Movimientos Pasivos": a payment or an increase of a liability, new
// (`tipo` 1) or the one being modified (2).
class TFrmMovPasivos : public QDialog, public Ui::TFrmMovPasivos {
    Q_OBJECT
public:
    explicit TFrmMovPasivos(core::AppContext& ctx);

    int tipo = 1;
    int movimiento = 0;  // the movement modified
    QList<int> indicepasivos;

    // The liabilities by name, none chosen.
    void reloadPasivos();
    void choosePasivo(int id);
    void BtnAceptarClick();

private:
    core::AppContext& ctx_;
};

}  // namespace morva::reports

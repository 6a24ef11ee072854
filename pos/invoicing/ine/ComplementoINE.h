#pragma once

#include <QDialog>

#include "pos/invoicing/ine/IneComplement.h"
#include "ui_ComplementoINE.h"

namespace morva::core {
class AppContext;
}

namespace morva::invoicing {

// "Complemento INE": the INE complement of the next invoice. Lives for the
// whole run; its choices stay until "Limpiar".
class TFrmComplementoINE : public QDialog, public Ui::TFrmComplementoINE {
    Q_OBJECT
public:
    explicit TFrmComplementoINE(core::AppContext& ctx);

    // The complement as chosen; not in use while no process is chosen.
    IneComplement complement() const;
    void Button1Click();  // "Limpiar"
    void CmbPRocesoChange();
    void CmbComiteChange();

private:
    void showNational();
    // A control hidden by a rule loses its value.
    void showOrClear(QWidget* label, QLineEdit* box, bool visible);
    void showOrClear(QWidget* label, QComboBox* list, bool visible);
};

}  // namespace morva::invoicing

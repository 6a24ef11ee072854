#pragma once

#include <QDialog>

#include "ui_Reiniciacion.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Reiniciación de Datos": empties the areas of the logged-in company's
// database whose box is left unticked, after a backup copy of it.
class TFrmReiniciacion : public QDialog, public Ui::TFrmReiniciacion {
    Q_OBJECT
public:
    explicit TFrmReiniciacion(core::AppContext& ctx);

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QCheckBox*> areaBoxes() const;
    void boxClicked(QCheckBox* box);
    void ChkSelectallClick();

    core::AppContext& ctx_;
};

}  // namespace morva::reports

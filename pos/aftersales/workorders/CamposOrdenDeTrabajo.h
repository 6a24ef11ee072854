#pragma once

#include <QDialog>

#include "pos/aftersales/workorders/WorkOrderStore.h"
#include "ui_CamposOrdenDeTrabajo.h"

class QLineEdit;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Campos Orden de Trabajo": the captions of the order's data fields and
// how many of them the order window shows.
class TFrmCamposOrdenDeTrabajo : public QDialog, public Ui::TFrmCamposOrdenDeTrabajo {
    Q_OBJECT
public:
    explicit TFrmCamposOrdenDeTrabajo(core::AppContext& ctx, QWidget* parent = nullptr);

    void BitBtn1Click();  // "Guardar"
    QList<QLineEdit*> boxes;

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::AppContext& ctx_;
    WorkOrderStore store_;
};

}  // namespace morva::aftersales

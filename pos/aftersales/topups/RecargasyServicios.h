#pragma once

#include <QDialog>
#include <QList>

#include "pos/aftersales/topups/TopUpSale.h"
#include "ui_RecargasyServicios.h"

namespace morva::core {
class AppContext;
class SalesScreen;
}  // namespace morva::core

namespace morva::aftersales::topups {

// "Recargas y Servicios": picks a carrier and a product from the local
// catalogue, takes its references (reference 1 typed twice) and adds the
// captured movement as one line of the sales screen `Padre`.
class TFrmRecargasyServicios : public QDialog, public Ui::TFrmRecargasyServicios {
    Q_OBJECT
public:
    explicit TFrmRecargasyServicios(core::AppContext& ctx);

    core::SalesScreen* Padre = nullptr;
    int Nivel = 0;
    QList<int> IndiceCarriers;
    QList<int> IndiceProductos;

    // Double click or Enter on the selected item of the list.
    void activateItem();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCarriers();
    void showProduct(int IdUnico);
    void hideCapture();
    void BtnGuardarClick();
    void resetAfterClose();

    core::AppContext& ctx_;
    TopUpSale sale_;
    TopUpProduct product_;
};

}  // namespace morva::aftersales::topups

#pragma once

#include <QList>
#include <QWidget>

#include "pos/aftersales/wallet/WalletSettings.h"
#include "ui_MonederoElectronico.h"

class QTableWidgetItem;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Administración Monedero Electrónico": the e-wallet switch, the card code
// layout, each family's percentage, the balance held and the reset of every
// wallet. A new child window each time.
class TFrmMonederoElectronico : public QWidget, public Ui::TFrmMonederoElectronico {
    Q_OBJECT
public:
    explicit TFrmMonederoElectronico(core::AppContext& ctx, QWidget* parent = nullptr);

    void ChkActivadoClick();
    void BitBtn1Click();  // "Guardar"
    void BitBtn2Click();  // "Cancelar"
    void BitBtn3Click();  // "RESETEAR TODOS LOS MONEDEROS"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStats();
    void storePercent(QTableWidgetItem* item);

    core::AppContext& ctx_;
    WalletSettings settings_;
    QList<FamilyPercent> families_;
};

}  // namespace morva::aftersales

#pragma once

#include <QGroupBox>

#include "pos/sales/save/TenderPanel.h"
#include "pos/sales/screen/PaymentFlow.h"
#include "ui_PaymentPanel.h"

namespace morva::core {
class AppContext;
}
namespace morva::db {
class Database;
}

namespace morva::sales {

class PermissionCheck;
class SaleCart;
class TFrmCalculadora;

// The payment panel of the sales screen ("Cobro"), laid out in
// PaymentPanel.ui over the screen it belongs to. Its rules are PaymentFlow's;
// what it opens and the save go through its signals to the screen.
class PaymentPanel : public QGroupBox, public Ui::PaymentPanel {
    Q_OBJECT
public:
    PaymentPanel(core::AppContext& ctx, PermissionCheck& permissions, const SaleCart& cart, QWidget* parent);

    PaymentFlow& flow() { return flow_; }
    // Shown for a cash payment of the cart, every amount at 0.
    void openForSale();
    // Shown for a remission or for cancelling: no amount may be typed.
    void openForRemission();
    // "Ca&ncelar": hidden, every box usable again.
    void closePanel();
    // "Aceptar": the checks; true when the sale may be saved. A short tender
    // saved without credit is paid in full in cash first.
    bool accept();
    // Enter in an amount box.
    void amountEnter();
    // "Crédito (F5)" ticked or unticked, or a customer chosen meanwhile.
    void creditoClick(bool ticked);
    // Back to its state for a new sale.
    void reset(bool keepSeller);
    // The marketing media, bank accounts, plans and sellers.
    void fillLists(db::Database& db);
    void applyPermissions(PermissionCheck& permissions);

    // The five amount boxes and their radios; an empty box counts as 0.
    Tender readTender() const;
    // Every amount box, in the order cash, dollars, card, cheque, e-wallet.
    QList<QLineEdit*> amountBoxes() const;
    // Everything but the amounts, for the save.
    PanelChoices choices() const;

    TFrmCalculadora* calculadora;

signals:
    void customerWanted();
    void sellerSearchWanted();
    void screenWanted(const QString& screen, const QString& caption);
    void remissionWanted();  // "Remisión (F9)"
    void layawayWanted();    // "Apartado (F10)"
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void showCash();
    void tenderChanged();
    // A short tender without credit: the cash box gets what makes up the total.
    void payRestInCash();
    void applyChange(const ChangeView& view);
    void writeTender(const Tender& tender);
    void showChange(const ChangeView& view);
    void setChecked(QCheckBox* box, bool ticked);

    core::AppContext& ctx_;
    const SaleCart& cart_;
    PaymentFlow flow_;
    bool correcting_ = false;  // the panel is setting a switch back itself
};

}  // namespace morva::sales

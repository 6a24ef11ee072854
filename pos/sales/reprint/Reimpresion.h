#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "pos/core/Pick.h"
#include "ui_Reimpresion.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::sales {

class PaymentMethodChoice;

// "Reimpresión": finds past sale notes, remissions, transfers and cash
// withdrawals and prints them again; on the sales page an authorised user
// reassigns a note's customer, salesperson and payment method. The lists
// come from ReprintLists, the printing from Reprint, the changes from
// NoteReassign.
class TFrmReimpresion : public QDialog, public Ui::TFrmReimpresion, public core::PickCaller {
    Q_OBJECT
public:
    // Prints to `sink`, the one of the sales screen that opened it.
    TFrmReimpresion(core::AppContext& ctx, devices::TicketSink& sink);
    ~TFrmReimpresion() override;

    // The customer search's pick ("Buscar Cliente").
    void takePick(const core::Pick& pick) override;

    void searchNotes();
    void searchRemissions();
    void reprintNote();
    void reprintRemission();
    void reprintTransfer();
    void reprintWithdrawal();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageChanged(int page);
    void showNotes(const QString& nota, const QString& infoExtra, int days);
    void showRemissions(const QString& remision, int days);
    void showTransfers();
    void showWithdrawals();
    void updateReprintButtons();
    void reassignCustomerAndSeller();
    void reassignPaymentMethod();
    void methodBoxToggled();
    int days(QComboBox* box) const;

    core::AppContext& ctx_;
    devices::TicketSink& sink_;
    int clienteId = 0;            // 0 until "Buscar Cliente" picks one
    QList<int> IndiceVendedores;  // list position -> salesperson Id
    std::unique_ptr<PaymentMethodChoice> method_;
};

}  // namespace morva::sales

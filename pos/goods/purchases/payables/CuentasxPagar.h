#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "pos/goods/purchases/payables/Payables.h"
#include "pos/goods/purchases/payables/ui_CuentasxPagar.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Cuentas por Pagar": the unpaid supplier debts of one supplier or of all,
// partial and total payments with their receipt, the statement, and the
// payment cancellation.
class TFrmCuentasxPagar : public QWidget, public Ui::TFrmCuentasxPagar {
    Q_OBJECT
public:
    explicit TFrmCuentasxPagar(core::AppContext& ctx, QWidget* parent = nullptr);

    // The list and the total again, with the same filter.
    void refresh();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSuppliers();
    void applyPermissions();
    void supplierChosen();
    void todosClicked();
    void pagarParcialmente();
    void pagoTotal();
    // `partial`: from "Pagar Parcialmente", whose amount box empties after it.
    void pay(const Payable& row, double amount, bool partial);
    // The message of a payment refused.
    void showRefusal(Payables::PayResult result);
    void estadoDeCuenta();
    std::optional<int> chosenSupplier() const;
    const Payable* selected() const;

    core::AppContext& ctx_;
    Payables payables_;
    QList<Payable> rows_;
    QList<int> indiceproveedores;
};

}  // namespace morva::goods

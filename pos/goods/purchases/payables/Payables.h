#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// A supplier debt (tblctrl_cuentasxpagar) as the list shows it.
struct Payable {
    qint64 id = 0;
    int proveedor = 0;
    QString nombre;  // the supplier's
    QString documento;
    double cantidad = 0;
    QDateTime fecha;
    QDateTime vencimiento;
    double saldo = 0;
    qint64 compra = 0;
};

// A payment (tblCtrl_Kardexcuentasxpagar).
struct PayablePayment {
    qint64 id = 0;
    qint64 cuenta = 0;
    double cantidad = 0;
    QDateTime fecha;
    int proveedor = 0;
    QString proveedorNom;
};

// Accounts payable: the unpaid debts, payments against them and their
// cancellation, each one transaction. A payment lowers the balance only
// while the balance still covers it (`Saldo >= amount` in the update), so
// two stations paying the same balance never take it below zero.
class Payables {
public:
    static inline const QString kReceipt = QStringLiteral("ComprobantePagoCuentasxPagar");
    static inline const QString kStatement = QStringLiteral("EstadoDeCuentaCuentasXPagar");

    enum class PayResult { Paid, OverBalance, NotPositive, Changed };

    explicit Payables(core::AppContext& ctx) : ctx_(ctx) {}

    // Unpaid debts of one supplier, or of all, by due date.
    QList<Payable> unpaid(std::optional<int> proveedor) const;
    // Sum of the balances of every debt of one supplier, or of the whole table.
    double total(std::optional<int> proveedor) const;

    // Paid when `amount` may be paid on `row`: above zero and not above its
    // balance (more digits than a balance holds is above it).
    static PayResult check(const Payable& row, double amount);
    // Pays `amount` of the debt shown as `row`, with its payment row and the
    // payables snapshot, once `check` allows it; the new payment's Id in
    // `pago`. Throws DbError.
    PayResult pay(const Payable& row, double amount, qint64* pago = nullptr);

    QList<PayablePayment> payments() const;
    // Gives the payment back to its debt (unpaid again) and deletes it;
    // false when it no longer exists. Throws DbError.
    bool cancelPayment(qint64 pago);

    report::ReportData receipt(qint64 pago) const;
    // The newest payment's receipt, for the template editor.
    report::ReportData latestReceipt() const;
    report::ReportData statement() const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods

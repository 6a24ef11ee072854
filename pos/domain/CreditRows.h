#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "pos/domain/Statements.h"

namespace morva::domain {

// One instalment a customer owes (a new tbl_app_credito row, unpaid).
struct NewCredit {
    QVariant cliente;
    double Cantidad = 0;
    double saldo = 0;
    qint64 Documento = 0;  // the note, 0 for an opening balance
    QString Fecha;
    QString fechavencimiento;
    QString Status;
    QVariant Usuario;  // null: none
};

// What customers owe (tbl_app_credito) as the modules share it: the sums
// owed, the rows of a note and the instalments a sale or an opening balance
// adds. Payments and returns change the balances themselves.
class CreditRows {
public:
    explicit CreditRows(db::Database& db) : sql_(db, &CreditRows::sql) {}

    // What customer `cliente` owes: the sum of his positive balances.
    double owedBy(int cliente) const;
    // What every customer owes: the sum of the positive balances.
    double owed() const;
    // The sum of every balance, negative ones included.
    double netBalance() const;
    // The due date of the customer's oldest unpaid instalment; null when none.
    QVariant oldestUnpaidDue(int cliente) const;
    // The due date of the note's first instalment (invalid when it has
    // none); nothing when the note has no instalment.
    std::optional<QDateTime> firstDueOfNote(qint64 nota) const;
    int rowsOfNote(qint64 nota) const;

    void add(const NewCredit& row);
    void setCustomerOfNote(qint64 nota, int cliente);
    void removeOfNote(qint64 nota);

    enum class Sql {
        OwedBy,
        Owed,
        NetBalance,
        OldestUnpaidDue,
        FirstDueOfNote,
        RowsOfNote,
        Add,
        SetCustomerOfNote,
        RemoveOfNote,
        Count
    };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    Statements<Sql> sql_;
};

}  // namespace morva::domain

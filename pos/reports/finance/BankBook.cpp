/*
 * Writes, changes and deletes the rows of tbl_app_bancos along with the account balances that
 * depend on them. save and remove each open one transaction, and reverse works inside it to undo
 * the stored amount before the row is changed.
 */
#include "pos/reports/finance/BankBook.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/BalanceSnapshots.h"
#include "pos/domain/BankPostings.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

// Adds the stored amount with its sign turned: a withdrawal kept as -50 puts 50 back on its
// account. Call it only inside a transaction, or the row lock ends before the change is made.
void BankBook::reverse(int id) {
    // Held to the end: the same movement edited or deleted at two stations is reversed once.
    QSqlQuery stored = db_.exec(
        QStringLiteral("SELECT Cuenta, Cantidad FROM tbl_app_bancos WHERE Id = :id") + db_.dialect().forUpdate(),
        {{QStringLiteral("id"), id}});
    if (stored.next()) domain::addToBankBalance(db_, stored.value(0).toInt(), -stored.value(1).toDouble());
}

void BankBook::save(const BankMovement& m) {
    const int tipo = m.retiro ? 1 : 2;
    // The sign goes into the stored amount: 250 withdrawn is kept as tipo 1 and -250.
    const double cantidad = m.retiro ? -r4(m.cantidad) : r4(m.cantidad);
    const QString fecha = db::sqlDateTime(m.fecha);
    db_.transaction([&] {
        if (m.id == 0) {
            domain::postBankMovement(db_, m.cuenta, tipo, cantidad, m.concepto, fecha, ahora_);
            return;
        }
        // Has to come before the UPDATE, because it reads the old account and amount from the row.
        // Moving a -100 from account 3 to account 5 gives 100 back to 3 here and takes 100 from 5
        // below.
        reverse(m.id);
        db_.exec(QStringLiteral("UPDATE tbl_app_bancos SET Cuenta = :cuenta, Tipo = :tipo, Cantidad = :cantidad, "
                                "Concepto = :concepto, Fecha = :fecha WHERE Id = :id"),
                 {{QStringLiteral("cuenta"), m.cuenta},
                  {QStringLiteral("tipo"), tipo},
                  {QStringLiteral("cantidad"), cantidad},
                  {QStringLiteral("concepto"), m.concepto},
                  {QStringLiteral("fecha"), fecha},
                  {QStringLiteral("id"), m.id}});
        domain::addToBankBalance(db_, m.cuenta, cantidad);
        domain::SnapshotBancos(db_, ahora_);
    });
}

void BankBook::remove(int id) {
    db_.transaction([&] {
        reverse(id);
        db_.exec(QStringLiteral("DELETE FROM tbl_app_bancos WHERE Id = :id"), {{QStringLiteral("id"), id}});
        domain::SnapshotBancos(db_, ahora_);
    });
}

}  // namespace morva::reports

/*
 * Records a bank movement and keeps the account's stored balance in step with it. The movement
 * row, the balance update and the snapshot are three separate statements, so they hold together
 * only within the caller's transaction.
 */
#include "pos/domain/BankPostings.h"

#include "pos/domain/BalanceSnapshots.h"
#include "schema/Database.h"

namespace morva::domain {

using Sql = BankPostingStatements::Sql;

QString BankPostingStatements::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::AddToBalance:
        // An account with no balance yet counts as 0; without COALESCE, NULL plus an amount would
        // stay NULL.
        return QStringLiteral(
            "UPDATE tbl_app_cuentasbancos SET saldo = COALESCE(saldo, 0) + :cantidad WHERE Id = :cuenta");
    case Sql::Count:
        break;
    }
    return {};
}

void postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                      const QString& Fecha, const QString& Ahora) {
    db.insert(QStringLiteral("tbl_app_bancos"), {{QStringLiteral("Cuenta"), Cuenta},
                                                 {QStringLiteral("Tipo"), Tipo},
                                                 {QStringLiteral("Cantidad"), Cantidad},
                                                 {QStringLiteral("Concepto"), Concepto},
                                                 {QStringLiteral("Fecha"), Fecha}});
    addToBankBalance(db, Cuenta, Cantidad);
    // Must follow the balance update: with 100 in the account and a movement of -30, the snapshot
    // has to record 70. It copies all accounts, not just this one.
    SnapshotBancos(db, Ahora.isEmpty() ? Fecha : Ahora);
}

void addToBankBalance(db::Database& db, int Cuenta, double Cantidad) {
    Statements<Sql>(db, &BankPostingStatements::sql)
        .exec(Sql::AddToBalance, {{QStringLiteral("cuenta"), Cuenta}, {QStringLiteral("cantidad"), Cantidad}});
}

}  // namespace morva::domain

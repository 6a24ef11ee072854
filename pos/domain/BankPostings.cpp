#include "pos/domain/BankPostings.h"

#include "common/Decimal.h"
#include "pos/domain/BalanceSnapshots.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::domain {

using Sql = BankPostingStatements::Sql;

namespace {

[[noreturn]] void refuseBalance(int Cuenta) {
    throw db::OutOfRange(QStringLiteral("El saldo de la cuenta de banco %1 excedería el máximo que se puede guardar, "
                                        "no se guardó ningún cambio, por favor verifica la cantidad, gracias!")
                             .arg(Cuenta));
}

}  // namespace

QString BankPostingStatements::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::AddToBalance:
        // Only while the balance stays within the limit, so that the refusal
        // comes before the server's own overflow.
        return QStringLiteral(
                   "UPDATE tbl_app_cuentasbancos SET saldo = COALESCE(saldo, 0) + :cantidad "
                   "WHERE Id = :cuenta AND ABS(COALESCE(saldo, 0) + :cantidad2) < %1")
            .arg(QString::fromStdString(plainText(kStoredLimit)));
    case Sql::AccountExists:
        return QStringLiteral("SELECT Id FROM tbl_app_cuentasbancos WHERE Id = :cuenta");
    case Sql::Count:
        break;
    }
    return {};
}

void postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                      const QString& Fecha, const QString& Ahora) {
    if (!storable(Cantidad, Sign::Any)) refuseBalance(Cuenta);
    db.insert(QStringLiteral("tbl_app_bancos"), {{QStringLiteral("Cuenta"), Cuenta},
                                                 {QStringLiteral("Tipo"), Tipo},
                                                 {QStringLiteral("Cantidad"), Cantidad},
                                                 {QStringLiteral("Concepto"), Concepto},
                                                 {QStringLiteral("Fecha"), Fecha}});
    addToBankBalance(db, Cuenta, Cantidad);
    SnapshotBancos(db, Ahora.isEmpty() ? Fecha : Ahora);
}

void addToBankBalance(db::Database& db, int Cuenta, double Cantidad) {
    if (!storable(Cantidad, Sign::Any)) refuseBalance(Cuenta);
    const Statements<Sql> sql(db, &BankPostingStatements::sql);
    const QSqlQuery added = sql.exec(Sql::AddToBalance, {{QStringLiteral("cuenta"), Cuenta},
                                                         {QStringLiteral("cantidad"), Cantidad},
                                                         {QStringLiteral("cantidad2"), Cantidad}});
    if (added.numRowsAffected() == 0 && !sql.scalar(Sql::AccountExists, {{QStringLiteral("cuenta"), Cuenta}}).isNull())
        refuseBalance(Cuenta);
}

}  // namespace morva::domain

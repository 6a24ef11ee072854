#pragma once

#include <QString>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The statements of the functions below, each written once (the movement's
// row is inserted by its columns).
class BankPostingStatements {
public:
    enum class Sql { AddToBalance, Count };
    static QString sql(Sql which, const db::Dialect& dialect);
};

// Inside the caller's transaction: a bank movement (`Tipo` 1 withdrawal,
// 2 deposit; `Cantidad` signed), the account's balance and SnapshotBancos
// taken at `Ahora` (the movement's `Fecha` when empty).
void postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                      const QString& Fecha, const QString& Ahora = {});
// Adds the signed `Cantidad` to the account's balance.
void addToBankBalance(db::Database& db, int Cuenta, double Cantidad);

}  // namespace morva::domain

#pragma once

#include <QString>

namespace morva::db {
class Database;
}

namespace morva::domain {

// Inside the caller's transaction: a bank movement (`Tipo` 1 withdrawal,
// 2 deposit; `Cantidad` signed), the account's balance and SnapshotBancos
// taken at `Ahora` (the movement's `Fecha` when empty). An amount or a
// balance past the limit of stored figures throws db::OutOfRange.
void postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                      const QString& Fecha, const QString& Ahora = {});
// Adds the signed `Cantidad` to the account's balance; a balance the change
// would take past the limit of stored figures throws db::OutOfRange and
// stays as it was.
void addToBankBalance(db::Database& db, int Cuenta, double Cantidad);

}  // namespace morva::domain

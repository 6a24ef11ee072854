#pragma once

#include <QString>

#include "schema/Database.h"

namespace morva::db {

// Takes the next number of a counter column of tbl_app_consecutivos ("Notas",
// "Remisiones", "Productos", ...): reads N, stores N+1 and returns N, as one
// atomic statement, so two workstations never get the same number. Runs inside
// the caller's transaction when there is one.
qint64 takeNext(Database& db, const QString& counter);

// takeNext() of one counter with its statement prepared once, for a caller
// that takes many numbers on one connection.
class NextNumber {
public:
    NextNumber(Database& db, const QString& counter);
    qint64 take();

private:
    Database& db_;
    Database::Prepared statement_;
};

// Raises a "last number used" counter (FacturaConsecutivo, Vales, Factureya)
// by one and returns the new value.
qint64 raiseAndTake(Database& db, const QString& counter);

}  // namespace morva::db

#pragma once

#include "schema/DbError.h"

namespace morva::db {

// A figure no column holds (more than 15 whole digits, or not a number),
// found before it is written: a refusal rather than a fault, whose Spanish
// message names the figure. It rolls a transaction back like any failed
// statement, and whoever shows a failed write shows it.
class OutOfRange : public DbError {
public:
    explicit OutOfRange(const QString& message) : DbError(message) {}
};

// Ours: a figure bound to a write that no column holds, caught by the database
// layer when no service refused it first.
inline const QString kBoundOutOfRange = QStringLiteral(
    "Una cantidad o un importe no es un número válido o excede el máximo que se puede guardar, la operación no se "
    "realizó, por favor verifícalo, gracias!");
// Ours: the server found a figure it computed past what its column holds.
inline const QString kComputedOutOfRange = QStringLiteral(
    "Una cifra calculada excede el máximo que se puede guardar, la operación no se realizó, por favor verifica las "
    "cantidades e importes, gracias!");

}  // namespace morva::db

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

}  // namespace morva::db

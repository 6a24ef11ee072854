#pragma once

#include <QString>

#include "schema/Database.h"

namespace morva::aftersales::test {

// From now on every insert into `table` fails with "sin <table>"; with
// `whenName`, only the rows whose Nombre is that text.
void failInserts(db::Database& db, const QString& table, const QString& whenName = QString());

}  // namespace morva::aftersales::test

#pragma once

#include <QString>

#include "schema/Database.h"

namespace morva::aftersales::test {

// From now on every insert into `table` fails with "sin <table>"; with
// `whenName`, only the rows whose Nombre is that text.
void failInserts(db::Database& db, const QString& table, const QString& whenName = QString());
// The same for the rows that meet `condition` on NEW ("NEW.Cantidad = 20").
void failInsertsWhen(db::Database& db, const QString& table, const QString& condition);

}  // namespace morva::aftersales::test

#pragma once

#include <QString>

namespace morva::db {
class Database;
}

namespace morva::aftersales::test {

// From now on every insert into `table` fails with "sin <table>".
void failInserts(db::Database& db, const QString& table);

}  // namespace morva::aftersales::test

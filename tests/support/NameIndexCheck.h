#pragma once

#include <QStringList>

namespace morva::db {
class Database;
}

namespace morva::test {

// The product-name index is in step with the names: each of `words` finds
// through it exactly the products that a plain LIKE over every name finds,
// and on SQLite the trigram table matches the names row by row.
void expectNameIndexInStep(db::Database& db, const QStringList& words);

}  // namespace morva::test

#pragma once

#include <QStringList>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::core {

class MessageService;

// Columns a company takes from the main company's products and customers;
// its other columns keep their own values.
const QStringList& syncedProductColumns();
const QStringList& syncedCustomerColumns();

// Called as rows are written: rows done, rows of the current table.
using SyncProgress = std::function<void(int done, int total)>;

// Copies every product, then every customer, of `main` into `company`: a row
// with the same Id is updated, a missing one added; rows only the company has
// stay. Each table is one transaction on `company`; a row that cannot be
// written is skipped and reported once the table is done. Throws db::DbError
// when a table cannot be read or written at all (that table is then left as
// it was).
void sincronizar(db::Database& main, db::Database& company, MessageService& messages,
                 const SyncProgress& progress = {});

}  // namespace morva::core

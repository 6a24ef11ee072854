#pragma once

#include <QtGlobal>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// A product's whole stock, as the re-entry and delivery rows record it: its
// general stock plus its stock in every warehouse.
double totalStock(db::Database& db, qint64 producto);

}  // namespace morva::aftersales

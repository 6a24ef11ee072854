#pragma once

#include "pos/goods/stock/MoveStamp.h"
#include "pos/goods/stock/QuickProductModel.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// Stores an edited row of the quick grid as one transaction: the product's
// columns; a changed stock moved by its difference and logged as a "Módulo
// de Ajustes" adjustment; each changed price, then the cost, logged in the
// price history with the module "Ajustes". Throws DbError.
void storeQuickRow(db::Database& db, const QuickRow& before, const QuickRow& after, const MoveStamp& stamp);

}  // namespace morva::goods

#pragma once

#include <QStringList>

#include "pos/sales/save/SaleExtraData.h"

namespace morva::db {
class Database;
}

namespace morva::sales {

// Writes the extra-data items into the first settings row (made when there
// is none).
void storeExtraDataSettings(db::Database& db, const ExtraDataSettings& settings);

// The 25 values of the first row stored for note `nota`; empty when the note
// has none.
QStringList firstExtraDataValues(db::Database& db, int nota);

}  // namespace morva::sales

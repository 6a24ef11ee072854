#pragma once

#include <optional>

#include "pos/domain/StockChange.h"
#include "pos/domain/WebActionQueue.h"
#include "pos/sales/save/LineProduct.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/RowsInsert.h"

namespace morva::sales {

// The statements of a sale save, prepared once for every sale saved on a
// connection: a server then hears each of them in one round trip.
struct SaleStatements {
    explicit SaleStatements(db::Database& db);

    db::Database::Prepared runningCash;  // :Usuario, :CantidadAcumulada
    LineProducts products;
    // The sale's rules: active products only, a kit's components from the
    // warehouse of the sale, figures to 4 decimals.
    domain::StockChange stock;
    db::Database::Prepared walletBalance;  // :id, :cantidad; returns the new balance
    db::NextNumber notes;                  // the "Notas" counter, taken with the note's rows
    db::RowsInsert walletMovements;
    domain::WebActionQueue webQueue;
};

}  // namespace morva::sales

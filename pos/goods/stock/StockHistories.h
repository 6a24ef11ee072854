#pragma once

#include <QSqlQuery>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// What a stock history window lists: its documents, newest first, and the
// lines of one document.
struct StockHistory {
    std::function<QSqlQuery()> documents;
    std::function<QSqlQuery(qint64 saldo)> linesOf;
};

// Transfers between warehouses: Id, origin, destination, date; lines:
// quantity, product, code.
StockHistory warehouseTransfers(db::Database& db);
// Transfers to other branches: Id, date, total; lines: code, name, quantity,
// price, subtotal, barcode, supplier code.
StockHistory branchTransfers(db::Database& db);
// Stock counts: Id, date, total; lines: code, barcode, supplier code, name,
// quantity counted, stock, difference, cost, total.
StockHistory stockCounts(db::Database& db);

}  // namespace morva::goods

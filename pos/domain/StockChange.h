#pragma once

#include <QtGlobal>
#include <optional>

#include "pos/domain/Statements.h"

namespace morva::domain {

// Which rows a stock change moves; every caller names it.
enum class StockRows {
    // As a sale moves goods: a kit moves its components and a service
    // nothing.
    AsSold,
    // The product's own row, whatever its kind: the stock screens and the
    // purchases count a kit's or a service's own stock.
    OwnRow,
};

// How one caller's stock changes count.
struct StockRules {
    // Inactive products count as not found: their general stock stays (a
    // warehouse row still changes) and an inactive kit is not broken down.
    bool activeOnly = false;
    // A kit changed in a warehouse takes its components from that
    // warehouse; otherwise a kit changes its components' general stock.
    bool kitFromWarehouse = false;
    // Stored figures rounded to 4 decimals.
    bool round4 = false;
};

// A product as the stock change sees it.
struct StockItem {
    bool inCatalogue = false;  // a tbl_app_productos row exists
    bool found = false;        // and it counts under the rules
    int kind = 0;              // TipoProducto when found
};

struct StockChangeResult {
    qint64 shown = 0;  // whose stock the caller shows: the product, or a kit's component changed last
    bool kit = false;
    std::optional<double> generalStock;  // the product's general stock after a change of it
    bool moved = false;                  // some stock row changed
};

// ModExistencias, the one stock change of the program: adds `Cantidad` to a
// product's general stock or to its row in warehouse `Almacen` (> 0; created
// when missing); as sold, a kit changes each of its components instead and a
// service nothing. A code without a catalogue product (the generic 0, a
// top-up -1) changes nothing. Figures change in place (`Existencia + ?`).
// Runs on the caller's connection and transaction; a database failure is
// thrown.
class StockChange {
public:
    StockChange(db::Database& db, StockRows rows, StockRules rules);

    StockItem lookup(qint64 Producto);
    StockChangeResult ModExistencias(qint64 Producto, int Almacen, double Cantidad);
    // For a caller that has just read the product under the same rules.
    StockChangeResult ModExistencias(const StockItem& item, qint64 Producto, int Almacen, double Cantidad);

    // The Rounded statements keep 4 decimals (StockRules::round4).
    enum class Sql { Lookup, Components, AddGeneral, AddGeneralRounded, AddWarehouse, AddWarehouseRounded, Count };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    double addGeneral(qint64 producto, double cantidad);
    void addWarehouse(qint64 producto, int almacen, double cantidad);
    bool counts(qint64 producto);

    StockRows rows_;
    StockRules rules_;
    Statements<Sql> sql_;
};

}  // namespace morva::domain

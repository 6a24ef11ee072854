#pragma once

#include <memory>

#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "schema/Database.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// The stock of many products on one connection, its statements prepared
// once (a count of thousands of lines). Stock changes go to the program's
// one stock routine.
class StockLedger {
public:
    explicit StockLedger(db::Database& db);
    ~StockLedger();

    double stock(int producto, int almacen);
    // The stock with its row held to the end of the caller's transaction, so
    // that what it is checked against stays until the caller takes from it.
    double heldStock(int producto, int almacen);
    // The product's stock in the main store plus every warehouse (ExAct).
    double totalStock(int producto);
    // Adds a signed quantity. Inside the caller's transaction a failure is
    // thrown for the caller to roll back.
    void add(int producto, int almacen, double cantidad);

private:
    db::Database& db_;
    domain::StockChange change_;
    domain::ProductRows products_;
    std::unique_ptr<db::Database::Prepared> warehouse_;
};

// Where a product's stock is kept: the main store (warehouse 0, the product's
// own Existencia) or one warehouse row, a missing row meaning 0. Every stock
// change of this module goes through here, to the program's one stock
// routine, and moves the product's own row whatever its kind.
class StockPlace {
public:
    StockPlace(core::AppContext& ctx, int producto, int almacen);
    // On a connection of its own (work off the user-interface thread).
    StockPlace(db::Database& db, int producto, int almacen) : db_(db), producto_(producto), almacen_(almacen) {}

    double stock() const { return StockLedger(db_).stock(producto_, almacen_); }
    double heldStock() const { return StockLedger(db_).heldStock(producto_, almacen_); }
    // The product's stock in the main store plus every warehouse (ExAct).
    double totalStock() const { return StockLedger(db_).totalStock(producto_); }
    // Adds a signed quantity. Inside the caller's transaction a failure is
    // thrown for the caller to roll back.
    void add(double cantidad) { StockLedger(db_).add(producto_, almacen_, cantidad); }

private:
    db::Database& db_;
    int producto_;
    int almacen_;
};

// True when the warehouse holds a positive quantity of some product.
bool warehouseHasStock(db::Database& db, qint64 almacen);

}  // namespace morva::goods

#pragma once

namespace morva::core {
class AppContext;
}
namespace morva::db {
class Database;
}

namespace morva::goods {

// Where a product's stock is kept: the main store (warehouse 0, the product's
// own Existencia) or one warehouse row, a missing row meaning 0. Every stock
// change of this module goes through here, to the program's one stock routine.
class StockPlace {
public:
    StockPlace(core::AppContext& ctx, int producto, int almacen);
    // On a connection of its own (work off the user-interface thread).
    StockPlace(db::Database& db, int producto, int almacen) : db_(db), producto_(producto), almacen_(almacen) {}

    double stock() const;
    // The product's stock in the main store plus every warehouse (ExAct).
    double totalStock() const;
    // Adds a signed quantity. Inside the caller's transaction a failure is
    // thrown for the caller to roll back.
    void add(double cantidad);

private:
    db::Database& db_;
    int producto_;
    int almacen_;
};

}  // namespace morva::goods

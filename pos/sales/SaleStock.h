#pragma once

#include <QtGlobal>

namespace morva::db {
class Database;
}

namespace morva::sales {

// The sales screen's stock change of one line. Runs inside the sale's
// transaction; every figure changes in place (`Existencia + ?`) and is stored
// rounded to 4 decimals. Only active products are found: an inactive or
// missing product changes nothing but a warehouse row.
class SaleStock {
public:
    explicit SaleStock(db::Database& db) : db_(db) {}

    // ModExistencias: adds `Cantidad` to the general stock, to the stock in
    // warehouse `Almacen` (> 0), or for a kit to that of each component. A
    // service holds no stock. Returns the product whose stock the line shows
    // afterwards: the product, or for a kit the component changed last.
    qint64 ModExistencias(qint64 Producto, int Almacen, double Cantidad);

    // The total stock of a product after the change: its general stock (0
    // when not active) plus its stock in every warehouse.
    double exAct(qint64 producto);

private:
    void addGeneral(qint64 producto, double cantidad);
    void addWarehouse(qint64 producto, int almacen, double cantidad);
    bool isActive(qint64 producto);

    db::Database& db_;
};

}  // namespace morva::sales

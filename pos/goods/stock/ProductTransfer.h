#pragma once

#include <QString>
#include <optional>

#include "pos/goods/stock/MoveStamp.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// One side of a transfer between products: the product and its quantity.
struct TransferSide {
    std::optional<qint64> producto;
    std::optional<double> cantidad;  // nullopt when the box does not hold a number above zero
};

// "Traspaso entre Productos": a quantity leaves one product's main-store stock
// and another quantity enters another product's, each logged as a
// "Traspasos entre productos" adjustment with the main-store stock after it.
class ProductTransfer {
public:
    explicit ProductTransfer(db::Database& db) : db_(db) {}

    // Id, barcode or supplier code; extra barcodes are not looked at.
    std::optional<qint64> resolve(const QString& code) const;
    // Both sides must be complete (checked before anything is written); both
    // moves are one transaction. Throws DbError.
    void perform(const TransferSide& origen, const TransferSide& destino, const MoveStamp& stamp);

private:
    void move(qint64 producto, double cantidad, const MoveStamp& stamp);

    db::Database& db_;
};

}  // namespace morva::goods

/*
 * Adds a product's general stock to the sum of its warehouse rows in one query.
 */
#include "pos/aftersales/StockTotal.h"

#include "schema/Database.h"

namespace morva::aftersales {

// COALESCE covers a product without warehouse rows: 5 in general stock gives 5, not null.
double totalStock(db::Database& db, qint64 producto) {
    return db
        .scalar(QStringLiteral("SELECT P.Existencia + COALESCE((SELECT SUM(E.Existencia) FROM tbl_app_existencias E "
                               "WHERE E.Producto = P.Id), 0) FROM tbl_app_productos P WHERE P.Id = :id"),
                {{QStringLiteral("id"), producto}})
        .toDouble();
}

}  // namespace morva::aftersales

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::goods {

// One change of a product's cost (tbl_app_HistorialCostos).
struct CostChange {
    QString Compra;  // the purchase that brought it
    double Costo = 0;
    QDateTime Fecha;
    QString Proveedor;  // the supplier's name
};

// The product's cost changes, newest first.
QList<CostChange> costHistory(db::Database& db, qint64 producto);

}  // namespace morva::goods

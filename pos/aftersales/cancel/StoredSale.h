#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// A stored sale header as cancellations and returns read it.
struct StoredSale {
    QString Factura;  // "0" while not invoiced
    int Almacen = 0;
    bool Credito = false;
};

// A stored sale line with what cancellations and returns need.
struct StoredSaleLine {
    qint64 Id = 0;
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    double Precio = 0;
    double Monedero = 0;
    qint64 MonederoId = 0;
    qint64 Movimiento = 0;
    double PendientesEntrega = 0;
};

std::optional<StoredSale> storedSale(db::Database& db, qint64 venta);
QList<StoredSaleLine> storedSaleLines(db::Database& db, qint64 venta);

}  // namespace morva::aftersales

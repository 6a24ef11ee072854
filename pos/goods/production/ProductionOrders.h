#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// Tbl_App_SaldosOrdenesDeProduccion.
struct ProductionOrder {
    qint64 id = 0;
    QDateTime fechaInicio, fechaFinal, fechaRecibido;
    QString lote, quienFabrico, noCajaFabrico, quienLibero, noCajaLibero, quienRecibio;
    QString especificacionesResguardo, datosExtras;
    bool liberado = false;
};

// tbl_app_kardexordenesdeproduccion.
struct ProductionLine {
    qint64 id = 0;
    qint64 producto = 0;
    QString nomProducto;
    double cantidad = 0, conforme = 0, inconforme = 0, entregados = 0;
};

// Production orders: numbers, lines, the header, the materials they need and
// the release of the delivered goods into stock.
class ProductionOrders {
public:
    static inline const QString kCounter = QStringLiteral("OrdenesProduccion");

    explicit ProductionOrders(db::Database& db) : db_(db) {}

    // Takes the next order number, so no other station is given it.
    qint64 takeNumber();
    // A line for the product (quantity 1, the rest 0); false when it does not exist.
    bool addLine(qint64 order, qint64 product);
    void removeLine(qint64 line);
    QList<ProductionLine> lines(qint64 order) const;
    // Inserts the header of a new order or updates a stored one (its
    // `Liberado` is kept); one transaction.
    void save(const ProductionOrder& order, bool isNew);
    std::optional<ProductionOrder> load(qint64 id) const;
    // The lines of a new order that was never saved.
    void abandon(qint64 order);
    // Lines and header; the stock a release added stays.
    void remove(qint64 order);
    // Raises each product's stock by its lines' delivered units and marks the
    // order released, in one transaction; false (nothing changed) when it was
    // released already or does not exist.
    bool release(qint64 order);
    // The orders newest first: Id, Lote, FechaInicio, QuienFabrico.
    QSqlQuery list() const;

    // The datasets of the printed order: DSSaldosOrdenes, DsProductosOrdenes
    // and DSMateriales (Material, NomMaterial, totalnecesitado).
    report::ReportData printData(qint64 order) const;

private:
    db::Database& db_;
};

}  // namespace morva::goods

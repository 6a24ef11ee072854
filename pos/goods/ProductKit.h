#pragma once

#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::goods {

// Product kinds (TipoProducto).
enum ProductKind { Unitario = 1, Fraccional = 2, Compuesto = 3, Insumo = 4, Servicio = 5 };

struct ComponentRow {
    qint64 rowId = 0;
    qint64 componente = 0;
    QString nombre;
    double cantidad = 0;
};

struct SubProductRule {
    qint64 rowId = 0;
    qint64 familia = 0;
    QString nombreFamilia;
    qint64 minima = 0;
    qint64 maxima = 0;
};

// The component list of a kit and the sub-product rules of a product. Adding
// or removing a component stores the kit's cost again: the sum of each
// component's quantity times its current cost.
class ProductKit {
public:
    ProductKit(db::Database& db, qint64 producto) : db_(db), producto_(producto) {}

    QList<ComponentRow> components() const;  // newest first
    void addComponent(qint64 componente, double cantidad);
    void removeComponent(qint64 rowId);
    // An in-place edit of a quantity; the cost is left as it was.
    void setComponentQuantity(qint64 rowId, double cantidad);

    QList<SubProductRule> subProducts() const;  // newest first
    void addSubProduct(qint64 familia, qint64 minima, qint64 maxima);
    void removeSubProduct(qint64 rowId);
    void setSubProductBounds(qint64 rowId, qint64 minima, qint64 maxima);

private:
    void rollUpCost();

    db::Database& db_;
    qint64 producto_;
};

}  // namespace morva::goods

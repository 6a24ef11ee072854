/*
 * Reads and edits two lists that belong to one product: the components of a kit and the rules for
 * sub-product families. Changes to the component list run in a transaction with rollUpCost(), so
 * the list and the kit's stored cost change together or not at all. Sub-product rules do not
 * affect the cost and are written by single statements.
 */
#include "pos/goods/ProductKit.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/ProductRows.h"
#include "schema/Database.h"

namespace morva::goods {

QList<ComponentRow> ProductKit::components() const {
    // The left join keeps a component whose product row is gone; its name then comes back empty.
    // The columns are read by position, in the order of ComponentRow's fields.
    QSqlQuery q = db_.exec(QStringLiteral("select a.Id, a.Componente, b.Nombre, a.Cantidad from tbl_app_componentes a "
                                          "left join tbl_app_productos b on a.Componente = b.Id "
                                          "where a.Producto = :producto order by a.Id desc"),
                           {{QStringLiteral("producto"), producto_}});
    QList<ComponentRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble()});
    return rows;
}

void ProductKit::addComponent(qint64 componente, double cantidad) {
    db_.transaction([&] {
        db_.insert(QStringLiteral("tbl_app_componentes"), {{QStringLiteral("Producto"), producto_},
                                                           {QStringLiteral("Componente"), componente},
                                                           {QStringLiteral("Cantidad"), cantidad}});
        // Runs after the insert, because the sum is read back from the table and has to include
        // the new row.
        rollUpCost();
    });
}

// rowId is the Id of the list row, as components() returns it, not the Id of the component
// product.
void ProductKit::removeComponent(qint64 rowId) {
    db_.transaction([&] {
        db_.exec(QStringLiteral("delete from tbl_app_componentes where Id = :id"), {{QStringLiteral("id"), rowId}});
        rollUpCost();
    });
}

// The new quantity enters the kit's cost at the next add or remove, which sums all rows again.
void ProductKit::setComponentQuantity(qint64 rowId, double cantidad) {
    db_.exec(QStringLiteral("update tbl_app_componentes set Cantidad = :cantidad where Id = :id"),
             {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("id"), rowId}});
}

void ProductKit::rollUpCost() {
    // The kit held to the end: two stations changing its components take
    // turns, and each sums the other's change.
    domain::ProductRows products(db_);
    // Has to come before the sum is read: with the hold taken later, two stations could each total
    // the list without the other's change. It relies on the transaction opened by the caller.
    products.hold(producto_);
    QSqlQuery q = db_.exec(
        QStringLiteral("select a.Cantidad, b.Costo from tbl_app_componentes a "
                       "left join tbl_app_productos b on a.Componente = b.Id where a.Producto = :producto"),
        {{QStringLiteral("producto"), producto_}});
    // Two units at 10 plus half a unit at 4 store a cost of 22. A missing cost counts as 0, and a
    // kit left without components gets cost 0. Only this kit is updated, not other kits that
    // contain it.
    double costo = 0;
    while (q.next()) costo += q.value(0).toDouble() * q.value(1).toDouble();
    products.setCost(producto_, r4(costo));
}

QList<SubProductRule> ProductKit::subProducts() const {
    // The left join keeps a rule whose family no longer exists, with an empty family name.
    QSqlQuery q = db_.exec(
        QStringLiteral("select a.Id, a.FamiliaSubProductos, b.Nombre, a.CantidadMinima, a.CantidadMaxima "
                       "from tbl_app_subproductos a left join Tbl_App_Familias b "
                       "on a.FamiliaSubProductos = b.Id where a.Producto = :producto order by a.Id desc"),
        {{QStringLiteral("producto"), producto_}});
    QList<SubProductRule> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toLongLong(),
                     q.value(4).toLongLong()});
    return rows;
}

void ProductKit::addSubProduct(qint64 familia, qint64 minima, qint64 maxima) {
    db_.insert(QStringLiteral("tbl_app_subproductos"), {{QStringLiteral("Producto"), producto_},
                                                        {QStringLiteral("FamiliaSubProductos"), familia},
                                                        {QStringLiteral("CantidadMinima"), minima},
                                                        {QStringLiteral("CantidadMaxima"), maxima}});
}

void ProductKit::removeSubProduct(qint64 rowId) {
    db_.exec(QStringLiteral("delete from tbl_app_subproductos where Id = :id"), {{QStringLiteral("id"), rowId}});
}

// Both bounds are written together, so a caller changing one has to pass the current value of the
// other.
void ProductKit::setSubProductBounds(qint64 rowId, qint64 minima, qint64 maxima) {
    db_.exec(QStringLiteral("update tbl_app_subproductos set CantidadMinima = :minima, CantidadMaxima = :maxima "
                            "where Id = :id"),
             {{QStringLiteral("minima"), minima}, {QStringLiteral("maxima"), maxima}, {QStringLiteral("id"), rowId}});
}

}  // namespace morva::goods

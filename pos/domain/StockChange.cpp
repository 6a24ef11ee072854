/*
 * Adds a signed amount to stock rows and tells the caller what moved. ModExistencias reads the
 * product unless the caller already has, checks the amount, then runs change() in a transaction.
 * change() chooses between the general figure, a warehouse row and a kit's components, and each
 * write returns its new figure for changedStock() to check. That check comes after the write, so
 * it relies on the exception undoing the transaction, along with the components changed before it.
 */
#include "pos/domain/StockChange.h"

#include <QList>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/ProductKinds.h"
#include "schema/OutOfRange.h"
#include "schema/RowUpsert.h"

namespace morva::domain {

StockOutOfRange::StockOutOfRange(qint64 producto)
    : db::OutOfRange(QStringLiteral("La existencia del producto %1 excedería el máximo que se puede guardar, no se "
                                    "guardó ningún cambio, por favor verifica la cantidad, gracias!")
                         .arg(producto)),
      producto_(producto) {}

StockChange::StockChange(db::Database& db, StockRows rows, StockRules rules)
    : db_(db), rows_(rows), rules_(rules), sql_(db, &StockChange::sql) {}

QString StockChange::sql(Sql which, const db::Dialect& dialect) {
    const auto addGeneral = [](const QString& sum) {
        return QStringLiteral("UPDATE tbl_app_productos SET Existencia = %1 WHERE Id = :id RETURNING Existencia")
            .arg(sum);
    };
    // One statement under the product-and-warehouse key: two workstations
    // never make two rows for one place.
    const auto addWarehouse = [&](std::optional<int> decimals) {
        return db::addToRowStatement(dialect, QStringLiteral("tbl_app_existencias"),
                                     {QStringLiteral("Producto"), QStringLiteral("Almacen")},
                                     {QStringLiteral("Existencia")}, decimals) +
               QStringLiteral(" RETURNING Existencia");
    };
    // A null Existencia counts as 0, so adding 5 to it stores 5 instead of leaving it null.
    const QString general = QStringLiteral("COALESCE(Existencia, 0) + :cantidad");
    switch (which) {
    case Sql::Lookup:
        return QStringLiteral("SELECT TipoProducto, Inactivo FROM tbl_app_productos WHERE Id = :id");
    case Sql::Components:
        return QStringLiteral(
            "SELECT Componente, Cantidad FROM tbl_app_componentes WHERE Producto = :id ORDER BY Id DESC");
    case Sql::AddGeneral:
        return addGeneral(general);
    case Sql::AddGeneralRounded:
        // The sum is rounded, not the amount: 2 + 0.33336 is stored as 2.3334.
        return addGeneral(dialect.round(general, 4));
    case Sql::AddWarehouse:
        return addWarehouse(std::nullopt);
    case Sql::AddWarehouseRounded:
        return addWarehouse(4);
    case Sql::Count:
        break;
    }
    return {};
}

StockItem StockChange::lookup(qint64 Producto) {
    QSqlQuery q = sql_.exec(Sql::Lookup, {{QStringLiteral("id"), Producto}});
    StockItem item;
    if (!q.next()) return item;
    item.inCatalogue = true;
    // Under activeOnly an inactive product stays inCatalogue without being found, which lets
    // change() still reach its warehouse row. A null Inactive reads as active.
    item.found = !rules_.activeOnly || !q.value(1).toBool();
    if (item.found) item.kind = q.value(0).toInt();
    return item;
}

// Without activeOnly no lookup is made; a component missing from the catalogue then simply matches
// no row in addGeneral's UPDATE.
bool StockChange::counts(qint64 producto) { return !rules_.activeOnly || lookup(producto).found; }

double StockChange::addGeneral(qint64 producto, double cantidad) {
    QSqlQuery& q = sql_.repeat(rules_.round4 ? Sql::AddGeneralRounded : Sql::AddGeneral,
                               {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("id"), producto}});
    return changedStock(q, producto);
}

double StockChange::changedStock(QSqlQuery& q, qint64 producto) {
    // No returned row means the UPDATE matched nothing, which reads as 0 and passes. A returned
    // row with a null figure is refused like one past the limit.
    const bool changed = q.next();
    const QVariant existencia = changed ? q.value(0) : QVariant(0.0);
    // The figure is copied out first because finish() drops the row. Finishing before the throw
    // leaves the kept statement ready for its next run on the refused path too.
    q.finish();
    if (existencia.isNull() || !storable(existencia.toDouble(), Sign::Any)) throw StockOutOfRange(producto);
    return existencia.toDouble();
}

// The new figure is checked but not handed back, so a warehouse change leaves generalStock empty.
void StockChange::addWarehouse(qint64 producto, int almacen, double cantidad) {
    changedStock(sql_.repeat(rules_.round4 ? Sql::AddWarehouseRounded : Sql::AddWarehouse,
                             {{QStringLiteral("Producto"), producto},
                              {QStringLiteral("Almacen"), almacen},
                              {QStringLiteral("Existencia"), cantidad}}),
                 producto);
}

StockChangeResult StockChange::ModExistencias(qint64 Producto, int Almacen, double Cantidad) {
    return ModExistencias(lookup(Producto), Producto, Almacen, Cantidad);
}

StockChangeResult StockChange::ModExistencias(const StockItem& item, qint64 Producto, int Almacen, double Cantidad) {
    // Checked before the item is looked at, so an unstorable amount throws even for a service or
    // an unknown code that would move nothing.
    if (!storable(Cantidad, Sign::Any)) throw StockOutOfRange(Producto);
    // Its own transaction when the caller has none: a refused figure leaves no row changed.
    return db_.transaction([&] { return change(item, Producto, Almacen, Cantidad); });
}

StockChangeResult StockChange::change(const StockItem& item, qint64 Producto, int Almacen, double Cantidad) {
    StockChangeResult result;
    result.shown = Producto;
    if (!item.inCatalogue) return result;
    // An inactive kit under activeOnly is not found, so it skips the kit branch and is treated as
    // an own row below: its warehouse row can change, its components do not.
    const bool asSold = rows_ == StockRows::AsSold && item.found;
    if (asSold && item.kind == product_kind::kService) return result;
    if (asSold && item.kind == product_kind::kKit) {
        // Set before the components are read, so a kit without components returns kit true and
        // moved false.
        result.kit = true;
        // Read whole before writing: a server connection runs one statement at a time.
        QList<std::pair<qint64, double>> components;
        QSqlQuery q = sql_.exec(Sql::Components, {{QStringLiteral("id"), Producto}});
        while (q.next()) components.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        // With Cantidad -2 and 3 of a component per kit, the share is -6. Rows come by descending
        // Id, so shown ends on the component row with the lowest Id.
        for (const auto& [componente, porKit] : components) {
            result.shown = componente;
            // A share no stock can hold is refused for its component, as its stock would be.
            const double share = Cantidad * porKit;
            if (!storable(share, Sign::Any)) throw StockOutOfRange(componente);
            // A warehouse row changes without asking counts(), so inactive components move there
            // too. Without kitFromWarehouse, a kit sold from warehouse 3 takes its components from
            // general stock.
            if (Almacen > 0 && rules_.kitFromWarehouse) addWarehouse(componente, Almacen, share);
            else if (counts(componente)) addGeneral(componente, share);
            else continue;
            result.moved = true;
        }
        return result;
    }
    // An Almacen of 0 or less means general stock, which needs the product to be found; the
    // warehouse row only needs it in the catalogue.
    if (Almacen > 0) addWarehouse(Producto, Almacen, Cantidad);
    else if (item.found) result.generalStock = addGeneral(Producto, Cantidad);
    else return result;
    result.moved = true;
    return result;
}

}  // namespace morva::domain

/*
 * Decides whether a sale may go on to payment, returning the first refusal text found or an empty
 * string. The optional sub-product check looks at the whole grid in one query, comparing the units
 * sold per family with the range its products call for. The price check then walks the lines one
 * by one, rebuilding each taxed price and comparing it with the product's cost and first price.
 * Nothing is written to the database or the grid.
 */
#include "pos/sales/save/ChargeChecks.h"

#include <QList>
#include <QSqlQuery>

#include "pos/core/PermissionModules.h"
#include "pos/core/Settings.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/cart/SalesPorts.h"
#include "schema/Database.h"

namespace morva::sales {

namespace {

// One statement for the whole note: the lines go in as values. Each line
// counts its quantity, as a whole number, for its product's family (a
// product not found counts nothing), and adds quantity x minimum and
// quantity x maximum for the family of each of its product's sub-product
// rows; lines that share a code count each time. Families come in name order.
QString subProductRefusal(db::Database& db, const SaleGrid& grid) {
    // Without lines the VALUES list would be empty, which is not valid SQL.
    if (grid.lineCount() == 0) return {};
    QStringList values;
    QVariantMap params;
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const QString n = QString::number(row);
        // The casts give the VALUES columns their types, which bare parameters do not carry. Each
        // row has its own parameter names, such as :id1, :q1 and :w1.
        values
            << QStringLiteral("(CAST(:id%1 AS BIGINT), CAST(:q%1 AS DOUBLE PRECISION), CAST(:w%1 AS BIGINT))").arg(n);
        const double quantity = grid.cell(row, ColCantidad).toDouble();
        params.insert(QStringLiteral("id") + n, idOfCode(grid.cell(row, ColId)));
        params.insert(QStringLiteral("q") + n, quantity);
        params.insert(QStringLiteral("w") + n, static_cast<qint64>(quantity));  // counted as whole numbers
    }
    // The first half of C counts units sold and carries zero limits; the second carries limits and
    // counts zero, so one SUM per family brings both together. For example, 2 units of a product
    // with CantidadMinima 1 and CantidadMaxima 3 require 2 to 6 units of that family.
    QSqlQuery q = db.exec(
        QStringLiteral("WITH L (id, cantidad, entera) AS (VALUES %1), "
                       "C (familia, cuenta, minimo, maximo) AS ("
                       "SELECT P.Familia, L.entera, CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION) "
                       "FROM L JOIN tbl_app_productos P ON P.Id = L.id "
                       "UNION ALL SELECT S.FamiliaSubProductos, 0, L.cantidad * S.CantidadMinima, "
                       "L.cantidad * S.CantidadMaxima FROM L JOIN tbl_app_subproductos S ON S.producto = L.id) "
                       "SELECT F.Nombre, CAST(SUM(C.cuenta) AS BIGINT), SUM(C.minimo), SUM(C.maximo) "
                       "FROM tbl_app_familias F JOIN C ON C.familia = F.Id "
                       "GROUP BY F.Id, F.Nombre ORDER BY F.Nombre, F.Id")
            .arg(values.join(QStringLiteral(", "))),
        params);
    while (q.next()) {
        const qint64 count = q.value(1).toLongLong();
        const double minimum = q.value(2).toDouble();
        const double maximum = q.value(3).toDouble();
        // A family whose summed minimum or maximum is 0 is not checked. This covers families that
        // are only sold and that no line's sub-product rows mention. Both limits are inclusive.
        if (minimum == 0 || maximum == 0 || (count >= minimum && count <= maximum)) continue;
        const QString quoted = QLatin1Char('"') + q.value(0).toString() + QLatin1Char('"');
        // Only the first family out of range is reported, in the query's name order.
        return count < minimum ? QStringLiteral("Hacen falta subproductos de la familia: ") + quoted +
                                     QStringLiteral(" para los productos marcados, por favor revisa tu venta, gracias!")
                               : QStringLiteral("Hay más subproductos de la familia: ") + quoted +
                                     QStringLiteral(
                                         " de los permitidos para los productos marcados, por favor "
                                         "revisa tu venta, gracias!");
    }
    return {};
}

QString priceFloorRefusal(db::Database& db, PermissionCheck& permissions, const SaleGrid& grid, double IVAConf) {
    for (int row = 1; row <= grid.lineCount(); ++row) {
        QSqlQuery q = db.exec(QStringLiteral("select Nombre, Costo, Precio1, IEPS, ISH, Grabable "
                                             "from tbl_app_productos where Id = :id"),
                              {{QStringLiteral("id"), idOfCode(grid.cell(row, ColId))}});
        if (!q.next()) continue;  // generic, e-wallet, top-up and discount lines always pass
        // The base price is before taxes, so they are added back before comparing. IEPS and ISH
        // are percentages of the base, and IVA applies to the base plus both. With base 100, IEPS
        // 8, ISH 0 and IVAConf 16, a taxable product gives 8 + 17.28 and a price of 125.28.
        const double base = grid.cell(row, ColPrecioBase).toDouble();
        const double ieps = q.value(3).toDouble() > 0 ? q.value(3).toDouble() / 100 * base : 0;
        const double ish = q.value(4).toDouble() > 0 ? q.value(4).toDouble() / 100 * base : 0;
        const double iva = q.value(5).toBool() ? IVAConf / 100 * (base + ieps + ish) : 0;
        const double price = base + ieps + ish + iva;
        const QString nombre = q.value(0).toString();
        // The permission lifts only this floor; the Precio1 test below has its own. A price equal
        // to the cost passes, and a line under both floors is reported for its cost.
        if (!permissions.Activado(core::permission::kBelowCost) && q.value(1).toDouble() > price)
            return QStringLiteral("No puedes poner un precio menor al costo, gracias. Producto: ") + nombre;
        if (!permissions.Activado(core::permission::kBelowFirstPrice) && q.value(2).toDouble() > price)
            return QStringLiteral("No puedes poner un precio menor al Precio1, gracias. Producto: ") + nombre;
    }
    return {};
}

}  // namespace

QString chargeRefusal(db::Database& db, const core::Settings& conf, PermissionCheck& permissions, const SaleGrid& grid,
                      double IVAConf) {
    // Runs first, so when both checks would refuse, the user sees the sub-product text.
    if (core::isOne(conf.ConfVenGraSubProds))
        if (QString refusal = subProductRefusal(db, grid); !refusal.isEmpty()) return refusal;
    return priceFloorRefusal(db, permissions, grid, IVAConf);
}

}  // namespace morva::sales

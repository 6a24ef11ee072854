/*
 * Turns a product selection and a date range into one templated SQL query, and looks up a product
 * from a code. The request starts from the range's bind values, hands them to the product filter,
 * and lets the choice decide template, dataset name and SQL; it runs nothing against the database.
 * The printed dates are added after the switch, so they go with whichever query was picked. The
 * lookup, by contrast, runs its query at once on the database it is given.
 */
#include "pos/reports/ProductMovesReport.h"

#include <QSqlQuery>

#include "common/MexicanFormat.h"
#include "common/PlainText.h"
#include "schema/Database.h"

namespace morva::reports {

namespace {

// Pads the day to two digits and takes the month's name from mx::monthName, so 5 March 2024 starts
// with "05/" and ends with "/2024".
QString longDate(const QDate& day) {
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthName(day.month())))
        .arg(day.year());
}

}  // namespace

ReportRequest VentasXProductoOptions::request() const {
    QVariantMap params = range.params();
    // ` AND <column> IN (...)` unless every product is asked for.
    const auto listed = [&](const QString& column) {
        return todos ? QString()
                     : QStringLiteral(" AND %1 IN (%2)")
                           .arg(column, boundIds(QStringLiteral("producto"), productos, params));
    };
    ReportRequest r;
    switch (choice) {
    case Choice::Ventas:
        r.templateName = QStringLiteral("VentasXProducto");
        // Price and cost are read from the sale line, not from the product: two units at 50 with a
        // cost of 30 give a ganancia of 40. %1 fills both SELECT and GROUP BY, since the two
        // expressions must stay identical. A product sold under names that still differ after
        // nameCut gets a row for each. COALESCE sorts products without a family as if its name
        // were empty.
        r.add(QStringLiteral("FDVentasProducto"),
              QStringLiteral(
                  "SELECT SUM(C.Cantidad) AS vendidos, SUM(C.Subtotal) AS total,"
                  " SUM((C.Precio - C.Costo) * C.Cantidad) AS ganancia, C.Codigo AS codigo,"
                  " (SELECT X.CodigoDeBarras FROM tbl_app_productos X WHERE X.Id = C.Codigo) AS CodigoBarras,"
                  " (SELECT X.CodigoProveedor FROM tbl_app_productos X WHERE X.Id = C.Codigo) AS CodigodeProveedor,"
                  " %1 AS producto, MAX(F.Nombre) AS familia FROM tbl_app_kardex C"
                  " LEFT JOIN tbl_app_productos P ON P.Id = C.Codigo LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                  " WHERE C.Tipo = 'Venta' AND C.Fecha BETWEEN :fecha1 AND :fecha2%2"
                  " GROUP BY C.Codigo, %1 ORDER BY COALESCE(MAX(F.Nombre), ''), C.Codigo")
                  .arg(nameCut(QStringLiteral("C.Nombre")), listed(QStringLiteral("C.Codigo"))),
              params);
        break;
    case Choice::Movimientos:
        r.templateName = QStringLiteral("KardexMovimientos");
        r.add(QStringLiteral("DSMovimientos"),
              QStringLiteral("SELECT * FROM view_app_Kardexproducto WHERE Fecha BETWEEN :fecha1 AND :fecha2%1"
                             " ORDER BY CodProd, Fecha")
                  .arg(listed(QStringLiteral("CodProd"))),
              params);
        break;
    case Choice::Vendedor:
        r.templateName = QStringLiteral("VentasProdxVendedor");
        // AVG counts each line once, whatever its quantity: nine units at 10 on one line and one
        // unit at 20 on another give a PrecioVenta of 15.
        r.add(
            QStringLiteral("DSVenVendedor"),
            QStringLiteral(
                "SELECT K.Vendedor, (SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = K.Vendedor) AS NomVendedor,"
                " K.Codigo, SUM(K.Cantidad) AS totalvendidos, P.Nombre AS NombreProd,"
                " MAX(P.Descripcion) AS DescProd, AVG(P.Costo) AS CostoProd, AVG(K.Precio) AS PrecioVenta,"
                " MAX(P.CodigoDeBarras) AS CodBarrasProd, MAX(P.CodigoProveedor) AS CodProvProd"
                " FROM tbl_app_kardex K LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2%1 GROUP BY K.Vendedor, K.Codigo, P.Nombre"
                " ORDER BY K.Codigo, K.Vendedor")
                .arg(listed(QStringLiteral("K.Codigo"))),
            params);
        break;
    case Choice::Cambios:
        r.templateName = QStringLiteral("CambiosPreciosyCostos");
        // The names come from scalar subqueries, so a change whose product or user no longer
        // exists still prints, with a null name.
        r.add(QStringLiteral("DSCAmbiosPrecio"),
              QStringLiteral(
                  "SELECT H.*, (SELECT P.Nombre FROM tbl_app_productos P WHERE P.Id = H.Producto) AS ProductoNom,"
                  " (SELECT U.Nombre FROM tbl_app_usuarios U WHERE U.Id = H.Usuario) AS UsuarioNom,"
                  " (SELECT P.CodigoDeBarras FROM tbl_app_productos P WHERE P.Id = H.Producto) AS CodBarras,"
                  " (SELECT P.CodigoProveedor FROM tbl_app_productos P WHERE P.Id = H.Producto) AS CodProveedor"
                  " FROM tbl_hist_PreciosyCostos H WHERE H.Fecha BETWEEN :fecha1 AND :fecha2%1"
                  " ORDER BY H.Producto, H.Tipo, H.Fecha")
                  .arg(listed(QStringLiteral("H.Producto"))),
              params);
        break;
    }
    r.variables.insert(QStringLiteral("Fecha1"), longDate(range.from));
    r.variables.insert(QStringLiteral("Fecha2"), longDate(range.to));
    return r;
}

std::optional<std::pair<int, QString>> findProduct(db::Database& db, const QString& code) {
    const db::Dialect& d = db.dialect();
    // Both conditions end up in one parameter map with "numero", so the three placeholder names
    // must stay different or one value would overwrite another.
    const db::BoundCondition barcode = d.equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("numero3"), code);
    const db::BoundCondition supplierCode = d.equalsCi(QStringLiteral("CodigoProveedor"), QStringLiteral("codigoprov"),
                                                       code);
    // Text that is not a number, or is too large for 64 bits, binds 0, which keeps the Id
    // comparison numeric.
    QVariantMap params{{QStringLiteral("numero"), text::IsStrANumber(code.toStdString()) ? code.toLongLong() : 0}};
    params.insert(barcode.params);
    params.insert(supplierCode.params);
    // The lowest Id wins when several products match: "12" returns product 5 if that is its
    // barcode, even when a product 12 exists.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, Nombre FROM tbl_app_productos WHERE Id = :numero OR %1 OR %2 ORDER BY Id")
            .arg(barcode.sql, supplierCode.sql),
        params);
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toInt(), q.value(1).toString());
}

}  // namespace morva::reports

/*
 * Builds the SQL, bind values and template names of the profit, supplier, seller and commission
 * reports, without executing anything. The profit choices are assembled from shared fragments: the
 * summed columns come first, then the descriptive columns, the FROM and WHERE text, and the
 * grouping last. The other requests write their own queries and add optional conditions as their
 * flags ask. Each call fills a fresh ReportRequest, and the constant fragments are the only thing
 * the profit choices share.
 */
#include "pos/reports/ProfitReports.h"

namespace morva::reports {

namespace {

// Sale lines of the range with a price, with their product, family,
// supplier and seller.
const QString kPricedLines = QStringLiteral(
    " FROM tbl_app_kardex K"
    " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
    " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
    " LEFT JOIN tbl_app_proveedores V ON V.Id = P.Proveedor"
    " LEFT JOIN tbl_app_vendedores S ON S.Id = K.Vendedor"
    " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 AND K.Tipo = 'Venta' AND K.%1 <> 0");

// Ends in a comma, so at least one more column must follow. Profit is worked out per line before
// summing: three units at 20 with a cost of 15, plus one at 18 with a cost of 15, give 15 + 3 =
// 18.
const QString kProfitColumns = QStringLiteral(
    "SELECT SUM(K.Cantidad) AS vendidos, SUM(K.Subtotal) AS total,"
    " SUM((K.Precio - K.Costo) * K.Cantidad) AS ganancia,");

// Also ends in a comma. MAX only satisfies the grouping rules here: the queries using this group
// by K.Codigo, so a group has a single product and a single pair of codes.
const QString kProductCodes = QStringLiteral(
    " K.Codigo AS codigo, MAX(P.CodigoDeBarras) AS CodigoBarras, MAX(P.CodigoProveedor) AS CodigodeProveedor,");

}  // namespace

// %1 in kPricedLines is the price column that must not be zero; a null price fails that test too.
// Its left joins keep lines whose product, family, supplier or seller is missing, with nulls in
// those columns.
ReportRequest GananciasOptions::request() const {
    ReportRequest r;
    const QVariantMap dates = range.params();
    const QString cut = nameCut(QStringLiteral("K.Nombre"));
    switch (choice) {
    case Choice::Familia:
        r.templateName = QStringLiteral("VentasXFamilia");
        // The cut name is both selected and grouped on, so names that become equal after the cut
        // share one row within a product.
        r.add(QStringLiteral("FDVentasFamilia"),
              kProfitColumns + kProductCodes + cut + QStringLiteral(" AS producto, MAX(F.Nombre) AS familia") +
                  kPricedLines.arg(QStringLiteral("Precio")) + QStringLiteral(" GROUP BY K.Codigo, ") + cut +
                  QStringLiteral(" ORDER BY MAX(F.Nombre), ") + cut,
              dates);
        break;
    case Choice::FamiliaAntesIva:
        r.templateName = QStringLiteral("VentasXFamilia");
        // Uses the template, dataset and column aliases of the Familia choice, so the aliases of
        // both queries must stay in step. The line's cost is divided by its tax factor to compare
        // it with PrecioSIVA: a cost of 116 with Iva 16 becomes 100, and two units at 150 then
        // earn 100. Writing 100.0 avoids integer division, which could turn 16 / 100 into 0.
        r.add(QStringLiteral("FDVentasFamilia"),
              QStringLiteral("SELECT SUM(K.Cantidad) AS vendidos, SUM(K.Cantidad * K.PrecioSIVA) AS total,"
                             " SUM((K.PrecioSIVA - K.Costo / (1 + K.Iva / 100.0)) * K.Cantidad) AS ganancia,") +
                  kProductCodes + cut + QStringLiteral(" AS producto, MAX(F.Nombre) AS familia") +
                  kPricedLines.arg(QStringLiteral("PrecioSIVA")) + QStringLiteral(" GROUP BY K.Codigo, ") + cut +
                  QStringLiteral(" ORDER BY MAX(F.Nombre), ") + cut,
              dates);
        break;
    case Choice::Proveedor:
        r.templateName = QStringLiteral("GananciasXProveedor");
        // The supplier is the one on the product record, reached through P.Proveedor, not the one
        // stored on the sale line.
        r.add(QStringLiteral("FDVentasProveedor"),
              kProfitColumns + kProductCodes +
                  QStringLiteral(" MAX(F.Nombre) AS NomFamilia, K.Nombre AS producto, MAX(V.Nombre) AS Proveedor") +
                  kPricedLines.arg(QStringLiteral("Precio")) +
                  QStringLiteral(" GROUP BY K.Codigo, K.Nombre ORDER BY MAX(V.Nombre), K.Nombre"),
              dates);
        // Sums the same lines as the detail dataset, so the supplier totals add up to it. Lines
        // without a product or without a supplier gather in one group with a null name.
        r.add(QStringLiteral("DSResumenProveedores"),
              kProfitColumns + QStringLiteral(" MAX(V.Nombre) AS Proveedor") +
                  kPricedLines.arg(QStringLiteral("Precio")) +
                  QStringLiteral(" GROUP BY P.Proveedor ORDER BY MAX(V.Nombre)"),
              dates);
        break;
    case Choice::Vendedor:
        r.templateName = QStringLiteral("GananciasXVendedor");
        // Grouping starts with the seller, so a product sold by two sellers gets two rows.
        // Grouping by the seller's Id also keeps sellers with equal names apart.
        r.add(QStringLiteral("DSGanXVendedor"),
              kProfitColumns +
                  QStringLiteral(" K.Codigo AS codigo, MAX(P.CodigoDeBarras) AS CodigoBarras,"
                                 " K.Vendedor AS Codigovendedor, MAX(F.Nombre) AS NomFamilia, K.Nombre AS producto,"
                                 " MAX(S.Nombre) AS Vendedor") +
                  kPricedLines.arg(QStringLiteral("Precio")) +
                  QStringLiteral(
                      " GROUP BY K.Vendedor, K.Codigo, K.Nombre ORDER BY MAX(S.Nombre), MAX(F.Nombre), K.Nombre"),
              dates);
        break;
    }
    return r;
}

ReportRequest VentasProveedorOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("VentasXProveedor");
    QVariantMap params = range.params();
    const QString ids = boundIds(QStringLiteral("proveedor"), proveedores, params);
    // The table name cannot be a bind value, so it is put into the SQL text from one of two
    // literals. Both tables need the columns the query reads from K.
    const QString lines = cotizaciones ? QStringLiteral("tbl_app_kardexcotizaciones")
                                       : QStringLiteral("tbl_app_kardex");
    // Price and cost are part of the group: a product sold twice at 10 and once at 12, with the
    // same cost and name, prints as two rows. That is why both can be selected without an
    // aggregate.
    r.add(QStringLiteral("FDVentasXProveedor"),
          QStringLiteral("SELECT K.Codigo AS codigo, K.Nombre AS producto, SUM(K.Cantidad) AS vendidos,"
                         " SUM(K.Subtotal) AS totaldinero, MAX(V.Nombre) AS proveedornom,"
                         " MAX(P.CodigoDeBarras) AS CodigoBarras, MAX(P.CodigoProveedor) AS CodigoProveedor,"
                         " K.Precio AS Precio, K.Costo AS Costo"
                         " FROM %1 K"
                         " LEFT JOIN tbl_app_proveedores V ON V.Id = K.Proveedor"
                         " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                         " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 AND K.Proveedor IN (%2)"
                         " GROUP BY K.Codigo, K.Nombre, K.Precio, K.Costo"
                         " ORDER BY MAX(V.Nombre), K.Codigo, K.Precio")
              .arg(lines, ids),
          params);
    r.variables = {{QStringLiteral("Fecha1"), dayMonthYear(range.from)},
                   {QStringLiteral("Fecha2"), dayMonthYear(range.to)},
                   {QStringLiteral("tipo"), cotizaciones ? QStringLiteral("Cotizaciones") : QStringLiteral("Ventas")}};
    return r;
}

ReportRequest VentasVendedorOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = orden2 ? QStringLiteral("VentasXVendedorOrden2") : QStringLiteral("VentasXVendedor");
    QVariantMap params = range.params();
    // Commissions are summed in a subquery rather than through a join, which would repeat the note
    // once per line and inflate any sum of total. A note without lines has a null Sumcot. A null
    // Credito falls to the ELSE and reads 'Contado'.
    QString sql =
        QStringLiteral(
            "SELECT A.Id AS id, A.Total AS total, A.Fecha AS fecha, B.Nombre AS cliente, A.Cliente AS clienteId,"
            " S.Nombre AS Vendedor,"
            " (SELECT SUM(L.Comision) FROM tbl_app_kardex L WHERE L.Saldo = A.Id) AS Sumcot,"
            " CASE WHEN A.Credito = %1 THEN 'Credito' ELSE 'Contado' END AS TipoNota,"
            " C.Nombre AS CategoriaCliente"
            " FROM tbl_app_saldos A"
            " LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
            " LEFT JOIN tbl_app_vendedores S ON S.Id = A.Vendedor"
            " LEFT JOIN tbl_app_categoriasclientes C ON C.Id = B.Categoria"
            " WHERE A.Fecha BETWEEN :fecha1 AND :fecha2 AND A.Tipo = 'Venta' AND A.Vendedor IN (%2)")
            .arg(dialect.boolean(true), boundIds(QStringLiteral("vendedor"), vendedores, params));
    // A customer counts as new when no row of tbl_app_saldos, of whatever Tipo, is dated before
    // the range starts. Three notes within the range by such a customer are all kept. The extra
    // value is bound only when its placeholder is in the SQL.
    if (soloNuevos) {
        sql += QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM tbl_app_saldos X WHERE X.Cliente = A.Cliente AND X.Fecha < :fecha3)");
        params.insert(QStringLiteral("fecha3"), range.start());
    }
    // The Id comes last in both orders, so notes that tie on the other columns keep a fixed
    // sequence.
    sql += orden2 ? QStringLiteral(" ORDER BY S.Nombre, C.Nombre, A.Id")
                  : QStringLiteral(" ORDER BY A.Credito, C.Nombre, S.Nombre, A.Id");
    r.add(QStringLiteral("FDVentasXVendedor"), sql, params);
    r.variables = {{QStringLiteral("Fecha1"), range.from.toString(QStringLiteral("dd/MM/yyyy"))},
                   {QStringLiteral("Fecha2"), range.to.toString(QStringLiteral("dd/MM/yyyy"))}};
    return r;
}

ReportRequest ComisionesOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = QStringLiteral("ComVendedores");
    // The family summary takes the same lines as the note list, so the paid-only
    // choice never prints the summary of other notes.
    QString lines = QStringLiteral(
        " WHERE K.Vendedor <> 0 AND K.Tipo = 'Venta' AND K.Fecha BETWEEN :fecha1 AND :fecha2");
    // A note drops out as soon as one of its credit rows is unpaid: with three instalments and two
    // paid, it is excluded. Notes without credit rows pass, since there is nothing for NOT EXISTS
    // to find.
    if (soloPagadas)
        lines += QStringLiteral(
                     " AND NOT EXISTS (SELECT 1 FROM tbl_app_credito C"
                     " WHERE C.Documento = K.Saldo AND C.Pagado = %1)")
                     .arg(dialect.boolean(false));
    // A note whose lines belong to two sellers gives two rows, each with that seller's commission.
    // K.Total is taken with MAX, not SUM, so several lines of a note do not multiply it.
    r.add(
        QStringLiteral("FdComVendedores"),
        QStringLiteral("SELECT SUM(K.Comision) AS totalComision, K.Vendedor AS vendedor, MAX(S.Nombre) AS NomVendedor,"
                       " K.Saldo AS Saldo, MAX(K.Fecha) AS fecha, MAX(K.Total) AS totalnota"
                       " FROM tbl_app_kardex K LEFT JOIN tbl_app_vendedores S ON S.Id = K.Vendedor") +
            lines + QStringLiteral(" GROUP BY K.Vendedor, K.Saldo ORDER BY K.Vendedor, K.Saldo"),
        range.params());
    // Here Subtotal is summed line by line, because one note can spread over several families.
    // Lines whose product is missing or has no family form a group with a null Familia.
    r.add(
        QStringLiteral("DsResumenFamilias"),
        QStringLiteral("SELECT SUM(K.Comision) AS totalComision, K.Vendedor AS vendedor, MAX(S.Nombre) AS NomVendedor,"
                       " MAX(K.Fecha) AS fecha, SUM(K.Subtotal) AS totalnotas, SUM(K.Cantidad) AS Cantidad,"
                       " P.Familia AS Familia, MAX(F.Nombre) AS NomFamilia"
                       " FROM tbl_app_kardex K LEFT JOIN tbl_app_vendedores S ON S.Id = K.Vendedor"
                       " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                       " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia") +
            lines + QStringLiteral(" GROUP BY K.Vendedor, P.Familia ORDER BY K.Vendedor, P.Familia"),
        range.params());
    return r;
}

}  // namespace morva::reports

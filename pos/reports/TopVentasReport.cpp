/*
 * Builds the request for the best-seller listing. One query totals the sale lines of the range per
 * product, the rankings refer to its rows by data set and column name, and a separate query orders
 * the catalogue by margin. Renaming DSCantVendidos or its column aliases means changing the
 * rankings too.
 */
#include "pos/reports/TopVentasReport.h"

namespace morva::reports {

ReportRequest TopVentasOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("TopVentas");
    // The three sale measures of every product come from one pass over the
    // lines of the range; the other rankings reorder those rows.
    r.add(QStringLiteral("DSCantVendidos"),
          QStringLiteral("SELECT A.*, S.CantidadVendidos, S.TotalGanancia, S.TotalVendido"
                         " FROM tbl_app_productos A LEFT JOIN ("
                         "SELECT K.Codigo, SUM(K.Cantidad) AS CantidadVendidos,"
                         " SUM(K.Subtotal - K.Cantidad * K.Costo) AS TotalGanancia, SUM(K.Subtotal) AS TotalVendido"
                         " FROM tbl_app_kardex K WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY K.Codigo) S"
                         " ON S.Codigo = A.Id"
                         " ORDER BY S.CantidadVendidos DESC NULLS LAST, A.Id"),
          range.params());
    // DSTopGanancia is registered on both branches, so the template finds that name whether or not
    // the profit ranking was asked for.
    if (ganancia)
        r.addRanking(QStringLiteral("DSTopGanancia"), QStringLiteral("DSCantVendidos"),
                     QStringLiteral("TotalGanancia"));
    else r.addColumnsOnly(QStringLiteral("DSTopGanancia"), QStringLiteral("DSCantVendidos"));
    r.addRanking(QStringLiteral("DSTopVentas"), QStringLiteral("DSCantVendidos"), QStringLiteral("TotalVendido"));
    // A price of 50 with a cost of 40 gives (10 * 100.0) / 50 = 20 percent; a price of zero or
    // less gives 0 instead of a division by zero.
    const QString margin = QStringLiteral(
        "CASE WHEN A.Precio1 > 0 THEN ((A.Precio1 - A.Costo) * 100.0) / A.Precio1 ELSE 0 END");
    // The range plays no part here, as the margin depends on the product row alone.
    r.add(QStringLiteral("DsTopVentasGananciasporcentaje"),
          QStringLiteral(
              "SELECT A.*, F.Nombre AS NomFamilia, V.Nombre AS NomProveedor, A.Precio1 - A.Costo AS GananciaTot,"
              " %1 AS PorcentajeGanancia"
              " FROM tbl_app_productos A"
              " LEFT JOIN tbl_app_familias F ON F.Id = A.Familia"
              " LEFT JOIN tbl_app_proveedores V ON V.Id = A.Proveedor"
              " ORDER BY %1 DESC, A.Id")
              .arg(margin));
    return r;
}

}  // namespace morva::reports

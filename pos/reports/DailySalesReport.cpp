#include "pos/reports/DailySalesReport.h"

namespace morva::reports {

namespace {

// The user and warehouse conditions on the rows of `alias`, with their values.
QString filters(const VentasOptions& o, const QString& alias, bool withWarehouse, QVariantMap& params) {
    QString sql;
    if (o.usuario != 0) {
        sql += QStringLiteral(" AND %1.Usuario = :usuario").arg(alias);
        params.insert(QStringLiteral("usuario"), o.usuario);
    }
    if (withWarehouse && o.almacen != VentasOptions::kTodos) {
        sql += QStringLiteral(" AND %1.Almacen = :almacen").arg(alias);
        params.insert(QStringLiteral("almacen"), o.almacen);
    }
    return sql;
}

}  // namespace

ReportRequest VentasOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    const QString dia = dialect.datePart(db::DatePart::Day, QStringLiteral("A.Fecha"));
    const QString mes = dialect.datePart(db::DatePart::Month, QStringLiteral("A.Fecha"));
    const QString ano = dialect.datePart(db::DatePart::Year, QStringLiteral("A.Fecha"));
    const QString lines = QStringLiteral(" WHERE A.Tipo = 'Venta' AND A.Fecha BETWEEN :fecha1 AND :fecha2");

    if (choice == Choice::DesgloseIva) {
        r.templateName = QStringLiteral("DesgloseIVA");
        QVariantMap params = range.params();
        r.add(QStringLiteral("DSDesglose"),
              QStringLiteral(
                  "SELECT %1 AS dia, %2 AS mes, %3 AS ano, A.Iva AS IVA, SUM(A.PrecioSIVA * A.Cantidad) AS venta,"
                  " SUM(A.TotalIVA) AS totaldesiva FROM tbl_app_kardex A")
                      .arg(dia, mes, ano) +
                  lines + filters(*this, QStringLiteral("A"), false, params) +
                  QStringLiteral(" GROUP BY A.Iva, %1, %2, %3 ORDER BY %3, %2, %1, A.Iva").arg(dia, mes, ano),
              params);
        r.variables.insert(QStringLiteral("usuario"), usuarioTexto);
        return r;
    }
    if (choice == Choice::DesgloseIvaPorProducto) {
        r.templateName = QStringLiteral("DesgloseIVAPorProducto");
        QVariantMap params = range.params();
        r.add(QStringLiteral("DSIVAPorP"),
              QStringLiteral("SELECT A.Codigo AS Codigo, A.Nombre AS Producto, AVG(A.Precio) AS PrecioPromedio,"
                             " SUM(A.Cantidad) AS CantidadTotal, SUM(A.Cantidad * A.PrecioSIVA) AS SumaSubtotal,"
                             " SUM(A.TotalIVA) AS SumaIVA, SUM(A.TotalIEPS) AS SumaIEPS, SUM(A.Subtotal) AS SumaImporte"
                             " FROM tbl_app_kardex A") +
                  lines + filters(*this, QStringLiteral("A"), false, params) +
                  QStringLiteral(" GROUP BY A.Codigo, A.Nombre ORDER BY A.Nombre, A.Codigo"),
              params);
        r.variables.insert(QStringLiteral("usuario"), usuarioTexto);
        return r;
    }

    r.templateName = QStringLiteral("Ventas");
    QVariantMap lineParams = range.params();
    const QString lineFilters = filters(*this, QStringLiteral("A"), true, lineParams);
    if (excluirFamilias)
        r.add(QStringLiteral("FDVentas"), QStringLiteral("SELECT '' AS nombre, CAST(0.00 AS DECIMAL(9,2)) AS total"));
    else
        r.add(QStringLiteral("FDVentas"),
              QStringLiteral("SELECT F.Nombre AS nombre, T.total AS total FROM ("
                             "SELECT P.Familia AS familia, SUM(S.total) AS total FROM ("
                             "SELECT A.Codigo AS codigo, SUM(A.Subtotal) AS total FROM tbl_app_kardex A") +
                  lines + lineFilters +
                  QStringLiteral(" GROUP BY A.Codigo) S LEFT JOIN tbl_app_productos P ON P.Id = S.codigo"
                                 " GROUP BY P.Familia) T LEFT JOIN tbl_app_familias F ON F.Id = T.familia"
                                 " ORDER BY T.total DESC"),
              lineParams);

    QVariantMap noteParams = range.params();
    const QString noteFilters = filters(*this, QStringLiteral("A"), true, noteParams);
    r.add(QStringLiteral("FDVVentasDia"),
          QStringLiteral(
              "SELECT %1 AS dia, %2 AS mes, %3 AS ano, SUM(A.Total) AS venta, COUNT(A.Id) AS numeroclientes,"
              " SUM(A.Tarjeta) AS TotTarjeta, SUM(A.Cheque) AS TotCheque, SUM(A.EfectivoPagado) AS TotEfectivo,"
              " SUM(A.Dolares) AS TotDolares, SUM(A.SubTotal) AS TotSubTotal, SUM(A.TotalIVA) AS TotIVA,"
              " SUM(A.TotalIEPS) AS TotIEPS, SUM(A.TotalISH) AS TotISH, SUM(A.Monedero) AS TotMonedero"
              " FROM tbl_app_saldos A")
                  .arg(dia, mes, ano) +
              lines + noteFilters + QStringLiteral(" GROUP BY %1, %2, %3 ORDER BY %3, %2, %1").arg(dia, mes, ano),
          noteParams);

    if (excluirTop20)
        r.add(QStringLiteral("FDTop20"), QStringLiteral("SELECT 0 AS codigo, '' AS producto,"
                                                        " CAST(0.00 AS DECIMAL(9,2)) AS total, 0 AS Fam"));
    else
        r.add(
            QStringLiteral("FDTop20"),
            QStringLiteral("SELECT S.codigo AS codigo, P.Nombre AS producto, S.total AS total, P.Familia AS Fam"
                           " FROM (SELECT A.Codigo AS codigo, SUM(A.Cantidad) AS total FROM tbl_app_kardex A") +
                lines + lineFilters + QStringLiteral(" GROUP BY A.Codigo ORDER BY SUM(A.Cantidad) DESC, A.Codigo") +
                dialect.limit(20) +
                QStringLiteral(") S LEFT JOIN tbl_app_productos P ON P.Id = S.codigo ORDER BY S.total DESC, S.codigo"),
            lineParams);

    r.add(QStringLiteral("FDPromedioCliente"),
          QStringLiteral("SELECT AVG(A.Total) AS promedio FROM tbl_app_saldos A") + lines + noteFilters, noteParams);
    r.add(QStringLiteral("FDPromedioClientes"),
          QStringLiteral("SELECT COUNT(A.Id) AS compras, %1 AS fecha2 FROM tbl_app_saldos A")
                  .arg(dialect.dateText("A.Fecha")) +
              lines + noteFilters +
              QStringLiteral(" GROUP BY %1 ORDER BY MIN(A.Fecha)").arg(dialect.dateText("A.Fecha")),
          noteParams);

    // Excluded marketing keeps its columns and gives no rows.
    QVariantMap marketing = range.params();
    marketing.insert(QStringLiteral("incluir"), excluirMercadotecnia ? 0 : 1);
    const QString medium = QStringLiteral(" FROM tbl_app_saldos A") + lines +
                           QStringLiteral(
                               " AND A.Mercadotecnia IS NOT NULL AND 1 = :incluir GROUP BY A.Mercadotecnia"
                               " ORDER BY A.Mercadotecnia");
    r.add(QStringLiteral("FDMercadotecnia"),
          QStringLiteral("SELECT A.Mercadotecnia AS mercadotecnia, COUNT(A.Id) AS totalventas") + medium, marketing);
    r.add(QStringLiteral("FDMercadotecniaxcantidad"),
          QStringLiteral("SELECT A.Mercadotecnia AS mercadotecnia, SUM(A.Total) AS totalventas") + medium, marketing);
    return r;
}

}  // namespace morva::reports

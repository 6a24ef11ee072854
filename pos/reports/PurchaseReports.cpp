/*
 * Builds the queries for purchases and for stock transfers and returns them with their template
 * names, leaving execution to the caller. Each request has two shapes chosen by a flag, and the
 * first one returns early, so the code after it serves only the other. Purchase notes are read
 * from a header table and a line table joined by the line's Saldo; the transfer queries follow the
 * same pattern.
 */
#include "pos/reports/PurchaseReports.h"

namespace morva::reports {

ReportRequest ComprasOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    QVariantMap params = range.params();
    const QString families = boundIds(QStringLiteral("familia"), familias, params);
    if (detallado) {
        r.templateName = QStringLiteral("ComprasDetallado");
        // The inner join drops lines whose product no longer exists, as they have no family to
        // compare. PromCosto is a plain average over lines: ten units at 5 and one at 7 give 6,
        // while SumTotal adds the real subtotals.
        r.add(QStringLiteral("DSDetallado"),
              QStringLiteral("SELECT L.Codigo AS IdProd, MAX(L.Nombre) AS NProducto, MAX(F.Nombre) AS NomFamilia,"
                             " SUM(L.Cantidad) AS CantComprada, AVG(L.Precio) AS PromCosto, SUM(L.Subtotal) AS SumTotal"
                             " FROM tbl_app_kardexcompras L"
                             " JOIN tbl_app_productos P ON P.Id = L.Codigo"
                             " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                             " WHERE L.Fecha BETWEEN :fecha1 AND :fecha2 AND P.Familia IN (%1)"
                             " GROUP BY L.Codigo ORDER BY MAX(F.Nombre), L.Codigo")
                  .arg(families),
              params);
        return r;
    }
    r.templateName = QStringLiteral("Compras");
    const QString dia = dialect.datePart(db::DatePart::Day, QStringLiteral("Fecha"));
    const QString mes = dialect.datePart(db::DatePart::Month, QStringLiteral("Fecha"));
    const QString ano = dialect.datePart(db::DatePart::Year, QStringLiteral("Fecha"));
    // Splitting the date merges purchases of one day whatever their time. Sorting by year, month
    // and day puts 31 January before 1 February.
    r.add(QStringLiteral("FDComprasDia"),
          QStringLiteral("SELECT %1 AS dia, %2 AS mes, %3 AS ano, SUM(Total) AS venta FROM tbl_app_saldoscompras"
                         " WHERE Tipo = 'Compra' AND Fecha BETWEEN :fecha1 AND :fecha2"
                         " GROUP BY %1, %2, %3 ORDER BY %3, %2, %1")
              .arg(dia, mes, ano),
          range.params());
    // Groups by supplier name, so suppliers with equal names share a row and notes without a
    // supplier fall under null. The SQL has only the two date placeholders, hence a fresh
    // range.params() instead of the map used with the families.
    r.add(QStringLiteral("FDComprasProveedortot"),
          QStringLiteral("SELECT V.Nombre AS nombre, SUM(A.Total) AS total FROM tbl_app_saldoscompras A"
                         " LEFT JOIN tbl_app_proveedores V ON V.Id = A.Proveedor"
                         " WHERE A.Tipo = 'Compra' AND A.Fecha BETWEEN :fecha1 AND :fecha2"
                         " GROUP BY V.Nombre ORDER BY SUM(A.Total) DESC"),
          range.params());
    // The family test works on lines, so a purchase mixing families prints only its matching
    // lines, though each still carries the header's full Total. The range is checked on the line's
    // date and the type on the header.
    r.add(QStringLiteral("FDComrasProveedor"),
          QStringLiteral("SELECT L.*, H.*, V.Nombre AS NomProveedor, U.Nombre AS usuarionom"
                         " FROM tbl_app_kardexcompras L"
                         " JOIN tbl_app_saldoscompras H ON H.Id = L.Saldo"
                         " LEFT JOIN tbl_app_proveedores V ON V.Id = H.Proveedor"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = L.Usuario"
                         " WHERE L.Fecha BETWEEN :fecha1 AND :fecha2 AND H.Tipo = 'Compra'"
                         " AND L.Codigo IN (SELECT P.Id FROM tbl_app_productos P WHERE P.Familia IN (%1))"
                         " ORDER BY L.Fecha, H.Id, L.Id")
              .arg(families),
          params);
    return r;
}

ReportRequest TraspasosOptions::request() const {
    ReportRequest r;
    if (!entreAlmacenes) {
        r.templateName = QStringLiteral("Traspasos");
        // The branch is found through the header's Cliente column. Left joins keep a line even
        // when its header or branch is missing, and destinos plays no part here.
        r.add(QStringLiteral("DSTraspasos"),
              QStringLiteral("SELECT L.*, H.*, S.Sucursal AS NomSucursal FROM tbl_app_kardextraspasos L"
                             " LEFT JOIN tbl_app_saldostraspasos H ON H.Id = L.Saldo"
                             " LEFT JOIN tbl_app_sucursales S ON S.Id = H.Cliente"
                             " WHERE L.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY L.Fecha, H.Id, L.Id"),
              range.params());
        return r;
    }
    r.templateName = QStringLiteral("TraspasosAlmacenes");
    QVariantMap params = range.params();
    // The header is joined only to reach the user. Destinations are matched as text on the line
    // itself, so the names in destinos must equal the stored ones.
    r.add(QStringLiteral("DSTraspasosAlmacenes"),
          QStringLiteral("SELECT L.*, U.Nombre AS NomUsuario FROM tbl_app_KardexTraspasosAlmacenes L"
                         " LEFT JOIN tbl_app_saldostraspasosalmacenes H ON H.Id = L.Saldo"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = H.Usuario"
                         " WHERE L.Fecha BETWEEN :fecha1 AND :fecha2 AND L.AlmacenDestino IN (%1)"
                         " ORDER BY L.AlmacenDestino, L.Fecha, L.Codigo")
              .arg(boundTexts(QStringLiteral("destino"), destinos, params)),
          params);
    return r;
}

}  // namespace morva::reports

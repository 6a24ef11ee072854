/*
 * Builds the requests for four credit reports: each names a template, adds one data set with its
 * SQL and bound values, and returns them without running anything. Conditions that vary are
 * spliced in as fixed text, while dates and seller ids travel as parameters. Names are fetched
 * through left joins, so a name that cannot be found does not drop the row.
 */
#include "pos/reports/CreditReports.h"

#include "schema/SqlTime.h"

namespace morva::reports {

ReportRequest SaldosClientesOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = QStringLiteral("SaldosClientes");
    QVariantMap params;
    // The paid flag is written by the dialect because engines spell booleans differently.
    QString sql = QStringLiteral(
                      "SELECT A.*, B.*, S.Factura AS Factura, V.Nombre AS NomVendedor"
                      " FROM tbl_app_credito A"
                      " LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
                      " LEFT JOIN tbl_app_saldos S ON S.Id = A.Documento"
                      " LEFT JOIN tbl_app_vendedores V ON V.Id = S.Vendedor"
                      " WHERE A.Pagado = %1")
                      .arg(dialect.boolean(false));
    if (porVencimiento) {
        // The bound is the end of the chosen day, so an instalment due at any hour of it counts;
        // one with a NULL due date fails the comparison and is left out.
        sql += QStringLiteral(" AND A.FechaVencimiento <= :fecha");
        params.insert(QStringLiteral("fecha"), db::dayEnd(vencidasA));
    }
    // Sorting by seller first keeps each seller's rows together; the id settles ties so the order
    // is repeatable.
    sql += porVendedor ? QStringLiteral(" ORDER BY V.Nombre, B.Nombre, A.FechaVencimiento, A.Id")
                       : QStringLiteral(" ORDER BY B.Nombre, A.FechaVencimiento, A.Id");
    r.add(QStringLiteral("FDSaldosClientes"), sql, params);
    return r;
}

ReportRequest PagosCreditosOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("PagosCreditos");
    // Gives one row per receipt line with the receipt's columns repeated: a receipt of three lines
    // gives three rows, one without lines a single row.
    r.add(QStringLiteral("DSPagosCredito"),
          QStringLiteral("SELECT R.*, L.*, C.Nombre AS NomCliente FROM Tbl_App_SaldosCredito R"
                         " LEFT JOIN Tbl_App_KardexCredito L ON L.Saldo = R.Id"
                         " LEFT JOIN tbl_app_clientes C ON C.Id = R.Cliente"
                         " WHERE R.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY R.Fecha, R.Cliente, R.Id, L.Id"),
          range.params());
    return r;
}

ReportRequest SeguimientoCreditosOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("SeguimientoCredito");
    // Each payment and the sale itself are paired with every instalment of
    // the sale, as the follow-up lists them.
    const QString date = liquidacion ? QStringLiteral("C.FechaLiquidacion") : QStringLiteral("C.Fecha");
    // A sale with 3 instalments in range and 2 payments gives 3 x 2 payment rows plus 3 for the
    // sale itself, 9 in all. The second SELECT is matched to the first by position and takes its
    // column names, which ORDER BY relies on. Each half has its own pair of date placeholders,
    // hence two pairs of parameters.
    r.add(QStringLiteral("DSSeguimiento"),
          QStringLiteral("SELECT K.Documento AS Nota, S.Total AS Total, K.Cantidad AS Pago, K.Efectivo AS Efectivo,"
                         " K.Tarjeta AS Tarjeta, K.Cheque AS Cheque, K.Fecha AS Fecha, U.Nombre AS NomUsuario,"
                         " C.Fecha AS FechaCreacion, C.FechaLiquidacion AS FechaLiquidacion, B.Nombre AS NomCliente,"
                         " C.Cliente AS ClienteId, R.InfoExtra AS InfoExtraDato"
                         " FROM tbl_app_kardexcredito K"
                         " JOIN tbl_app_credito C ON C.Documento = K.Documento"
                         " LEFT JOIN tbl_app_saldos S ON S.Id = K.Documento"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = K.Usuario"
                         " LEFT JOIN tbl_app_clientes B ON B.Id = C.Cliente"
                         " LEFT JOIN tbl_app_saldoscredito R ON R.Id = K.Saldo"
                         " WHERE %1 BETWEEN :fecha1 AND :fecha2"
                         " UNION ALL "
                         "SELECT S.Id, S.Total, S.Total - S.Cambio, S.EfectivoPagado, S.Tarjeta, S.Cheque, S.Fecha,"
                         " U.Nombre, C.Fecha, C.FechaLiquidacion, B.Nombre, C.Cliente, S.InfoExtra"
                         " FROM tbl_app_saldos S"
                         " JOIN tbl_app_credito C ON C.Documento = S.Id"
                         " LEFT JOIN tbl_app_usuarios U ON U.Id = S.Usuario"
                         " LEFT JOIN tbl_app_clientes B ON B.Id = C.Cliente"
                         " WHERE %1 BETWEEN :fecha3 AND :fecha4"
                         " ORDER BY Nota, Fecha")
              .arg(date),
          range.params(2));
    return r;
}

ReportRequest VentasCobranzaOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = QStringLiteral("VentasCobranza");
    QVariantMap params = range.params(2);
    // Shared by both halves so that their columns line up; %1 takes the collection date. The
    // profit is price less cost over the lines: 2 units at 10 costing 6 give 20 - 12 = 8.
    const QString columns = QStringLiteral(
        "SELECT A.*, B.Nombre AS Nomcliente, %1 AS FechaLiq,"
        " (SELECT SUM(K.Cantidad * K.Precio) - SUM(K.Cantidad * K.Costo) FROM tbl_app_kardex K WHERE K.Saldo = A.Id) "
        "AS Ganancia,"
        " V.Nombre AS NomVendedor FROM tbl_app_saldos A"
        " LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
        " LEFT JOIN tbl_app_vendedores V ON V.Id = A.Vendedor");
    // A credit sale gives one row for each instalment settled in the range; UNION ALL keeps such
    // rows even when they are identical, where UNION would merge them. The seller ids are bound
    // under a separate name in each half.
    r.add(
        QStringLiteral("DSVentasCobranza"),
        columns.arg(QStringLiteral("A.Fecha")) +
            QStringLiteral(" WHERE A.Credito = %1 AND A.Fecha BETWEEN :fecha1 AND :fecha2 AND A.Vendedor IN (%2)")
                .arg(dialect.boolean(false), boundIds(QStringLiteral("contado"), vendedores, params)) +
            QStringLiteral(" UNION ALL ") + columns.arg(QStringLiteral("C.FechaLiquidacion")) +
            QStringLiteral(" JOIN tbl_app_credito C ON C.Documento = A.Id"
                           " WHERE A.Credito = %1 AND C.Pagado = %1 AND C.FechaLiquidacion BETWEEN :fecha3 AND :fecha4"
                           " AND A.Vendedor IN (%2) ORDER BY Vendedor, Id, FechaLiq")
                .arg(dialect.boolean(true), boundIds(QStringLiteral("credito"), vendedores, params)),
        params);
    r.variables = {{QStringLiteral("Fecha1"), range.from.toString(QStringLiteral("dd/MM/yyyy"))},
                   {QStringLiteral("Fecha2"), range.to.toString(QStringLiteral("dd/MM/yyyy"))}};
    return r;
}

}  // namespace morva::reports

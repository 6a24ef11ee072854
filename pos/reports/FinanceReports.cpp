/*
 * Builds the cash flow report, with or without VAT, and the balance sheet. The cash flow gathers
 * sums and movements between two dates. The balance looks at one moment: it takes the latest
 * stored snapshot for each family, bank account and liability, and works out the value of the
 * assets in SQL. Both methods collect statements with their bound values, and put the dates to be
 * printed into the request's variables.
 */
#include "pos/reports/FinanceReports.h"

#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

QString shortDate(const QDate& day) { return day.toString(QStringLiteral("dd/MM/yyyy")); }

// The value of the newest row (largest Id) of a history up to :<limit>, per owner.
QString newest(const QString& value, const QString& history, const QString& ownerColumn, const QString& owner,
               const QString& limit) {
    // Builds a scalar subquery for use as a column. The owner is a column of the enclosing query,
    // such as F.Id, and limit is a placeholder name without its colon. The newest row is the one
    // with the largest Id among those dated up to the limit, even if another has a later date. An
    // owner without such a row gets null and stays in the list.
    return QStringLiteral(
               "(SELECT H.%1 FROM %2 H WHERE H.Id = (SELECT MAX(Z.Id) FROM %2 Z WHERE Z.%3 = %4"
               " AND Z.Fecha <= :%5))")
        .arg(value, history, ownerColumn, owner, limit);
}

}  // namespace

ReportRequest FlujoOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    const QVariantMap params = range.params();
    // Income first, then expenses, each by category name and date.
    const QString half = QStringLiteral(
        "SELECT M.*, C.Categoria AS NomCategoria, %1 AS Orden FROM tbl_app_movimientosfinanzas M"
        " LEFT JOIN tbl_app_categoriasfinanzas C ON C.Id = M.Categoria"
        " WHERE M.Cantidad %2 0 AND M.Fecha BETWEEN :%3 AND :%4");
    // The same select is used twice, for amounts above and below zero, so a movement of exactly 0
    // appears in neither half. UNION ALL keeps equal rows, which are separate movements. The
    // halves use different placeholder names, fecha1 and fecha2 against fecha3 and fecha4, which
    // is why this statement is given range.params(2).
    const QString movimientos = QStringLiteral("SELECT * FROM (") +
                                half.arg(QStringLiteral("1"), QStringLiteral(">"), QStringLiteral("fecha1"),
                                         QStringLiteral("fecha2")) +
                                QStringLiteral(" UNION ALL ") +
                                half.arg(QStringLiteral("2"), QStringLiteral("<"), QStringLiteral("fecha3"),
                                         QStringLiteral("fecha4")) +
                                QStringLiteral(") T ORDER BY T.Orden, T.NomCategoria, T.Fecha, T.Id");
    if (conIva) {
        r.templateName = QStringLiteral("EgrIngIVA");
        // The amounts come from the lines and the type from their note. The inner join leaves out
        // lines whose note is not found.
        r.add(QStringLiteral("DsVentasIVA"),
              QStringLiteral("SELECT SUM(K.TotalIVA) AS totalIvaK, SUM(K.Cantidad * K.PrecioSIVA) AS SubTotalK,"
                             " SUM(K.Subtotal) AS Total, SUM(K.TotalIEPS) AS TotalIEPSK FROM tbl_app_kardex K"
                             " JOIN tbl_app_saldos S ON S.Id = K.Saldo"
                             " WHERE S.Tipo = 'Venta' AND K.Fecha BETWEEN :fecha1 AND :fecha2"),
              params);
        r.add(QStringLiteral("FDFlujoMovimientos"), movimientos, range.params(2));
    } else {
        r.templateName = QStringLiteral("FlujoDeEfectivo");
        // ABS makes income and expenses add up as sizes: +20 and -30 in one category give 50, not
        // -10.
        r.add(QStringLiteral("FDGrafica"),
              QStringLiteral(
                  "SELECT M.Categoria AS Categoria, SUM(ABS(M.Cantidad)) AS total, C.Categoria AS Categoria"
                  " FROM tbl_app_movimientosfinanzas M LEFT JOIN tbl_app_categoriasfinanzas C ON C.Id = M.Categoria"
                  " WHERE M.Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY M.Categoria, C.Categoria"
                  " ORDER BY M.Categoria"),
              params);
        // Credit sales are left out here, and the money received on credit comes from
        // FDPagosCredito below.
        r.add(QStringLiteral("FDFlujoVentas"),
              QStringLiteral("SELECT SUM(Total) AS totalventas FROM tbl_app_saldos"
                             " WHERE Tipo = 'Venta' AND Credito = %1 AND Fecha BETWEEN :fecha1 AND :fecha2")
                  .arg(dialect.boolean(false)),
              params);
        r.add(QStringLiteral("FDFlujoMovimientos"), movimientos, range.params(2));
        r.add(QStringLiteral("FDPagosCredito"),
              QStringLiteral(
                  "SELECT SUM(Cantidad) AS total FROM tbl_app_kardexcredito WHERE Fecha BETWEEN :fecha1 AND :fecha2"),
              params);
        r.add(QStringLiteral("FDKardexCXP"),
              QStringLiteral("SELECT SUM(Cantidad) AS total FROM tblCtrl_Kardexcuentasxpagar"
                             " WHERE Fecha BETWEEN :fecha1 AND :fecha2"),
              params);
    }
    // These are texts to print. They share their names with the bound parameters but are separate
    // from them.
    r.variables.insert(QStringLiteral("fecha1"), shortDate(range.from));
    r.variables.insert(QStringLiteral("fecha2"), shortDate(range.to));
    return r;
}

ReportRequest BalanceOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = QStringLiteral("BalanceGeneral");
    // The limit is the end of the day, so that snapshots taken during the day itself still count.
    const QString limit = db::dayEnd(dia);
    const QVariantMap fecha{{QStringLiteral("fecha"), limit}};
    r.add(QStringLiteral("FDMercancias"),
          QStringLiteral("SELECT F.Id, F.Nombre, %1 AS ValorM FROM tbl_app_familias F ORDER BY F.Nombre, F.Id")
              .arg(newest(QStringLiteral("Total"), QStringLiteral("tbl_hist_mercancias"), QStringLiteral("Familia"),
                          QStringLiteral("F.Id"), QStringLiteral("fecha"))),
          fecha);
    // Straight-line depreciation per month boundary passed; without a life the
    // asset is worth its resale value rather than a division by zero.
    const QString monthsOwned = QStringLiteral("(:mesLimite - (%1 * 12 + %2))")
                                    .arg(dialect.datePart(db::DatePart::Year, QStringLiteral("A.Fecha")),
                                         dialect.datePart(db::DatePart::Month, QStringLiteral("A.Fecha")));
    // Years and months become one running number: March 2024 is 2024 * 12 + 3 = 24291 and November
    // 2023 is 24287, so 4 months have passed. With a price of 1300, a resale value of 100 and a
    // life of 12, the value is 1300 - 1200 / 12 * 4 = 900. The factor 1.0 prevents integer
    // division from dropping the fraction. Assets bought after the limit are filtered out, so the
    // count of months is not negative.
    r.add(
        QStringLiteral("FDActivos"),
        QStringLiteral("SELECT A.Id, A.Nombre, A.Precio, A.Precioreventa, A.TiempoVida, A.Fecha, %1 AS Valor"
                       " FROM tbl_app_activos A WHERE A.Fecha <= :fecha2 ORDER BY A.Id")
            .arg(dialect.iif(
                QStringLiteral("A.TiempoVida = 0"), QStringLiteral("A.Precioreventa"),
                QStringLiteral("A.Precio - (A.Precio - A.Precioreventa) * 1.0 / A.TiempoVida * %1").arg(monthsOwned))),
        {{QStringLiteral("fecha2"), limit}, {QStringLiteral("mesLimite"), dia.year() * 12 + dia.month()}});
    // The subquery is correlated on B.Id, so each account is listed once, with a null balance if
    // it has no snapshot yet.
    r.add(QStringLiteral("FDBancos"),
          QStringLiteral("SELECT B.Id, B.Cuenta, B.Banco, %1 AS SaldoM FROM tbl_app_cuentasbancos B"
                         " ORDER BY B.Banco, B.Cuenta")
              .arg(newest(QStringLiteral("Saldo"), QStringLiteral("tbl_hist_bancos"), QStringLiteral("Cuenta"),
                          QStringLiteral("B.Id"), QStringLiteral("fecha"))),
          fecha);
    r.add(QStringLiteral("FDPasivos"),
          QStringLiteral("SELECT P.Id, P.Nombre, %1 AS SaldoM FROM tbl_app_pasivos P ORDER BY P.Nombre")
              .arg(newest(QStringLiteral("Saldo"), QStringLiteral("tbl_hist_pasivos"), QStringLiteral("Pasivo"),
                          QStringLiteral("P.Id"), QStringLiteral("fecha"))),
          fecha);
    // This history has no owner column in the condition, so a single row, the latest up to the
    // limit, serves the whole report.
    r.add(QStringLiteral("FDCuentasXPagarXCobrar"),
          QStringLiteral("SELECT * FROM Tbl_Hist_CuentasXPagarXCobrar WHERE Id ="
                         " (SELECT MAX(Id) FROM Tbl_Hist_CuentasXPagarXCobrar WHERE Fecha <= :fecha)"),
          fecha);
    r.variables.insert(QStringLiteral("FechaRep"), dayMonthYear(dia));
    return r;
}

}  // namespace morva::reports

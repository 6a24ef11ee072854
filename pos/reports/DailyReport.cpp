/*
 * Builds the request for the daily report: a template name, one SQL statement per data set and the
 * heading with the range. The range and the optional user are turned once into a condition string
 * and a parameter map that the statements share. For that condition to fit, the table that carries
 * the date and the user must have the alias A in each statement that uses it.
 */
#include "pos/reports/DailyReport.h"

#include "common/MexicanFormat.h"

namespace morva::reports {

namespace {

QString doubleSeparated(const QDate& day) {
    // The day is padded to two digits and the month is its abbreviation, so 5 January 2024 gives a
    // text like 05//Ene/2024. The double slash belongs to the heading's format.
    return QStringLiteral("%1//%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthAbbreviation(day.month())))
        .arg(day.year());
}

}  // namespace

QString diarioRango(const DateRange& range) {
    return QStringLiteral("Del ") + doubleSeparated(range.from) + QStringLiteral(" al ") + doubleSeparated(range.to);
}

ReportRequest DiarioOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    r.templateName = QStringLiteral("Diario");
    QVariantMap params = range.params();
    QString byUser;  // on the rows of the table aliased A
    // The condition and its value are added together, so :usuario is bound only when the
    // statements mention it. For user 0 byUser stays empty and no row is filtered by user.
    if (usuario != 0) {
        params.insert(QStringLiteral("usuario"), usuario);
        byUser = QStringLiteral(" AND A.Usuario = :usuario");
    }
    // Starts with a space and no AND, so the text before it must end in WHERE or AND. Further
    // clauses can follow it directly.
    const QString inRange = QStringLiteral(" A.Fecha BETWEEN :fecha1 AND :fecha2") + byUser;
    // The left join repeats the note's own columns on each of its lines, and a note without lines
    // still gives one row. Ordering by A.Id first keeps the lines of a note together. The %1 left
    // open is the credit flag, filled in below for cash and for credit.
    const QString sales = QStringLiteral(
                              "SELECT A.*, B.*, C.Nombre AS NomCliente FROM tbl_app_saldos A"
                              " LEFT JOIN tbl_app_kardex B ON B.Saldo = A.Id"
                              " LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente"
                              " WHERE A.Credito = %1 AND") +
                          inRange + QStringLiteral(" ORDER BY A.Id, B.Id");
    r.add(QStringLiteral("DSVentasContado"), sales.arg(dialect.boolean(false)), params);
    r.add(QStringLiteral("DSVentasCredito"), sales.arg(dialect.boolean(true)), params);
    // Summed from the notes alone: joined to the lines, a card payment of 100 on a note with three
    // lines would count as 300.
    r.add(QStringLiteral("DSTotalCred"),
          QStringLiteral(
              "SELECT SUM(A.Tarjeta) AS tottarjeta, SUM(A.Cheque) AS totcheque, SUM(A.EfectivoPagado) AS totefe"
              " FROM tbl_app_saldos A WHERE A.Credito = %1 AND")
                  .arg(dialect.boolean(true)) +
              inRange,
          params);
    r.add(QStringLiteral("DSApartados"),
          QStringLiteral("SELECT A.*, B.*, C.Nombre AS NomCliente FROM tbl_app_saldosapartados A"
                         " LEFT JOIN tbl_app_kardexapartados B ON B.Saldo = A.Id"
                         " LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente WHERE") +
              inRange + QStringLiteral(" ORDER BY A.Id, B.Id"),
          params);
    r.add(QStringLiteral("DSTotApartados"),
          QStringLiteral("SELECT SUM(A.Tarjeta) AS tottarjeta, SUM(A.Cheque) AS totcheque, SUM(A.Efectivo) AS totefe"
                         " FROM tbl_app_saldosapartados A WHERE") +
              inRange,
          params);
    // Only rows of type Abono are listed. L is the layaway being paid, joined to show its total
    // beside each payment.
    r.add(QStringLiteral("DSPAgosApartados"),
          QStringLiteral("SELECT A.*, C.Nombre AS NomCliente, L.Total AS TotalAde FROM tbl_app_saldospagosapartados A"
                         " LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente"
                         " LEFT JOIN tbl_app_saldosapartados L ON L.Id = A.Apartado"
                         " WHERE A.Tipo = 'Abono' AND") +
              inRange + QStringLiteral(" ORDER BY A.Fecha, A.Id"),
          params);
    r.add(QStringLiteral("DSPAgosCreditos"),
          QStringLiteral("SELECT A.*, C.Nombre AS NomCliente, K.saldo AS Saldocred, R.InfoExtra AS InfoExtraPago"
                         " FROM tbl_app_kardexcredito A"
                         " LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente"
                         " LEFT JOIN tbl_app_credito K ON K.Id = A.Credito"
                         " LEFT JOIN tbl_app_saldoscredito R ON R.Id = A.Saldo WHERE") +
              inRange + QStringLiteral(" ORDER BY A.Documento, A.Id"),
          params);
    r.add(QStringLiteral("DSTotalesPAgosCreditos"),
          QStringLiteral("SELECT SUM(A.Cantidad) AS TotalPagado FROM tbl_app_kardexcredito A WHERE") + inRange, params);
    // Cancelled notes are chosen by the day they were cancelled, not the day of the sale, so this
    // statement has its own date condition and takes just byUser from the shared text.
    r.add(QStringLiteral("FdCancelaciones"),
          QStringLiteral("SELECT A.*, C.Nombre AS NomCliente FROM tbl_app_saldoscanceladas A"
                         " LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente"
                         " WHERE A.FechaCancelacion BETWEEN :fecha1 AND :fecha2") +
              byUser + QStringLiteral(" ORDER BY A.FechaCancelacion, A.Id"),
          params);
    // The lines are added up per code and name before the product and family are joined, so a code
    // sold under two names gives two rows. The average price counts each line once, whatever its
    // quantity: 1 piece at 10 and 9 pieces at 20 average 15.
    r.add(QStringLiteral("FDVentasFamilia"),
          QStringLiteral("SELECT T.*, F.Nombre AS NomFamilia FROM ("
                         "SELECT B.Codigo AS Codigo, B.Nombre AS Nombre, SUM(B.Cantidad) AS Cantidad,"
                         " AVG(B.Precio) AS PrecioPromedio, SUM(B.Subtotal) AS SubTotalVentas"
                         " FROM tbl_app_saldos A LEFT JOIN tbl_app_kardex B ON B.Saldo = A.Id"
                         " WHERE A.Credito = %1 AND")
                  .arg(dialect.boolean(false)) +
              inRange +
              QStringLiteral(" GROUP BY B.Codigo, B.Nombre) T"
                             " LEFT JOIN tbl_app_productos P ON P.Id = T.Codigo"
                             " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                             " ORDER BY P.Familia, T.Codigo"),
          params);
    r.variables.insert(QStringLiteral("Rango"), diarioRango(range));
    return r;
}

}  // namespace morva::reports

/*
 * Builds the requests for the customer sales, simplified cash cut and extra data reports, each a
 * template name with its data sets, parameters and, where needed, template variables. The customer
 * report picks one of four queries by choice; the cash cut adds three data sets over one date
 * range, two of them with an optional user filter. Grouped queries take names through MAX, since a
 * column outside GROUP BY has to be aggregated.
 */
#include "pos/reports/CustomerReports.h"

#include <QStringList>

namespace morva::reports {

namespace {

// The customer's address and credit columns as one customer row shows them.
const QString kCustomerColumns = QStringLiteral(
    " MAX(B.Direccion) AS DIreccionCompleta, MAX(B.Correo) AS Correo, MAX(B.Telefono) AS Telefono,"
    " MAX(B.RazonSocial) AS RazonSocial, MAX(B.RFC) AS RFC, MAX(B.Colonia) AS Colonia, MAX(B.Ciudad) AS Ciudad,"
    " MAX(B.Estado) AS Estado, MAX(B.CP) AS CP, MAX(B.LimiteCredito) AS LimiteCredito,"
    " MAX(B.DiasCredito) AS DiasCredito, MAX(B.NumeroExt) AS NumeroExt, MAX(B.NumeroInt) AS NumeroInt,"
    " MAX(B.Localidad) AS Localidad");

QString fechaRep(const DateRange& range) {
    return QStringLiteral(" Del ") + dayMonthYear(range.from) + QStringLiteral(" Al ") + dayMonthYear(range.to);
}

}  // namespace

ReportRequest VentasClienteOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    switch (choice) {
    case Choice::General:
        r.templateName = QStringLiteral("VentasXCliente");
        // The totals are grouped in an inner query so that the category name is joined to one
        // finished row per customer. Customers with no category count as 0, which sorts them
        // together.
        r.add(QStringLiteral("FDVentasXCliente"),
              QStringLiteral("SELECT G.*, C.Nombre AS NomCategoria FROM ("
                             "SELECT MAX(B.Nombre) AS Cliente, A.Cliente AS ClienteId, SUM(A.Total) AS CompraTotal,"
                             " SUM(A.SubTotal) AS SubTotalCliente, SUM(A.TotalIVA) AS TotalIVACliente,"
                             " SUM(A.TotalIEPS) AS TotalIEPSCliente, SUM(A.TotalISH) AS TotalISHCliente,") +
                  kCustomerColumns +
                  QStringLiteral(
                      ", MAX(CASE WHEN B.Categoria IS NULL THEN 0 ELSE B.Categoria END) AS Categoria"
                      " FROM tbl_app_saldos A LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
                      " WHERE A.Cliente IS NOT NULL AND A.Tipo = 'Venta' AND A.Fecha BETWEEN :fecha1 AND :fecha2"
                      " GROUP BY A.Cliente) G"
                      " LEFT JOIN tbl_app_categoriasclientes C ON C.Id = G.Categoria"
                      " ORDER BY G.Categoria, G.CompraTotal DESC"),
              range.params());
        break;
    case Choice::Mensual: {
        r.templateName = QStringLiteral("VentasxClientexMes");
        const QString mes = dialect.datePart(db::DatePart::Month, QStringLiteral("A.Fecha"));
        const QString ano = dialect.datePart(db::DatePart::Year, QStringLiteral("A.Fecha"));
        // Sales are grouped by year as well as month, so January 2025 and January 2026 stay apart.
        // The left join with A.Id IS NULL keeps customers who have no sale at all, as one row with
        // no month; a customer whose sales all fall outside the range is not listed.
        r.add(QStringLiteral("DSVentasxMes"),
              QStringLiteral(
                  "SELECT SUM(A.Total) AS sumtotal, B.Id AS id, %1 AS mes, %2 AS ano, MAX(B.Nombre) AS ClienteNom,")
                      .arg(mes, ano) +
                  kCustomerColumns +
                  QStringLiteral(" FROM tbl_app_clientes B LEFT JOIN tbl_app_saldos A ON A.Cliente = B.Id"
                                 " WHERE A.Fecha BETWEEN :fecha1 AND :fecha2 OR A.Id IS NULL"
                                 " GROUP BY %1, %2, B.Id ORDER BY B.Id, %1, %2")
                      .arg(mes, ano),
              range.params());
        break;
    }
    case Choice::PorFamilia:
        r.templateName = QStringLiteral("VentasxClientexFamilia");
        // Amounts come from the note's lines, not its total, because one note can mix families.
        // Lines with no family found form one group of their own for each customer.
        r.add(QStringLiteral("DSPorFamilia"),
              QStringLiteral("SELECT SUM(K.Subtotal) AS Total, A.Cliente AS cliente, P.Familia AS Familia,"
                             " MAX(F.Nombre) AS NomFamilia, MAX(B.Nombre) AS NomCliente"
                             " FROM tbl_app_kardex K"
                             " LEFT JOIN tbl_app_saldos A ON A.Id = K.Saldo"
                             " LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
                             " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                             " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                             " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2"
                             " GROUP BY A.Cliente, P.Familia ORDER BY P.Familia, A.Cliente"),
              range.params());
        r.variables.insert(QStringLiteral("fecharep"), fechaRep(range));
        break;
    case Choice::Detallado:
        r.templateName = QStringLiteral("VentasxclienteDetallado");
        // The name is part of the key, so a product sold under two names gives two rows. The
        // average price is taken over lines, not units: 1 unit at 10 and 9 at 20 average 15.
        r.add(QStringLiteral("DSDetallado"),
              QStringLiteral("SELECT K.Codigo AS Codigo, A.Cliente AS Cliente, K.Nombre AS Producto,"
                             " MAX(B.Nombre) AS NCliente, AVG(K.Precio) AS PromPrecio, SUM(K.Cantidad) AS SumaCantidad,"
                             " SUM(K.Subtotal) AS Sumatotal"
                             " FROM tbl_app_kardex K"
                             " LEFT JOIN tbl_app_saldos A ON A.Id = K.Saldo"
                             " LEFT JOIN tbl_app_clientes B ON B.Id = A.Cliente"
                             " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2"
                             " GROUP BY A.Cliente, K.Codigo, K.Nombre ORDER BY A.Cliente, K.Codigo"),
              range.params());
        r.variables.insert(QStringLiteral("fecharep"), fechaRep(range));
        break;
    }
    return r;
}

ReportRequest CorteSimplificadoOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("CorteDeCajaSimplificado");
    QVariantMap params = range.params();
    QString lineUser, noteUser;
    // 0 stands for all users. The parameter is added only together with the condition that uses
    // it, so no value is bound without a placeholder.
    if (usuario != 0) {
        params.insert(QStringLiteral("usuario"), usuario);
        lineUser = QStringLiteral(" AND K.Usuario = :usuario");
        noteUser = QStringLiteral(" AND Usuario = :usuario");
    }
    // The same expression has to appear in SELECT and GROUP BY, so it is built once.
    const QString cut = nameCut(QStringLiteral("K.Nombre"));
    // A product sold at two prices gives two rows, because the price and the special price are in
    // the key. That also lets the special amount be the special price times the summed units: 3 +
    // 2 units at 8 give 40. The largest quantities come first unless the order is by name.
    r.add(QStringLiteral("FDCorteCajaSimplificado"),
          QStringLiteral(
              "SELECT K.Codigo AS Codigo, MAX(P.CodigoDeBarras) AS CodBarras, MAX(P.CodigoProveedor) AS CodProveedor,"
              " K.Precio AS precio, K.PrecioEspecial * SUM(K.Cantidad) AS Especial, %1 AS Producto,"
              " SUM(K.Cantidad) AS Cant, SUM(K.Subtotal) AS Total, MAX(K.Fecha) AS Fec,"
              " MAX(F.Nombre) AS NomFam, P.Familia AS Familia"
              " FROM tbl_app_kardex K"
              " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
              " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
              " WHERE K.Tipo = 'Venta' AND K.Fecha BETWEEN :fecha1 AND :fecha2%2"
              " GROUP BY K.Codigo, %1, K.Precio, K.PrecioEspecial, P.Familia ORDER BY %3")
              .arg(cut, lineUser, porNombre ? cut : QStringLiteral("SUM(K.Cantidad) DESC, ") + cut),
          params);
    // The per-user totals are left empty (with their columns) for one user or
    // when the user excludes them.
    QVariantMap totals = range.params();
    // With 0 the condition 1 = :incluir is false for each line, and GROUP BY over no lines gives
    // no rows.
    totals.insert(QStringLiteral("incluir"), usuario == 0 && !excluirTotalesUsuario ? 1 : 0);
    r.add(QStringLiteral("DSTotalUsuarios"),
          QStringLiteral("SELECT K.Usuario AS IdUsuario, MAX(U.Nombre) AS NUsuario, SUM(K.Subtotal) AS SumaTotal"
                         " FROM tbl_app_kardex K LEFT JOIN tbl_app_usuarios U ON U.Id = K.Usuario"
                         " WHERE 1 = :incluir AND K.Fecha BETWEEN :fecha1 AND :fecha2"
                         " GROUP BY K.Usuario ORDER BY K.Usuario, SUM(K.Subtotal) DESC"),
          totals);
    // Having no GROUP BY, this gives one row even when no note matches, its sums then NULL.
    r.add(QStringLiteral("DSMETODOSPAGO"),
          QStringLiteral("SELECT SUM(EfectivoPagado) AS Efectivo, SUM(Tarjeta) AS Tarjeta, SUM(Cheque) AS Cheque"
                         " FROM tbl_app_saldos WHERE Fecha BETWEEN :fecha1 AND :fecha2") +
              noteUser,
          params);
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm");
    // The heading spells out whole days: 5 March 2025 alone reads Del 05/03/2025 00:00 Al
    // 05/03/2025 23:59.
    r.variables = {{QStringLiteral("Fecha"), QStringLiteral("Del ") + range.from.startOfDay().toString(format) +
                                                 QStringLiteral(" Al ") + range.to.endOfDay().toString(format)},
                   {QStringLiteral("Usuario"), nombreUsuario}};
    return r;
}

ReportRequest DatosExtrasOptions::request() const {
    ReportRequest r;
    r.templateName = QStringLiteral("DatosExtras");
    QStringList filled;
    // Makes one test for each field from Campo1 to Campo25, so a note is listed when at least one
    // holds text. A note without an extra data row has NULL in all of them and is left out despite
    // the left join.
    for (int n = 1; n <= 25; ++n) filled << QStringLiteral("COALESCE(E.Campo%1, '') <> ''").arg(n);
    // The parentheses round %1 keep the ORs under the date condition; without them rows from other
    // dates would match.
    r.add(QStringLiteral("DSDatosExtras"),
          QStringLiteral("SELECT A.*, E.* FROM tbl_app_saldos A"
                         " LEFT JOIN tbl_app_saldosdatosextras E ON E.Nota = A.Id"
                         " WHERE A.Fecha BETWEEN :fecha1 AND :fecha2 AND (%1) ORDER BY A.Id, E.Id")
              .arg(filled.join(QStringLiteral(" OR "))),
          range.params());
    return r;
}

}  // namespace morva::reports

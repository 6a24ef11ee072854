/*
 * Builds the note report in two layouts. The detailed one lists sale lines with the columns of
 * their note in three data sets. The other lists notes by section, such as invoiced, cancelled or
 * discounted, and can narrow a section to almost nothing without removing its data set. The SQL is
 * assembled from shared fragments that rely on fixed aliases: A is the note, C its customer, U its
 * user, L a line in the detailed layout and N a note inside the invoice grouping.
 */
#include "pos/reports/NoteDetailReport.h"

#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

using Section = DetallesNotasOptions::Section;

// The customer's name of a header A joined with its customer C, or "Publico En General".
QString customerName(const db::Dialect& dialect) {
    // Covers both a customer whose name is empty and a note whose customer was not found, since
    // the left join then gives null.
    return dialect.iif(QStringLiteral("C.Nombre IS NULL OR C.Nombre = ''"), QStringLiteral("'Publico En General'"),
                       QStringLiteral("C.Nombre"));
}

// Needs the note under the alias A. The boolean literal comes from the dialect because databases
// write it differently.
QString paymentKind(const db::Dialect& dialect) {
    return dialect.iif(QStringLiteral("A.Credito = %1").arg(dialect.boolean(true)), QStringLiteral("'Crédito'"),
                       QStringLiteral("'Contado'"));
}

// The columns every note listing adds to a header A: its customer's name,
// cash or credit, its lines' taxes and sub-total, and its user.
QString noteColumns(const db::Dialect& dialect) {
    // Starts with a comma, so it must follow another column such as A.*. The names C and U exist
    // only if noteJoins is part of the same query. The sums are subqueries and not a join, so a
    // note with several lines remains one row; for a note without lines they are null.
    return QStringLiteral(
               ", %1 AS NomCliente, %2 AS TipoPago,"
               " (SELECT SUM(K.TotalIVA) FROM tbl_app_kardex K WHERE K.Saldo = A.Id) AS TotIVA,"
               " (SELECT SUM(K.Cantidad * K.PrecioSIVA) FROM tbl_app_kardex K WHERE K.Saldo = A.Id) AS Subtotal10,"
               " (SELECT SUM(K.TotalIEPS) FROM tbl_app_kardex K WHERE K.Saldo = A.Id) AS TotIEPS,"
               " U.Nombre AS NomUsuario")
        .arg(customerName(dialect), paymentKind(dialect));
}

// The customer column is a choice because a note holds two: Cliente for the sale and
// ClienteFactura for the customer invoiced.
QString noteJoins(const QString& customerColumn) {
    return QStringLiteral(
               " LEFT JOIN tbl_app_clientes C ON C.Id = A.%1 LEFT JOIN tbl_App_Usuarios U ON U.Id = A.Usuario")
        .arg(customerColumn);
}

// The UUID of the stamped invoice of a header A.
const QString kInvoiceUuid = QStringLiteral("(SELECT MAX(D.UUID) FROM tbl_App_CFDIs D WHERE D.Folio = A.Factura)");

// Notes of `table` grouped per invoice: sums, largest values and the average exchange rate.
QString perInvoice(const db::Dialect& dialect, const QString& table, const QString& where, const QString& extra) {
    // The inner query computes the columns of each note, and the outer one groups them by invoice:
    // two notes of 100 and 250 on the same invoice give one row with Total1 350. Credit is turned
    // into 1 or 0 first, because not every database accepts MAX on a boolean; the result is 1 if
    // at least one note is on credit. The where text must refer to A, while extra must start with
    // a comma and refer to N. The seven arguments are filled in one pass, so their order must
    // follow the numbers.
    return QStringLiteral(
               "SELECT N.Factura, SUM(N.Total) AS Total1, SUM(N.Efectivo) AS Efectivo1, SUM(N.Cambio) AS Cambio1,"
               " SUM(N.Tarjeta) AS Tarjeta1, SUM(N.Cheque) AS Cheque1, SUM(N.EfectivoPagado) AS EfectivoPagado1,"
               " SUM(N.Dolares) AS dolares1, SUM(N.TotIVA) AS TotIVA1, SUM(N.Subtotal10) AS SubTotal1,"
               " SUM(N.TotIEPS) AS TotIEPS1, MAX(N.Iva) AS IVA1, MAX(N.CreditoFlag) AS Credito1, MAX(N.Cliente) AS "
               "Cliente1,"
               " MAX(N.Vendedor) AS Vendedor1, MAX(N.Usuario) AS Usuario1, MAX(N.FechaFactura) AS FEchaFactura1,"
               " MAX(N.ClienteFactura) AS ClienteFactura1, MAX(N.Cuenta) AS Cuenta1, MAX(N.MetodoPago) AS MetodoPAgo1,"
               " MAX(N.Mercadotecnia) AS Marcadotecnia1, MAX(N.Almacen) AS Almacen1, MAX(N.Monedero) AS Monedero1,"
               " MAX(N.NomCliente) AS NomCliente1, MAX(N.TipoPago) AS TipoPago1, AVG(N.TipoDeCambio) AS TipoDeCambio1%1"
               " FROM (SELECT A.*, %2 AS CreditoFlag, C.RFC AS RFCCliente, %7 AS UUIDFactura%3 FROM %4 A%5 WHERE %6) N"
               " GROUP BY N.Factura ORDER BY MAX(N.Fecha)")
        .arg(extra,
             dialect.iif(QStringLiteral("A.Credito = %1").arg(dialect.boolean(true)), QStringLiteral("1"),
                         QStringLiteral("0")),
             noteColumns(dialect), table, noteJoins(QStringLiteral("ClienteFactura")), where, kInvoiceUuid);
}

// The columns of a sale line L and of its header A that the detailed listings show.
const QString kLineColumns = QStringLiteral(
    "L.Id, L.Codigo, L.Nombre, L.Precio, L.Cantidad, L.Subtotal, L.Total, L.Fecha, L.Tipo, L.Saldo, L.Costo,"
    " L.PrecioEspecial, L.Vendedor, L.Proveedor, L.Iva, L.PrecioSIVA, L.TotalIVA, L.Usuario, L.Corte, L.Comision,"
    " L.Unidad, L.ExAct, L.Almacen, L.IEPS, L.TotalIEPS, L.Monedero, L.MonederoId, L.ISH, L.TotalISH, L.SubTotalIVA,"
    " L.Movimiento, L.PendientesEntrega, L.Descuento, L.PrecioEspecialSIVA, A.Id AS IdSaldos, A.Total AS TotalSaldos,"
    " A.Fecha AS FechaSaldos, A.Tipo AS TipoSaldos, A.Descuento AS DEscuentoSaldos, A.Efectivo, A.Cambio, A.Factura,"
    " A.Iva AS IVaSaldos, A.Credito, A.TipoIva, A.Cliente, A.Vendedor AS VendedorSaldos, A.Tarjeta, A.Cheque,"
    " A.EfectivoPagado, A.Usuario AS UsuarioSaldos, A.Corte AS CorteSaldos, A.FechaFactura, A.InfoDescuento,"
    " A.InfoExtra, A.ClienteFactura, A.Dolares, A.TipoDeCambio, A.Cuenta, A.MetodoPago, A.Apartado, A.SaldoActual,"
    " A.SaldoAnterior, A.Mercadotecnia, A.Almacen AS AlmacenSaldos, A.Monedero AS MonederoSaldos, A.SaldoMonedero,"
    " A.SubTotal AS SubTotalSaldos, A.TotalIVA AS TotalIvaSaldos, A.TotalIEPS AS TotalIepsSaldos,"
    " A.TotalISH AS TotalISHSaldos");

}  // namespace

ReportRequest DetallesNotasOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    const QString customer = customerName(dialect);
    const QString payment = paymentKind(dialect);
    // The detailed layout returns early and takes the full range for its three data sets; the set
    // of excluded sections is read only in the other layout.
    if (detallado) {
        r.templateName = QStringLiteral("DetallesNotasConProductos");
        // One template serves live and cancelled notes, with the line and header tables as
        // arguments 5 and 6. Because WHERE tests A.Fecha, a line whose note is not found drops out
        // in spite of the left join. The dates are those of the note, not of the line.
        const QString lines = QStringLiteral(
            "SELECT %1, %2 AS NomCliente, %3 AS TipoPago%4 FROM %5 L"
            " LEFT JOIN %6 A ON A.Id = L.Saldo LEFT JOIN tbl_app_clientes C ON C.Id = A.Cliente"
            "%7 WHERE A.Fecha BETWEEN :fecha1 AND :fecha2%8 ORDER BY %9");
        // The subquery uses MAX, so it returns one value even if several stamped records share the
        // folio.
        const QString uuid = QStringLiteral(", %1 AS UUIDFactura").arg(kInvoiceUuid);
        // Factura '0' marks a note without an invoice. This data set and the next split the notes
        // on that value, and only the invoiced half has the UUID column.
        r.add(QStringLiteral("DSSFacturaDetalle"),
              lines.arg(kLineColumns, customer, payment, QString(), QStringLiteral("tbl_app_kardex"),
                        QStringLiteral("tbl_app_saldos"), QString(), QStringLiteral(" AND A.Factura = '0'"),
                        QStringLiteral("L.Fecha, L.Id")),
              range.params());
        r.add(QStringLiteral("DsCFacturaDetalle"),
              lines.arg(kLineColumns, customer, payment, uuid, QStringLiteral("tbl_app_kardex"),
                        QStringLiteral("tbl_app_saldos"), QString(), QStringLiteral(" AND A.Factura <> '0'"),
                        QStringLiteral("L.Fecha, L.Id")),
              range.params());
        // Cancelled notes have their own pair of tables, so lines and headers must be switched
        // together.
        r.add(QStringLiteral("DSCanceladasDetalle"),
              lines.arg(kLineColumns, customer, payment, QString(), QStringLiteral("tbl_app_kardexcanceladas"),
                        QStringLiteral("tbl_app_saldoscanceladas"), QString(), QString(),
                        QStringLiteral("A.Fecha, L.Id")),
              range.params());
        return r;
    }

    r.templateName = QStringLiteral("DetallesNotas");
    // An excluded section runs over the single first instant of the range.
    const auto params = [&](Section section) {
        // The statement of an excluded section still runs, so its data set exists with the usual
        // columns. Only the bound values change, not the SQL.
        if (!excluded.count(section)) return range.params();
        const QString instant = db::dayStart(range.from);
        return QVariantMap{{QStringLiteral("fecha1"), instant}, {QStringLiteral("fecha2"), instant}};
    };
    // The placeholders of the fragments are already filled in when they are joined here, so the
    // one %1 that remains takes an extra condition. That condition has to start with AND.
    const QString notes = QStringLiteral("SELECT A.*") + noteColumns(dialect) +
                          QStringLiteral(" FROM tbl_app_saldos A") + noteJoins(QStringLiteral("Cliente")) +
                          QStringLiteral(" WHERE A.Fecha BETWEEN :fecha1 AND :fecha2%1 ORDER BY A.Fecha, A.Id");
    r.add(QStringLiteral("DsNotasTodas"), notes.arg(QString()), params(Section::Notas));
    // Chosen by the day the invoice was cancelled, so an invoice from January that was cancelled
    // in February belongs to February.
    r.add(QStringLiteral("DsFacturasCanceladas"),
          perInvoice(dialect, QStringLiteral("tbl_app_saldosfacturascanceladas"),
                     QStringLiteral("A.Factura <> '0' AND A.FechaCancelacion BETWEEN :fecha1 AND :fecha2"), QString()),
          params(Section::FacturasCanceladas));
    r.add(QStringLiteral("DSSFactura"), notes.arg(QStringLiteral(" AND A.Factura = '0'")),
          params(Section::NotasSinFactura));
    // Gives the rows of DSSFactura under a second name, so they follow the same section choice and
    // need no statement of their own.
    r.addCopy(QStringLiteral("DSDetalleKardex"), QStringLiteral("DSSFactura"));
    // Goes by the date of the invoice: a note sold in January and invoiced in February counts here
    // for February, whereas DsNotasTodas has it in January. The extra columns name fields that the
    // inner query of perInvoice provides.
    r.add(QStringLiteral("DSCFactura"),
          perInvoice(dialect, QStringLiteral("tbl_app_saldos"),
                     QStringLiteral("A.Factura <> '0' AND A.FechaFactura BETWEEN :fecha1 AND :fecha2"),
                     QStringLiteral(", MAX(N.Fecha) AS Fecha1, MAX(N.Tipo) AS Tipo1, MAX(N.RFCCliente) AS RFCCliente1,"
                                    " MAX(N.NomUsuario) AS NomUsuario1,"
                                    " MAX(N.UUIDFactura) AS UUIDFactura1")),
          params(Section::NotasConFactura));
    // Does not use noteColumns, whose sums read tbl_app_kardex, while the lines of cancelled notes
    // are in tbl_app_kardexcanceladas. The joins are still needed for the names of the customer
    // and the user.
    r.add(QStringLiteral("DSCanceladas"),
          QStringLiteral(
              "SELECT A.*, %1 AS NomCliente, %2 AS TipoPago, U.Nombre AS NomUsuario FROM tbl_app_saldoscanceladas A")
                  .arg(customer, payment) +
              noteJoins(QStringLiteral("Cliente")) +
              QStringLiteral(" WHERE A.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY A.Fecha, A.Id"),
          params(Section::Canceladas));
    // Returned lines are read as stored and go by the day of the return, not of the sale.
    r.add(QStringLiteral("DSDevoluciones"),
          QStringLiteral("SELECT * FROM tbl_app_kardexdevoluciones WHERE FechaDevolucion BETWEEN :fecha1 AND :fecha2"
                         " ORDER BY FechaDevolucion, Id"),
          params(Section::Devoluciones));
    // A discounted note is listed here in addition to the other sections it belongs to. The
    // customer's name is shown as stored, without the general public text as a fallback.
    r.add(QStringLiteral("DSDescuentos"),
          QStringLiteral("SELECT A.*, U.Nombre AS NomUsuario, C.Nombre AS NomCliente FROM tbl_app_saldos A") +
              noteJoins(QStringLiteral("Cliente")) +
              QStringLiteral(" WHERE A.Descuento > 0 AND A.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY A.Fecha, A.Id"),
          params(Section::Descuentos));
    return r;
}

}  // namespace morva::reports

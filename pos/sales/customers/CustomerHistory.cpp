/*
 * Reads a customer's notes, the lines of one note and the joined rows of the printed history from
 * the database, as plain values for the screen and the report. The note list and the report build
 * their condition from the same range text and the same parameters, so both cover the same dates.
 * The lines are read apart, by note Id, when one note is looked at. Nothing is written or
 * remembered between calls.
 */
#include "pos/sales/customers/CustomerHistory.h"

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// The dialect writes both the conditional and the boolean literal, so the same select runs on each
// database it supports. The text names Credito through the alias S.
QString kindOfNote(const db::Dialect& sql) {
    return sql.iif(QStringLiteral("S.Credito = ") + sql.boolean(true), QStringLiteral("'Crédito'"),
                   QStringLiteral("'Contado'"));
}

// The customer's notes of the range, bound; no start date: from the first one.
QVariantMap rangeParams(qint64 cliente, const QDate& from, const QDate& to) {
    return {{QStringLiteral("cliente"), cliente},
            {QStringLiteral("desde"), from.isValid() ? db::dayStart(from) : QStringLiteral("1900-01-01 00:00:00")},
            {QStringLiteral("hasta"), db::dayEnd(to)}};
}

// Works only in a select that calls tbl_app_saldos S and binds the three names that rangeParams
// fills.
const QString kOfRange = QStringLiteral("S.Cliente = :cliente and S.Fecha between :desde and :hasta");

}  // namespace

QList<HistoryNote> customerNotes(db::Database& db, qint64 cliente, const QDate& from, const QDate& to) {
    // The left join keeps a note whose seller is missing; its vendedor is then empty. The values
    // are read by position below, so a column added here must go last or shift the indexes.
    QSqlQuery q = db.exec(
        QStringLiteral("select S.Id, %1, S.Fecha, S.Total, S.Factura, V.Nombre, S.EfectivoPagado, S.Tarjeta, S.Cheque, "
                       "S.Monedero from tbl_app_saldos S left join tbl_app_vendedores V on V.Id = S.Vendedor "
                       "where %2 order by S.Id desc")
            .arg(kindOfNote(db.dialect()), kOfRange),
        rangeParams(cliente, from, to));
    QList<HistoryNote> notes;
    while (q.next()) {
        HistoryNote n;
        n.Id = q.value(0).toLongLong();
        n.tipo = q.value(1).toString();
        n.Fecha = db::dateTimeOf(q.value(2));
        n.Total = q.value(3).toDouble();
        n.Factura = q.value(4).toString();
        n.vendedor = q.value(5).toString();
        n.EfectivoPagado = q.value(6).toDouble();
        n.Tarjeta = q.value(7).toDouble();
        n.Cheque = q.value(8).toDouble();
        n.Monedero = q.value(9).toDouble();
        notes << n;
    }
    return notes;
}

QList<HistoryLine> noteLines(db::Database& db, qint64 nota) {
    QSqlQuery q = db.exec(
        QStringLiteral("select Cantidad, Nombre, Precio, Subtotal from tbl_app_kardex where Saldo = :nota"),
        {{QStringLiteral("nota"), nota}});
    QList<HistoryLine> lines;
    while (q.next())
        lines << HistoryLine{q.value(0).toDouble(), q.value(1).toString().left(255), q.value(2).toDouble(),
                             q.value(3).toDouble()};
    return lines;
}

report::DataSet historyReportRows(db::Database& db, qint64 cliente, const QDate& from, const QDate& to) {
    // One row per line, with the note's columns repeated: a note with three lines gives its Total
    // three times, so a sum over the rows would count it threefold. The inner join leaves out a
    // note without lines, which customerNotes still lists. The order is oldest first, the reverse
    // of the list.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "select S.Id as Nota, S.Fecha, S.Total, S.Factura, %1 as Tipo, K.Cantidad, K.Nombre as Producto, "
            "K.Precio, K.Subtotal, C.Nombre, C.RazonSocial from tbl_app_saldos S "
            "inner join tbl_app_kardex K on K.Saldo = S.Id left join tbl_app_clientes C on C.Id = S.Cliente "
            "where %2 order by S.Id, K.Id")
            .arg(kindOfNote(db.dialect()), kOfRange),
        rangeParams(cliente, from, to));
    return report::DataSet::fromQuery(q);
}

}  // namespace morva::sales

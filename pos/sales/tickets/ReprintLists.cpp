/*
 * Runs the queries behind the reprint screen's lists. Notes, remissions and transfers share
 * documents, which adds either a number or a date condition to a fixed filter, while a search by
 * InfoExtra and the withdrawals have statements of their own. The line queries take the number of
 * one chosen document and return its lines in Id order. The clock is needed only for the date
 * condition.
 */
#include "pos/sales/tickets/ReprintLists.h"

#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

const QList<ShowPeriod>& showPeriods() {
    // The day counts are passed on as the days argument of the lists. They are fixed lengths, not
    // calendar months: two months are 2 x 31 = 62 days.
    static const QList<ShowPeriod> periods = {{QStringLiteral("Último Día"), 1},
                                              {QStringLiteral("Último Mes"), 31},
                                              {QStringLiteral("Últimos 2 Meses"), 62},
                                              {QStringLiteral("Últimos 4 Meses"), 124},
                                              {QStringLiteral("Últimos 6 Meses"), 186},
                                              {QStringLiteral("Últimos 12 Meses"), 365},
                                              {QStringLiteral("Últimos 2 años"), 730},
                                              {QStringLiteral("Últimos 4 Años"), 1460},
                                              {QStringLiteral("Todo"), 0}};
    return periods;
}

// The comparison is on the exact text, and that date marks a document still in force. A null value
// converts to an empty text, so it counts as cancelled too.
bool ReprintLists::cancelled(const QVariant& fechacancelacion) { return fechacancelacion.toString() != u"21/12/3000"; }

// The view and filter become part of the SQL text and must come from code, never from input; the
// number and the date are bound.
QSqlQuery ReprintLists::documents(const QString& view, const QString& filter, const QString& number, int days) {
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(view, filter);
    QVariantMap params;
    bool ok = false;
    const qlonglong id = number.trimmed().toLongLong(&ok);
    // A number takes precedence over the period: " 152 " with 31 days searches Id 152 at any date.
    // With no number and 0 days neither condition is added, and the whole list is returned.
    if (!number.trimmed().isEmpty()) {
        // A text that is not a number finds nothing.
        sql += QStringLiteral(" AND Id = :id");
        params[QStringLiteral("id")] = ok ? id : -1;
    } else if (days > 0) {
        sql += QStringLiteral(" AND Fecha >= :desde");
        // Counted back from the current time of the clock: on 10 May, 31 days reach back to 9
        // April.
        params[QStringLiteral("desde")] = db::sqlDateTime(clock_.now().addDays(-days));
    }
    return db_.exec(sql + QStringLiteral(" ORDER BY Fecha DESC, Id DESC"), params);
}

QSqlQuery ReprintLists::notes(const QString& nota, const QString& infoExtra, int days) {
    const QString venta = QStringLiteral("Tipo = 'Venta'");
    // The text counts only when no number was typed, and it ignores days, so older notes are found
    // as well. It is not trimmed: spaces typed around it are part of the search.
    if (nota.trimmed().isEmpty() && !infoExtra.isEmpty())
        return db_.exec(QStringLiteral("SELECT * FROM View_App_NotasTodas WHERE %1 AND %2 ORDER BY Fecha DESC, Id DESC")
                            .arg(venta, db_.dialect().likeCi(QStringLiteral("InfoExtra"), QStringLiteral(":patron"))),
                        {{"patron", QStringLiteral("%") + infoExtra + QStringLiteral("%")}});
    return documents(QStringLiteral("View_App_NotasTodas"), venta, nota, days);
}

QSqlQuery ReprintLists::noteLines(int nota) {
    return db_.exec(QStringLiteral("SELECT Cantidad, Nombre, Precio, Subtotal, Codigo, PendientesEntrega, Unidad "
                                   "FROM view_app_kardextodas WHERE Saldo = :nota ORDER BY Id"),
                    {{"nota", nota}});
}

// The condition that is always true gives documents a WHERE clause to which it can append its AND.
QSqlQuery ReprintLists::remissions(const QString& remision, int days) {
    return documents(QStringLiteral("View_App_RemisionesTodas"), QStringLiteral("1 = 1"), remision, days);
}

QSqlQuery ReprintLists::remissionLines(int remision) {
    return db_.exec(QStringLiteral("SELECT Codigo, Nombre, Precio, Cantidad FROM View_App_KardexRemisionestodas "
                                   "WHERE Saldo = :remision ORDER BY Id"),
                    {{"remision", remision}});
}

QSqlQuery ReprintLists::transfers(const QString& traspaso) {
    return documents(QStringLiteral("tbl_app_saldostraspasos"), QStringLiteral("1 = 1"), traspaso, 0);
}

QSqlQuery ReprintLists::transferLines(int traspaso) {
    return db_.exec(QStringLiteral("SELECT Codigo, Nombre, Precio, Cantidad FROM tbl_app_kardextraspasos "
                                   "WHERE Saldo = :traspaso ORDER BY Id"),
                    {{"traspaso", traspaso}});
}

// The left joins keep a withdrawal in the list when its user or category row does not exist; the
// joined name is then null.
QSqlQuery ReprintLists::withdrawals() {
    return db_.exec(
        QStringLiteral("SELECT R.*, U.Nombre AS UsuarioNom, C.Categoria AS MotivoNom FROM tbl_app_KardexRetiros R "
                       "LEFT JOIN tbl_app_usuarios U ON U.Id = R.Usuario "
                       "LEFT JOIN tbl_app_categoriasfinanzas C ON C.Id = R.Motivo ORDER BY R.Fecha DESC, R.Id DESC"));
}

}  // namespace morva::sales

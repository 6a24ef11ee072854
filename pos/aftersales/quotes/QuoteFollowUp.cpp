/*
 * Lists quotations with their state and reads and edits their comments, each method being one
 * statement with bound values run straight on the database. Nothing is cached, so a caller that
 * changes a state or a comment has to query again to see it. Comments point to their quotation
 * through the column Cotizacion.
 */
#include "pos/aftersales/quotes/QuoteFollowUp.h"

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

// The seller's and customer's names come from subqueries, so a quotation lacking either is still
// listed, with an empty name. The condition is added only for a nonzero `vendedor`; ordering by Id
// after Nombre keeps equal names in a fixed order.
QList<FollowedQuote> QuoteFollowUp::quotes(int vendedor) const {
    QVariantMap params;
    QString where;
    if (vendedor != 0) {
        where = QStringLiteral(" WHERE c.Vendedor = :v");
        params.insert(QStringLiteral("v"), vendedor);
    }
    QSqlQuery q = db_.exec(QStringLiteral("SELECT c.Id, c.Tipo, c.Nombre, c.Fecha, "
                                          "(SELECT v.Nombre FROM tbl_app_vendedores v WHERE v.Id = c.Vendedor), "
                                          "(SELECT k.Nombre FROM tbl_app_clientes k WHERE k.Id = c.Cliente) "
                                          "FROM tbl_app_saldoscotizaciones c") +
                               where + QStringLiteral(" ORDER BY c.Nombre, c.Id"),
                           params);
    QList<FollowedQuote> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), db::dateTimeOf(q.value(3)),
                     q.value(4).toString(), q.value(5).toString()});
    return rows;
}

// Writes `tipo` as given, without checking it against a list of states. Quotations start as
// "Activa" when QuoteStore saves them; an unknown id changes no row.
void QuoteFollowUp::setState(int cotizacion, const QString& tipo) {
    db_.exec(QStringLiteral("UPDATE tbl_app_saldoscotizaciones SET Tipo = :t WHERE Id = :id"),
             {{QStringLiteral("t"), tipo}, {QStringLiteral("id"), cotizacion}});
}

// The left join keeps comments whose user no longer exists, with an empty name. Id settles the
// order of comments with the same time.
QList<QuoteComment> QuoteFollowUp::comments(int cotizacion) const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT c.Id, c.Comentario, c.Fecha, u.Nombre FROM tbl_app_ComentariosCot c "
                                          "LEFT JOIN tbl_app_usuarios u ON u.Id = c.Usuario "
                                          "WHERE c.Cotizacion = :id ORDER BY c.Fecha DESC, c.Id DESC"),
                           {{QStringLiteral("id"), cotizacion}});
    QList<QuoteComment> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), db::dateTimeOf(q.value(2)), q.value(3).toString()});
    return rows;
}

// Text beyond 255 characters is dropped without notice: of 300, the first 255 are kept.
void QuoteFollowUp::addComment(int cotizacion, const QString& comentario, int usuario, const QDateTime& now) {
    db_.insert(QStringLiteral("tbl_app_ComentariosCot"), {{QStringLiteral("Cotizacion"), cotizacion},
                                                          {QStringLiteral("Comentario"), comentario.left(255)},
                                                          {QStringLiteral("Fecha"), db::sqlDateTime(now)},
                                                          {QStringLiteral("Usuario"), usuario}});
}

// Only the text changes. Date and user stay those of the first writing, so an edited comment keeps
// its place in the list.
void QuoteFollowUp::updateComment(int id, const QString& comentario) {
    db_.exec(QStringLiteral("UPDATE tbl_app_ComentariosCot SET Comentario = :c WHERE Id = :id"),
             {{QStringLiteral("c"), comentario.left(255)}, {QStringLiteral("id"), id}});
}

// Takes the comment's own id, not the quotation's; an id that is not there deletes nothing.
void QuoteFollowUp::removeComment(int id) {
    db_.exec(QStringLiteral("DELETE FROM tbl_app_ComentariosCot WHERE Id = :id"), {{QStringLiteral("id"), id}});
}

}  // namespace morva::aftersales

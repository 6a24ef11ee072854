/*
 * Reads back the payments made on layaways and undoes a single one. The listing is a plain read
 * with an optional filter, while the cancellation runs in committed(), so its checks and writes
 * are stored together or not at all. Deposits and pay-offs share one table and are told apart by
 * Nota, which holds the sale note's number for a pay-off. Cancelling either kind puts its total
 * back on what the layaway owes; a pay-off's sale note is first moved to the cancelled tables.
 */
#include <QSqlQuery>

#include "pos/aftersales/layaways/LayawayRows.h"
#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/NoteRows.h"
#include "pos/domain/WebActionQueue.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

// The layaway payment history and the cancellation of a payment.
namespace morva::aftersales {

namespace {
namespace t = layaway_text;
using layaway_rows::Refusal;
}  // namespace

// The layaway number wins when both filters are filled, and two blank ones list every payment.
// Text that is not a number becomes 0 in toLongLong() and so searches for layaway 0.
QList<LayawayPaymentRow> LayawayService::payments(const QString& apartado, const QString& cliente) const {
    db::Database& db = ctx_.cnn();
    // A subquery rather than a join keeps payments whose customer row is gone in the list, with an
    // empty name.
    const QString nomCliente = QStringLiteral("(SELECT C.Nombre FROM tbl_app_clientes C WHERE C.Id = P.Cliente)");
    QString sql = QStringLiteral(
                      "SELECT P.Id, P.Apartado, P.Total, %1, P.Fecha, P.Nota, P.Cancelado "
                      "FROM tbl_app_saldospagosapartados P")
                      .arg(nomCliente);
    QVariantMap params;
    if (!apartado.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE P.Apartado = :apartado");
        params.insert(QStringLiteral("apartado"), apartado.trimmed().toLongLong());
    } else if (!cliente.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE ") + db.dialect().likeCi(nomCliente, QStringLiteral(":nombre"));
        params.insert(QStringLiteral("nombre"), QLatin1Char('%') + cliente.trimmed() + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY P.Fecha DESC, P.Id DESC");
    QSqlQuery q = db.exec(sql, params);
    QList<LayawayPaymentRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                     db::dateTimeOf(q.value(4)), q.value(5).toInt(), q.value(6).toBool()});
    return rows;
}

bool LayawayService::cancelPayment(qint64 pago) {
    if (!ctx_.messages().confirm(t::kConfirmaCancelarPago)) return false;
    db::Database& db = ctx_.cnn();
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    if (!committed([&] {
            QSqlQuery q = db.exec(QStringLiteral("SELECT Apartado, Total, Nota, Cancelado FROM "
                                                 "tbl_app_saldospagosapartados WHERE Id = :id") +
                                      db.dialect().forUpdate(),
                                  {{QStringLiteral("id"), pago}});
            // q.next() is tested first because value() needs a current row. A payment that is gone
            // gets the same refusal as a cancelled one.
            if (!q.next() || q.value(3).toBool()) throw Refusal{t::kPagoYaCancelado};
            const int apartado = q.value(0).toInt();
            const double total = q.value(1).toDouble();
            const int nota = q.value(2).toInt();
            if (nota != 0) {
                // The pay-off's sale note goes to the cancelled sales, by the cancelling user.
                const QVariantMap key{{QStringLiteral("nota"), nota}};
                // The copies read the note's rows, so they have to come before remove().
                db::copyRows(db, QStringLiteral("tbl_app_kardex"), QStringLiteral("tbl_app_kardexCanceladas"),
                             QStringLiteral("Saldo = :nota"), key);
                db::copyRows(db, QStringLiteral("tbl_app_saldos"), QStringLiteral("tbl_app_saldoscanceladas"),
                             QStringLiteral("Id = :nota"), key,
                             {{QStringLiteral("FechaCancelacion"), fecha},
                              {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                              {QStringLiteral("UsuarioCancelacion"), ctx_.session().ConfUsuario()}});
                domain::NoteRows(db).remove(nota);
                // The cloud copy drops the note too, as for any cancelled sale.
                domain::queueWebAction(db, ctx_.conf().ConfNubeVentas, nota, QStringLiteral("C"));
            }
            const db::Dialect& d = db.dialect();
            // Reverses the payment: with Total 500 fully paid, cancelling a final payment of 100
            // turns Abonado 500 into 400 and Cambio 0 into -100. Factura keeps its number, but
            // paidOff() is false again because Cambio is negative.
            db.exec(QStringLiteral("UPDATE tbl_app_saldosapartados SET Cambio = %1, Abonado = %2 WHERE Id = :id")
                        .arg(d.round(QStringLiteral("Cambio - :t"), 4), d.round(QStringLiteral("Abonado - :t"), 4)),
                    {{QStringLiteral("t"), total}, {QStringLiteral("id"), apartado}});
            // The row stays as history, and this flag is what stops a second cancellation from
            // subtracting the total twice.
            db.exec(QStringLiteral("UPDATE tbl_app_saldospagosapartados SET Cancelado = :si WHERE Id = :id"),
                    {{QStringLiteral("si"), true}, {QStringLiteral("id"), pago}});
        }))
        return false;
    return true;
}

}  // namespace morva::aftersales

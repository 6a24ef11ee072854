/*
 * Reads credit payment receipts back from the database and undoes one on request. A receipt in
 * tbl_app_saldoscredito owns lines in tbl_app_kardexcredito, and each line points to the
 * tbl_app_credito row it paid. The column Saldo changes meaning on the way: in the line table it
 * is the receipt's Id, in the credit table the open balance. Only cancel writes; the other methods
 * query afresh on each call and keep nothing. Once cancel has succeeded the lines are gone, so
 * firstNote must be asked before it.
 */
#include "pos/aftersales/credit/Receipts.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace t = credit_text;

namespace {

// The receipt was cancelled at another workstation.
struct Gone {};

}  // namespace

QList<ReceiptRow> Receipts::list() const {
    // The left join keeps a receipt whose customer row is gone, with an empty name and a NoCliente
    // of 0. Columns are read by position, so their order here must follow the reads below.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT r.Id, r.Fecha, r.Cantidad, c.Nombre, r.InfoExtra, c.Id "
                       "FROM tbl_app_saldoscredito r LEFT JOIN tbl_app_clientes c "
                       "ON c.Id = r.Cliente ORDER BY r.Id DESC"));
    QList<ReceiptRow> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toDouble(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toInt()});
    return out;
}

bool Receipts::cancel(qint64 id) {
    // Asked before the transaction opens, so no row stays locked while the dialog waits for an
    // answer.
    if (!ctx_.messages().confirm(t::kBorrarMovimiento)) return false;
    db::Database& db = ctx_.cnn();
    QList<int> orphans;
    try {
        db.transaction([&] {
            // Emptied inside the body, so running the body again would not list the same notes
            // twice.
            orphans.clear();
            const QVariantMap r{{QStringLiteral("r"), id}};
            // Claimed first: a second cancellation waits here and then finds
            // nothing to give back.
            if (db.exec(QStringLiteral("DELETE FROM tbl_app_saldoscredito WHERE Id = :r"), r).numRowsAffected() != 1)
                throw Gone{};
            // The credit rows are held while their status is worked out from
            // their balance, so a payment taken meanwhile counts.
            QSqlQuery held = db.exec(QStringLiteral("SELECT Id, Cantidad, Saldo FROM tbl_app_credito WHERE Id IN "
                                                    "(SELECT Credito FROM tbl_app_kardexcredito WHERE Saldo = :r) "
                                                    "ORDER BY Id") +
                                         db.dialect().forUpdate(),
                                     r);
            struct Credit {
                double cantidad;
                double saldo;  // a row reached twice counts both lines
            };
            QHash<qint64, Credit> credits;
            while (held.next())
                credits.insert(held.value(0).toLongLong(), {held.value(1).toDouble(), held.value(2).toDouble()});
            QSqlQuery lines = db.exec(
                QStringLiteral("SELECT Credito, Cantidad, Documento FROM tbl_app_kardexcredito WHERE Saldo = :r "
                               "ORDER BY Id"),
                r);
            struct Restore {
                QVariant credito;
                double cantidad;
                QString status;
            };
            // Gathered first and written afterwards, so every status is worked out before the
            // first balance changes.
            QList<Restore> restores;
            while (lines.next()) {
                const auto credit = credits.find(lines.value(0).toLongLong());
                // The line's credit row no longer exists, so there is no balance to restore. Its
                // note is kept for a message, and the line is still deleted with the others below.
                if (credit == credits.end()) {
                    orphans.append(lines.value(2).toInt());
                    continue;
                }
                // The sum carries over between lines of the same credit row. With Cantidad 500,
                // Saldo 0 and lines of 200 and 300, the first gives 200, a partial status, and the
                // second 500, which counts as wholly unpaid again.
                credit->saldo = r4(credit->saldo + lines.value(1).toDouble());
                // The amounts are doubles, so equality is tested within half of a fourth decimal.
                const bool whole = std::abs(credit->saldo - credit->cantidad) < 0.00005;
                restores.append({lines.value(0), lines.value(1).toDouble(),
                                 whole ? t::kSinPago : t::kParcial + QString::fromStdString(mx::money(credit->saldo))});
            }
            // Saldo grows by each line's own amount, but Status is overwritten, so a credit row
            // reached twice keeps the text of its last line. The updates must stay in line order
            // for that text to match the final balance.
            for (const Restore& back : restores)
                db.exec(QStringLiteral("UPDATE tbl_app_credito SET Saldo = Saldo + :a, Pagado = :p, Status = :s "
                                       "WHERE Id = :id"),
                        {{QStringLiteral("a"), back.cantidad},
                         {QStringLiteral("p"), false},
                         {QStringLiteral("s"), back.status},
                         {QStringLiteral("id"), back.credito}});
            // Deleted last, because both queries above find their rows through these lines.
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexcredito WHERE Saldo = :r"), r);
        });
    } catch (const Gone&) {
        ctx_.messages().show(t::kAbonoCancelado, core::MessageKind::Warning);
        return false;
    } catch (const db::DbError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
        return false;
    }
    // Shown once the transaction is over: a missing credit row does not stop the cancellation,
    // which still returns true.
    for (int nota : orphans) ctx_.messages().show(t::creditoInexistente(nota));
    return true;
}

int Receipts::firstNote(qint64 id) const {
    // The inner join passes over lines whose credit row is gone, so the answer comes from the
    // first line that still has one.
    return ctx_.cnn()
        .scalar(QStringLiteral("SELECT c.Documento FROM tbl_app_kardexcredito k JOIN tbl_app_credito c "
                               "ON c.Id = k.Credito WHERE k.Saldo = :r ORDER BY k.Id"),
                {{QStringLiteral("r"), id}})
        .toInt();
}

QList<FollowUpRow> Receipts::followUp(int nota) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT s.Fecha, s.Total - COALESCE(s.Cambio, 0), u.Nombre, s.EfectivoPagado, s.Tarjeta, "
                       "s.Cheque, 0 AS orden, 0 AS linea FROM tbl_app_saldos s "
                       "LEFT JOIN tbl_app_usuarios u ON u.Id = s.Usuario WHERE s.Id = :n1 "
                       "UNION ALL SELECT k.Fecha, k.Cantidad, u.Nombre, k.Efectivo, k.Tarjeta, k.Cheque, 1, k.Id "
                       "FROM tbl_app_kardexcredito k LEFT JOIN tbl_app_usuarios u ON u.Id = k.Usuario "
                       "WHERE k.Documento = :n2 ORDER BY 7, 8"),
        {{QStringLiteral("n1"), nota}, {QStringLiteral("n2"), nota}});
    QList<FollowUpRow> out;
    while (q.next())
        out.append({db::dateTimeOf(q.value(0)), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toDouble(),
                    q.value(4).toDouble(), q.value(5).toDouble()});
    return out;
}

report::ReportData Receipts::history(int cliente, const QDate& desde, const QDate& hasta) const {
    const QVariantMap params{{QStringLiteral("cliente"), cliente},
                             {QStringLiteral("desde"), db::dayStart(desde)},
                             {QStringLiteral("hasta"), db::dayEnd(hasta)}};
    // Used by the total only; the row query below repeats the same condition, and the two must
    // change together for the total to match the rows.
    const QString receipts = QStringLiteral(
        "FROM tbl_app_saldoscredito r WHERE r.Cliente = :cliente "
        "AND r.Fecha BETWEEN :desde AND :hasta");
    report::ReportData data;
    // One row per payment line, with the receipt's own columns repeated on each. The left joins
    // keep a receipt that has no lines, or whose customer or sale is missing.
    QSqlQuery rows = ctx_.cnn().exec(
        QStringLiteral("SELECT r.Cliente AS clienteid, c.Nombre AS nomcliente, r.Id AS PagoId, r.Fecha AS FechaPago, "
                       "r.Cantidad AS TotalPago, k.Documento AS Nota, k.Cantidad AS Cantidadabono, k.Status AS status, "
                       "k.TipoPago, k.Referencia, r.InfoExtra, s.Factura FROM tbl_app_saldoscredito r "
                       "LEFT JOIN tbl_app_kardexcredito k ON k.Saldo = r.Id "
                       "LEFT JOIN tbl_app_clientes c ON c.Id = r.Cliente "
                       "LEFT JOIN tbl_app_saldos s ON s.Id = k.Documento WHERE r.Cliente = :cliente "
                       "AND r.Fecha BETWEEN :desde AND :hasta ORDER BY r.Id, k.Id"),
        params);
    data.setDataSet(QStringLiteral("FDHistorialPagos"), report::DataSet::fromQuery(rows));
    // Summed over the receipts alone, since a receipt of 500 with three lines would count as 1500
    // in the joined rows. Without receipts the total is 0.
    QSqlQuery total = ctx_.cnn().exec(QStringLiteral("SELECT COALESCE(SUM(r.Cantidad), 0) AS total ") + receipts,
                                      params);
    data.setDataSet(QStringLiteral("FDTotalPagos"), report::DataSet::fromQuery(total));
    return data;
}

}  // namespace morva::aftersales

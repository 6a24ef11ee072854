/*
 * Takes back some or all of one sale line and adjusts what hangs on it: stock, wallet points, note
 * totals, credit, taxes and the archive of returns. The request is checked once on unlocked data,
 * to answer the operator quickly, and once more on the locked sale, where the amounts are worked
 * out. Inside the transaction the money leaves the note first, then the goods re-enter stock, and
 * last the line is archived and either shrunk or deleted. The row handed back feeds the voucher,
 * which is printed separately.
 */
#include <QSqlQuery>
#include <algorithm>
#include <variant>

#include "common/Decimal.h"
#include "pos/aftersales/cancel/CancellationService.h"
#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/cancel/StockReentry.h"
#include "pos/aftersales/cancel/StoredSale.h"
#include "pos/aftersales/cancel/WalletRefund.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/domain/WebActionQueue.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

// The return of part or all of one sale line.
namespace morva::aftersales {

namespace t = cancel_text;

namespace {

// The money of the return leaves the note: from its cash, or from its credit.
void takeOffNote(db::Database& db, qint64 venta, bool credito, double a) {
    // Shared by the statements that need both the amount and the sale; the Cambio update binds its
    // own map because it takes no amount.
    const QVariantMap params{{QStringLiteral("a"), a}, {QStringLiteral("id"), venta}};
    if (credito) {
        // Amount and balance fall together, so what the customer has already paid stays the same:
        // 1000 with 600 owed, less 200, becomes 800 with 400 owed, and 400 remains paid.
        db.exec(QStringLiteral("UPDATE tbl_app_credito SET Cantidad = Cantidad - :a, Saldo = Saldo - :a "
                               "WHERE Documento = :id"),
                params);
        db.exec(QStringLiteral("UPDATE tbl_app_saldos SET Total = Total - :a WHERE Id = :id"), params);
    } else {
        // COALESCE makes a missing cash figure count as 0; without it the subtraction would leave
        // null.
        db.exec(
            QStringLiteral("UPDATE tbl_app_saldos SET Total = Total - :a, EfectivoPagado = COALESCE(EfectivoPagado, 0) "
                           "- :a, Efectivo = COALESCE(Efectivo, 0) - :a WHERE Id = :id"),
            params);
        // Received and paid cash both fell by the same amount, so the change is kept: 500 - 430 =
        // 70 becomes, after returning 100, 400 - 330 = 70.
        db.exec(QStringLiteral("UPDATE tbl_app_saldos SET Cambio = Efectivo - EfectivoPagado WHERE Id = :id"),
                {{QStringLiteral("id"), venta}});
    }
    // The lines repeat the note's total, so all lines of the sale are lowered, not just the
    // returned one. It runs before the line is archived, so the archived copy carries the lowered
    // total too.
    db.exec(QStringLiteral("UPDATE tbl_app_kardex SET Total = Total - :a WHERE Saldo = :id"), params);
}

// A partial return: the line keeps the rest, its pending deliveries at most
// the rest, and its taxes recomputed on the rest.
void shrinkLine(db::Database& db, const StoredSaleLine& line, double q, double a, double pendientes) {
    // Quantity and subtotal are lowered first, because the tax calculation below reads the stored
    // quantity back.
    const QVariantMap id{{QStringLiteral("id"), line.Id}};
    db.exec(
        QStringLiteral("UPDATE tbl_app_kardex SET Cantidad = Cantidad - :q, Subtotal = Subtotal - :a WHERE Id = :id"),
        {{QStringLiteral("q"), q}, {QStringLiteral("a"), a}, {QStringLiteral("id"), line.Id}});
    if (line.PendientesEntrega != pendientes)
        db.exec(QStringLiteral("UPDATE tbl_app_kardex SET PendientesEntrega = :p WHERE Id = :id"),
                {{QStringLiteral("p"), pendientes}, {QStringLiteral("id"), line.Id}});
    // Cantidad already holds the rest here, so the taxes come from what the customer keeps.
    QSqlQuery r = db.exec(QStringLiteral("SELECT PrecioSIVA, Cantidad, IEPS, Iva FROM tbl_app_kardex WHERE Id = :id"),
                          id);
    if (!r.next()) return;
    const double base = r.value(0).toDouble() * r.value(1).toDouble();
    const double ieps = r.value(2).toDouble(), iva = r.value(3).toDouble();
    // Ends the read before the same row is written.
    r.finish();
    // IVA is charged on the price with IEPS included. With PrecioSIVA 100, a rest of 2, IEPS 8 and
    // Iva 16, the base is 200, TotalIEPS is 16, and TotalIVA is 216 * 16 / 100 = 34.56. The
    // rounding is applied to the base before the rate, not to the result.
    db.exec(QStringLiteral("UPDATE tbl_app_kardex SET TotalIVA = :iva, TotalIEPS = :ieps WHERE Id = :id"),
            {{QStringLiteral("iva"), r2(base * (1 + ieps / 100)) * iva / 100},
             {QStringLiteral("ieps"), r2(base) * ieps / 100},
             {QStringLiteral("id"), line.Id}});
}

// What refuses returning `q` of line `linea` of the sale as read; the line
// when nothing does.
std::variant<QString, StoredSaleLine> checkReturn(const std::optional<StoredSale>& sale,
                                                  const QList<StoredSaleLine>& lines, qint64 linea, double q) {
    // Pure check without database access or messages, so it serves both the early look and the
    // locked one; the caller decides how to report the text.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const StoredSaleLine& l) { return l.Id == linea; });
    // A line that another till has returned in full is missing from the list and gets the same
    // answer as a missing sale.
    if (!sale || found == lines.end()) return t::kYaNoExiste;
    if (sale->Factura != QLatin1String("0")) return t::kDevolucionFacturada;
    if (found->Cantidad < q) return t::kExcedeCantidad;
    // Returning the last goods would leave a note without lines. A single line of 3 can give back
    // 1 and then 1 more, but the final 1 is refused.
    if (lines.size() == 1 && q == found->Cantidad) return t::kCancelaToda;
    return *found;
}

}  // namespace

std::optional<ReturnRow> CancellationService::returnProduct(qint64 venta, qint64 linea, const QString& cantidad) {
    db::Database& db = ctx_.cnn();
    double q = 0;
    // Text that is not a number, zero and negative quantities stop here, before any query.
    if (!parseNumber(cantidad.trimmed().toStdString(), q) || q <= 0) {
        ctx_.messages().show(t::kCantidadInvalida, core::MessageKind::Warning);
        return std::nullopt;
    }
    // Read without a lock, since the question below may wait for a long time.
    const std::optional<StoredSale> shown = storedSale(db, venta);
    const std::variant<QString, StoredSaleLine> checked = checkReturn(shown, storedSaleLines(db, venta), linea, q);
    if (const QString* refusal = std::get_if<QString>(&checked)) {
        ctx_.messages().show(*refusal, core::MessageKind::Warning);
        return std::nullopt;
    }
    const StoredSaleLine& shownLine = std::get<StoredSaleLine>(checked);
    if (shownLine.Movimiento > 0 && approvedTopUp(db, shownLine.Movimiento)) {
        ctx_.messages().show(t::kRecargaAplicada, core::MessageKind::Warning);
        return std::nullopt;
    }
    const QString quote = QStringLiteral("\"");
    if (!ctx_.messages().confirm(t::kCancelarProducto + quote + shownLine.Nombre + quote + t::kDeLaVenta + quote +
                                 QString::number(venta) + t::kPreguntas))
        return std::nullopt;

    // The re-entry row and the archived line share this moment.
    const QString ahora = db::sqlDateTime(ctx_.clock().now());
    std::optional<ReturnRow> result;
    try {
        result = db.transaction([&] {
            // Checked again on the sale held to the end: another till's
            // return or cancellation of it meanwhile is seen.
            const std::optional<StoredSale> sale = storedSale(db, venta, Lock::Held);
            // The line used from here on is the one read now, not the one shown in the question;
            // its quantity may have shrunk meanwhile.
            const std::variant<QString, StoredSaleLine> held = checkReturn(sale, storedSaleLines(db, venta), linea, q);
            if (const QString* refusal = std::get_if<QString>(&held)) throw Refused{*refusal};
            const StoredSaleLine& line = std::get<StoredSaleLine>(held);
            // Priced from the unit price, not from the stored subtotal: 2 units at 25 take 50 off
            // the note.
            const double a = line.Precio * q;
            const bool partial = q < line.Cantidad;
            // Delivered goods are returned first, and pending ones drop only when the rest cannot
            // cover them. Of 10 with 4 pending, returning 5 leaves all 4 pending; returning 7
            // leaves a rest of 3, so 3 stay pending and 1 pending unit is part of the return.
            const double pendientes = std::min(line.PendientesEntrega, line.Cantidad - q);
            if (sale->Credito) {
                // The dialect's locking clause is added so the balance checked is the one later
                // reduced.
                QSqlQuery c = db.exec(QStringLiteral("SELECT Saldo FROM tbl_app_credito WHERE Documento = :id") +
                                          db.dialect().forUpdate(),
                                      {{QStringLiteral("id"), venta}});
                int rows = 0;
                double saldo = 0;
                while (c.next()) {
                    ++rows;
                    saldo = c.value(0).toDouble();
                }
                // Two or more credit rows mean a sale in instalments, and takeOffNote would
                // subtract the full amount from each of them.
                if (rows >= 2) throw Refused{t::kVentaAPlazos};
                // With no credit row the balance counts as 0, so any positive amount is refused.
                if (saldo < a) throw Refused{t::kExcedeCredito};
            }
            if (line.Movimiento > 0)
                db.exec(QStringLiteral("UPDATE Tbl_Rec_Movimientos SET Nota = 0 WHERE Id = :m"),
                        {{QStringLiteral("m"), line.Movimiento}});
            if (line.Monedero > 0) {
                // The points go back in proportion to the quantity: 12 points on a line of 4 give
                // 3 for one unit.
                const double p = line.Monedero / line.Cantidad * q;
                // The line's own points are lowered only if the wallet row was found, so the two
                // stay in step.
                if (takeOffWallet(db, {line.MonederoId, p, venta, line.Cantidad, line.Nombre, line.Precio}))
                    db.exec(QStringLiteral("UPDATE tbl_app_kardex SET Monedero = Monedero - :p WHERE Id = :id"),
                            {{QStringLiteral("p"), p}, {QStringLiteral("id"), line.Id}});
            }
            takeOffNote(db, venta, sale->Credito, a);
            domain::queueWebAction(db, ctx_.conf().ConfNubeVentas, int(venta), QStringLiteral("D"));

            StockReentry reentry(db, QStringLiteral("tbl_app_kardexdevolucionesInv"), QStringLiteral("Devolución"),
                                 ctx_.session().ConfUsuario(), ahora, core::isOne(ctx_.conf().ConfDescontarPendiente));
            // The last field is the pending part being returned: 1 in the example of 7 out of 10,
            // so giveBack moves 6 when pending goods are discounted.
            const LineBack back{line.Codigo, line.Nombre, q, line.Precio, line.PendientesEntrega - pendientes};
            const GivenBack given = reentry.giveBack(back, sale->Almacen);
            // Goods that moved no stock leave no re-entry row: the return lists them without one.
            const qint64 reentryId = given.moved ? reentry.logRow(back, given.cantidad, venta, a) : 0;

            const QVariantMap id{{QStringLiteral("id"), line.Id}};
            if (partial) {
                // Copied before the line shrinks, with quantity and subtotal replaced by the
                // returned part.
                db::copyRows(db, QStringLiteral("tbl_app_kardex"), QStringLiteral("tbl_app_kardexdevoluciones"),
                             QStringLiteral("Id = :id"), id,
                             {{QStringLiteral("Cantidad"), q},
                              {QStringLiteral("Subtotal"), a},
                              {QStringLiteral("FechaDevolucion"), ahora}});
                shrinkLine(db, line, q, a, pendientes);
            } else {
                // The entire line goes back, so its own quantity and subtotal are right for the
                // archive; the delete must follow the copy.
                db::copyRows(db, QStringLiteral("tbl_app_kardex"), QStringLiteral("tbl_app_kardexdevoluciones"),
                             QStringLiteral("Id = :id"), id, {{QStringLiteral("FechaDevolucion"), ahora}});
                db.exec(QStringLiteral("DELETE FROM tbl_app_kardex WHERE Id = :id"), id);
            }
            // Prefers the name that logRow stored, and falls back to the line's when there is no
            // re-entry row.
            const QVariant nombre = db.scalar(
                QStringLiteral("SELECT Nombre FROM tbl_app_kardexdevolucionesInv WHERE Id = :id"),
                {{QStringLiteral("id"), reentryId}});
            return std::optional<ReturnRow>(ReturnRow{reentryId, line.Codigo,
                                                      nombre.isNull() ? line.Nombre : nombre.toString(),
                                                      given.moved ? given.cantidad : q, venta});
        });
    } catch (const Refused& refused) {
        ctx_.messages().show(refused.message, core::MessageKind::Warning);
        return std::nullopt;
    } catch (const db::DbError& e) {
        showError(e);
        return std::nullopt;
    }
    // The return is already committed, so an error here is shown and the result is still handed
    // over.
    try {
        core::SessionRoutines(ctx_).SaveMercancias();
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    }
    return result;
}

}  // namespace morva::aftersales

/*
 * Undoes a whole sale, or erases its record without undoing anything else. The cancellation checks
 * and asks first, then in one transaction re-reads the sale under a lock, gives back stock and
 * wallet points line by line, archives the rows, and removes the originals. Refusals found inside
 * the transaction leave it as Refused exceptions, database failures as DbError, and both end in a
 * message and false. The ticket and the SaveMercancias call come after the commit, so neither can
 * undo the cancellation.
 */
#include "pos/aftersales/cancel/CancellationService.h"
#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/cancel/StockReentry.h"
#include "pos/aftersales/cancel/StoredSale.h"
#include "pos/aftersales/cancel/WalletRefund.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/NoteRows.h"
#include "pos/domain/WebActionQueue.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

// The whole-sale cancellation and the deletion of a sale record.
namespace morva::aftersales {

namespace t = cancel_text;

// The checks before the question spare the operator a pointless confirmation; the ones that decide
// about existence and invoicing are repeated inside the transaction.
bool CancellationService::cancelSale(qint64 venta, const QString& motivo) {
    db::Database& db = ctx_.cnn();
    const std::optional<StoredSale> sale = storedSale(db, venta);
    if (!sale) {
        ctx_.messages().show(t::kYaNoExiste, core::MessageKind::Warning);
        return false;
    }
    if (sale->Factura != QLatin1String("0")) {
        ctx_.messages().show(t::kNotaFacturada, core::MessageKind::Warning);
        return false;
    }
    // Asked before the transaction opens, so no row stays locked while the operator makes up their
    // mind.
    if (!ctx_.messages().confirm(t::kEliminarVenta + QString::number(venta) + t::kPreguntas)) return false;
    const QList<StoredSaleLine> lines = storedSaleLines(db, venta);
    // One line with an approved top-up is enough to refuse the whole sale.
    for (const StoredSaleLine& line : lines)
        if (line.Movimiento > 0 && approvedTopUp(db, line.Movimiento)) {
            ctx_.messages().show(t::kRecargaGenerada, core::MessageKind::Warning);
            return false;
        }
    const QVariantMap id{{QStringLiteral("id"), venta}};
    // Taken once, so the re-entry rows and the archived header carry the same moment.
    const QString ahora = db::sqlDateTime(ctx_.clock().now());
    try {
        db.transaction([&] {
            // Read again and held to the end: a sale another till cancels or
            // invoices meanwhile is not cancelled here.
            const std::optional<StoredSale> locked = storedSale(db, venta, Lock::Held);
            // Throwing out of the lambda abandons the transaction before anything has been
            // written.
            if (!locked) throw Refused{t::kYaNoExiste};
            if (locked->Factura != QLatin1String("0")) throw Refused{t::kNotaFacturada};
            const StoredSale& claimed = *locked;
            StockReentry reentry(db, QStringLiteral("tbl_app_kardexCanceladasInv"), QStringLiteral("Cancelación"),
                                 ctx_.session().ConfUsuario(), ahora, core::isOne(ctx_.conf().ConfDescontarPendiente));
            // The lines are read anew rather than reused from before the question, since a return
            // at another till may have changed them.
            for (const StoredSaleLine& line : storedSaleLines(db, venta)) {
                const LineBack back{line.Codigo, line.Nombre, line.Cantidad, line.Precio, line.PendientesEntrega};
                const GivenBack given = reentry.giveBack(back, claimed.Almacen);
                // Kits get their stock back through giveBack but no re-entry row here; the product
                // return does log them.
                if (given.moved && !given.kit) reentry.logRow(back, given.cantidad, venta);
                if (line.Monedero > 0)
                    takeOffWallet(db, {line.MonederoId, line.Monedero, venta, line.Cantidad, line.Nombre, line.Precio});
                // Detaches the top-up movement from the sale that is about to disappear.
                if (line.Movimiento > 0)
                    db.exec(QStringLiteral("UPDATE Tbl_Rec_Movimientos SET Nota = 0 WHERE Id = :m"),
                            {{QStringLiteral("m"), line.Movimiento}});
            }
            // Both copies must run before NoteRows::remove, which takes away the rows they read.
            db::copyRows(db, QStringLiteral("tbl_app_kardex"), QStringLiteral("tbl_app_kardexcanceladas"),
                         QStringLiteral("Saldo = :id"), id);
            // The three extra columns record when, by whom and why the sale was cancelled.
            db::copyRows(db, QStringLiteral("tbl_app_saldos"), QStringLiteral("tbl_app_saldoscanceladas"),
                         QStringLiteral("Id = :id"), id,
                         {{QStringLiteral("FechaCancelacion"), ahora},
                          {QStringLiteral("UsuarioCancelacion"), ctx_.session().ConfUsuario()},
                          {QStringLiteral("Motivo"), motivo}});
            domain::NoteRows(db).remove(venta);
            domain::queueWebAction(db, ctx_.conf().ConfNubeVentas, int(venta), QStringLiteral("C"));
            domain::CreditRows(db).removeOfNote(venta);
        });
    } catch (const Refused& refused) {
        ctx_.messages().show(refused.message, core::MessageKind::Warning);
        return false;
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    // Built after the commit, when the live sale rows are already gone.
    print(cancellationTicket(venta));
    // A failure here is shown, yet the result stays true because the cancellation is already
    // stored.
    try {
        core::SessionRoutines(ctx_).SaveMercancias();
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    }
    return true;
}

// Calls neither the stock re-entry nor the wallet refund, and copies nothing to the cancellation
// tables. An approved top-up still blocks it.
bool CancellationService::deleteSale(qint64 venta) {
    if (!ctx_.messages().confirm(t::kBorrarVenta + QString::number(venta) + t::kPreguntas)) return false;
    db::Database& db = ctx_.cnn();
    for (const StoredSaleLine& line : storedSaleLines(db, venta))
        if (line.Movimiento > 0 && approvedTopUp(db, line.Movimiento)) {
            ctx_.messages().show(t::kRecargaGenerada, core::MessageKind::Warning);
            return false;
        }
    // Note and credit rows go together or not at all, so a failure leaves no credit without its
    // sale.
    try {
        db.transaction([&] {
            domain::NoteRows(db).remove(venta);
            domain::CreditRows(db).removeOfNote(venta);
        });
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    return true;
}

}  // namespace morva::aftersales

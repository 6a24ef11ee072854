/*
 * Offers stock changes, the movement log and balance snapshots on the session's connection, taking
 * user and time from the context. The stock and snapshot work is done in the domain functions;
 * what is added here is mainly how a failed stock change reaches the user.
 */
#include "pos/core/SessionRoutines.h"

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/domain/BalanceSnapshots.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/StockChange.h"
#include "schema/Clock.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::core {

bool SessionRoutines::ModExistencias(int Producto, int Almacen, double Cantidad) {
    db::Database& db = ctx_.cnn();
    // Read before transaction() opens one, as afterwards it would no longer tell whether the
    // caller had its own.
    const bool callersTransaction = db.inTransaction();
    domain::StockChange change(db, domain::StockRows::AsSold, {});
    bool kit = false;
    try {
        db.transaction([&] {
            const domain::StockItem item = change.lookup(Producto);
            // Kept outside the lambda for the error handler; it stays false if lookup() itself
            // throws.
            kit = item.kind == domain::product_kind::kKit;
            change.ModExistencias(item, Producto, Almacen, Cantidad);
        });
    } catch (const db::OutOfRange& refused) {
        // Inside a caller's transaction the error must travel on, so that the caller can undo its
        // whole work; a message and false would hide it.
        if (callersTransaction) throw;
        ctx_.messages().show(refused.message(), MessageKind::Warning);
        return false;
    } catch (const db::DbError&) {
        // With no outer transaction, a kit or an Almacen of 0 or less ends in a message and false;
        // another product with Almacen 1 still throws.
        if (callersTransaction || (!kit && Almacen > 0)) throw;
        ctx_.messages().show(kit ? texts::kErrorPostCompuestos : texts::kErrorPostProductos, MessageKind::Error);
        return false;
    }
    return true;
}

void SessionRoutines::RastreoDeMovimiento(const QString& Movimiento) {
    QDateTime now = ctx_.clock().now();
    // Cuts the time to the minute: 14:35:48 is stored as 14:35:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    ctx_.cnn().insert(QStringLiteral("tbl_app_RastreoDeMovimientos"),
                      {{QStringLiteral("Usuario"), ctx_.session().NombreUsuario()},
                       {QStringLiteral("Fecha"), db::sqlDateTime(now)},
                       {QStringLiteral("Movimiento"), Movimiento}});
}

void SessionRoutines::SaveMercancias() { domain::SaveMercancias(ctx_.cnn(), ctx_.clock().now()); }

// Takes the caller's date, where the two Save routines use the clock's present time.
void SessionRoutines::CopyMercancias(const QDateTime& fecha) { domain::CopyMercancias(ctx_.cnn(), fecha); }

void SessionRoutines::SaveCuentasXPagarXCobrar() { domain::SaveCuentasXPagarXCobrar(ctx_.cnn(), ctx_.clock().now()); }

}  // namespace morva::core

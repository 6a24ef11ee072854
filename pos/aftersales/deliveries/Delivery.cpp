/*
 * Hands over picked goods of a sale and records it. Within one transaction, deliver writes a
 * delivery header, then for each pick locks the sale line, checks and lowers its pending quantity,
 * and stores a delivery line. When the settings ask for it, the same pass also moves stock and
 * logs the movement. One pick that no longer fits abandons the whole delivery, not just that line.
 * The receipt is previewed only after the transaction has ended.
 */
#include <QSqlQuery>

#include "pos/aftersales/deliveries/DeliveryService.h"
#include "pos/aftersales/deliveries/DeliveryTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/domain/NoteRows.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

// "Entregar": one delivery, one transaction.
namespace morva::aftersales {

namespace {

namespace t = delivery_text;
namespace kind = domain::product_kind;

// Picked beyond what is still pending (another till delivered meanwhile).
struct TooMuch {};

// The sale line as read under its lock, so the checks use current values and not those the window
// loaded earlier.
struct SaleLine {
    double pendientes = 0;
    qint64 codigo = 0;
    double precio = 0;
    int almacen = 0;
    QString nombre;
};

}  // namespace

std::optional<qint64> DeliveryService::deliver(int nota, const QList<PickedRow>& picked) {
    if (picked.isEmpty() || nota == 0) {
        ctx_.messages().show(t::kSinSeleccion);
        return std::nullopt;
    }
    if (!ctx_.messages().confirm(t::kConfirmaEntrega)) return std::nullopt;
    db::Database& db = ctx_.cnn();
    // Taken once, so the header and all its lines carry the same moment.
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    // The sale took no stock for goods handed over later: the delivery does.
    const bool moveStock = core::isOne(ctx_.conf().ConfDescontarPendiente);
    qint64 entrega = 0;
    try {
        entrega = db.transaction([&] {
            const QVariant cliente = domain::NoteRows(db).customer(nota);
            // Inserted before the lines because they store its Id.
            const qint64 id = db.insertReturningId(QStringLiteral("Tbl_App_SaldosEntregaMercancia"),
                                                   {{QStringLiteral("Nota"), nota},
                                                    {QStringLiteral("Fecha"), fecha},
                                                    {QStringLiteral("Cliente"), cliente}});
            domain::StockChange stock(db, domain::StockRows::AsSold, {});
            for (const PickedRow& pick : picked) {
                // The lock keeps the pending quantity from changing between the check and the
                // update. Asking for the note as well means a line Id of another note finds
                // nothing and is refused like an excess.
                QSqlQuery q = db.exec(QStringLiteral("SELECT PendientesEntrega, Codigo, Precio, Almacen, Nombre "
                                                     "FROM tbl_app_kardex WHERE Id = :id AND Saldo = :nota") +
                                          db.dialect().forUpdate(),
                                      {{QStringLiteral("id"), pick.lineId}, {QStringLiteral("nota"), nota}});
                if (!q.next()) throw TooMuch{};
                const SaleLine line{q.value(0).toDouble(), q.value(1).toLongLong(), q.value(2).toDouble(),
                                    q.value(3).toInt(), q.value(4).toString()};
                // The margin absorbs floating-point residue: with 2.5 pending, 2.50004 passes and
                // 2.5001 does not. Two picks of the same line are checked in turn, so with 5
                // pending, picks of 3 and 3 fail on the second, which finds only 2 left.
                if (pick.cantidad > line.pendientes + 0.00005) throw TooMuch{};
                db.exec(QStringLiteral("UPDATE tbl_app_kardex SET PendientesEntrega = PendientesEntrega - :q "
                                       "WHERE Id = :id"),
                        {{QStringLiteral("q"), pick.cantidad}, {QStringLiteral("id"), pick.lineId}});
                // Saldo is the delivery's Id here, while in the stock log further down it is the
                // note.
                db.insert(QStringLiteral("tbl_app_kardexentregamercancia"),
                          {{QStringLiteral("Saldo"), id},
                           {QStringLiteral("KardexId"), pick.lineId},
                           {QStringLiteral("Cantidad"), pick.cantidad},
                           {QStringLiteral("Producto"), pick.nombre},
                           {QStringLiteral("Fecha"), fecha},
                           {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                           {QStringLiteral("IdProd"), line.codigo},
                           {QStringLiteral("Cliente"), cliente}});
                if (!moveStock) continue;
                const domain::StockItem item = stock.lookup(line.codigo);
                // Services and products that are not found have no stock to move; their delivery
                // line is already stored.
                if (!item.found || item.kind == kind::kService) continue;
                // A line at a negative price took goods back: they come in.
                stock.ModExistencias(item, line.codigo, line.almacen, line.precio < 0 ? pick.cantidad : -pick.cantidad);
                // A kit passes through ModExistencias like other goods but gets no row in the
                // stock log.
                if (item.kind == kind::kKit) continue;
                // Written after the stock change, so ExAct is the total that results from it.
                // Cantidad is the picked quantity as it stands, whichever way the stock moved.
                db.insert(QStringLiteral("tbl_app_kardexentregamercanciaInv"),
                          {{QStringLiteral("Saldo"), nota},
                           {QStringLiteral("KardexId"), pick.lineId},
                           {QStringLiteral("Cantidad"), pick.cantidad},
                           {QStringLiteral("Producto"), line.nombre},
                           {QStringLiteral("Fecha"), fecha},
                           {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                           {QStringLiteral("IdProd"), line.codigo},
                           {QStringLiteral("ExAct"), domain::ProductRows(db).totalStock(line.codigo)}});
            }
            return id;
        });
    } catch (const TooMuch&) {
        ctx_.messages().show(t::kMayorDisponible);
        return std::nullopt;
    } catch (const db::DbError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
        return std::nullopt;
    }
    // The delivery is already stored, and showReceipt reports its own errors, so a failed preview
    // still returns the Id.
    showReceipt(entrega);
    return entrega;
}

}  // namespace morva::aftersales

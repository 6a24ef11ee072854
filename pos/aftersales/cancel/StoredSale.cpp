/*
 * Reads a sale's header and lines into the small structures the cancellation and the return work
 * on. The lock argument chooses between a plain read and one that holds the rows, which is useful
 * only inside a transaction.
 */
#include "pos/aftersales/cancel/StoredSale.h"

#include <QSqlQuery>

#include "pos/domain/NoteRows.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

QString locking(const db::Database& db, Lock lock) { return lock == Lock::Held ? db.dialect().forUpdate() : QString(); }

}  // namespace

std::optional<StoredSale> storedSale(db::Database& db, qint64 venta, Lock lock) {
    const domain::NoteRows notes(db);
    const std::optional<domain::NoteHeader> h = lock == Lock::Held ? notes.held(venta) : notes.find(venta);
    if (!h) return std::nullopt;
    // Trimmed because callers compare Factura with exactly "0"; padding would make a sale look
    // invoiced.
    return StoredSale{h->Factura.trimmed(), h->Almacen, h->Credito};
}

QList<StoredSaleLine> storedSaleLines(db::Database& db, qint64 venta, Lock lock) {
    // Saldo holds the sale's number. The column order must match StoredSaleLine's fields, since
    // they are filled by position.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, Codigo, Nombre, Cantidad, Precio, Monedero, MonederoId, Movimiento, "
                       "PendientesEntrega FROM tbl_app_kardex WHERE Saldo = :s ORDER BY Id") +
            locking(db, lock),
        {{QStringLiteral("s"), venta}});
    QList<StoredSaleLine> lines;
    while (q.next())
        lines.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(),
                      q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toLongLong(), q.value(7).toLongLong(),
                      q.value(8).toDouble()});
    return lines;
}

}  // namespace morva::aftersales
